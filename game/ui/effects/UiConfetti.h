// Confetti that falls over a screen while it shows: every child is a piece that drifts down the
// container from above its top edge, sways and spins, and starts again from the top when it has
// left the bottom. Runs on real time, so a win with a stopped clock still celebrates; each piece
// moves by its place in the list, so two plays look the same.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class UiImage;
class UiRect;
} // namespace Engine

namespace Game::Ui {

class UiConfetti final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    template <class V> void Visit(V& v) {
        v("_fallSpeed", _fallSpeed, {.min = 1});
        v("_sway", _sway, {.min = 0});
    }

    // Where piece i is t seconds after the screen showed, in canvas units of a container of the
    // given height (y grows downwards; a piece starts above the top edge), and how far it has
    // turned.
    struct Place {
        float x = 0.f, y = 0.f, degrees = 0.f;
    };
    Place PlaceOf(int index, float t, float width, float height) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Collect();

    float _fallSpeed = 420.f; // canvas units a second, on average
    float _sway = 60.f;       // canvas units either side
    float _elapsed = 0.f;
    bool _collected = false;
    std::vector<Engine::UiRect*> _pieces;
    std::vector<Engine::UiImage*> _images;
};

} // namespace Game::Ui
