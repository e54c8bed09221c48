// What the landing plane's shared material is told, shown on its tiles: the tile the thrown boss
// last reached ("_Value") glows, and once the boss is beaten ("_Blink" 1) every tile pulses until
// the win. The tiles' own emission, set per tile, is the resting glow the pulse starts from.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Game::Score {

// Sits on the plane's root, beside its ScoreMultiplierController.
class LandingPlaneGlow final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    static constexpr float ReachedGlow = 3.f; // the reached tile's emission, times its own
    static constexpr float BlinkGlow = 3.f;   // the pulse's peak, times the tile's own
    static constexpr float BlinkPeriodSeconds = 0.5f;

    template <class V> void Visit(V&) {}

    // The emission factor of a tile of this order, for the material's values at this time.
    static float GlowFactor(int order, float value, float blink, float seconds);

protected:
    void Update() override;

private:
    struct Tile {
        Engine::MeshRenderer* renderer = nullptr;
        int order = 0;
        Engine::Color emission{0.f};
    };
    void FindTiles();

    std::vector<Tile> _tiles;
    bool _found = false;
    float _blinkSeconds = 0.f;
};

} // namespace Game::Score
