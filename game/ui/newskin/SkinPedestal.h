// A creature's picture standing on a round pedestal that turns it slowly to and fro, so the
// new creature is shown off rather than pinned up. Runs on real time (the screens show while
// the game may be paused).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Ui {

class SkinPedestal final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    template <class V> void Visit(V& v) {
        v("_picture", _picture, {.required = true});
        v("_shine", _shine);
        v("_period", _period, {.min = 0.1});
        v("_turn", _turn, {.min = 0, .max = 80});
        v("_phase", _phase, {.min = 0, .max = 1});
    }

    // The turn now, in degrees about the upright axis (for tests).
    float Turn() const { return _angle; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Engine::ObjectRef _picture;
    Engine::ObjectRef _shine; // a highlight on the pedestal that slides as it turns
    float _period = 4.f;      // seconds for one turn there and back
    float _turn = 40.f;       // degrees either side of facing the viewer
    float _phase = 0.f;       // where in its turn the pedestal starts, 0..1 of a period
    float _clock = 0.f;
    float _angle = 0.f;
};

} // namespace Game::Ui
