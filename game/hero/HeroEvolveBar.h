// The evolve bar that floats above the hero: a fill that grows with the rate and a label that
// reads EVOLVE, or MAX once the last skin's bar is full. It faces the camera.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Hero {

class HeroEvolveBar final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::LateUpdate;
    void SetRate(float rate);
    void SetMaxState(bool state);
    void SetActive(bool active);
    void SetHeight(float height);

    float Rate() const { return _rate; }
    bool MaxState() const { return _maxState; }

    template <class V> void Visit(V& v) {
        v("_fill", _fill, {.required = true});
        v("_evolveLabel", _evolveLabel);
        v("_maxLabel", _maxLabel);
        v("_heightOffset", _heightOffset);
    }

protected:
    void Awake() override;
    // Turns to the camera so it reads flat from any shot (the menu's three-quarter view too).
    void LateUpdate() override;

private:
    // Takes the fill's authored width once. The bar starts hidden, so its Awake runs only when
    // it is first shown, after the rate has already been set: the width must not be read from a
    // fill that rate has already scaled.
    void MeasureFill();

    Engine::ObjectRef _fill;        // scaled along x from its authored scale
    Engine::ObjectRef _evolveLabel; // shown unless in the max state
    Engine::ObjectRef _maxLabel;    // shown in the max state
    float _heightOffset = 0.5f;     // above the creature's top point
    float _fullWidth = 1.f;
    bool _measured = false;
    float _rate = 0.f;
    bool _maxState = false;
};

} // namespace Game::Hero
