// The landing plane's tiles lit from the shared material's "_Value" and "_Blink".
#include "game/score/LandingPlaneGlow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "game/score/ScoreMultiplierController.h"
#include "game/score/ScoreMultiplierElement.h"

#include <cmath>
#include <numbers>

namespace Game::Score {

float LandingPlaneGlow::GlowFactor(int order, float value, float blink, float seconds) {
    if (blink >= 1.f) {
        // From the resting glow up to the peak and back, once per period.
        const float phase =
            0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * seconds / BlinkPeriodSeconds);
        return 1.f + (BlinkGlow - 1.f) * phase;
    }
    // "_Value" is 0 until the boss reaches a tile, then that tile's order plus the offset.
    const bool reached =
        value > 0.f && std::fabs(value - (float(order) + ScoreMultiplierController::ValueOffset)) < 0.5f;
    return reached ? ReachedGlow : 1.f;
}

void LandingPlaneGlow::FindTiles() {
    // After every Awake, so the tiles' blocks hold their authored emission.
    _found = true;
    for (Engine::MeshRenderer* renderer : Object().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        auto* element = renderer->Object().GetComponentInParent<ScoreMultiplierElement>();
        if (!element) {
            continue; // the plane's frame and labels keep their look
        }
        _tiles.push_back({renderer, element->Order(),
                          renderer->PropertyBlock().GetColor("_Emission", Engine::Colors::Black)});
    }
}

void LandingPlaneGlow::Update() {
    auto* controller = Object().GetComponent<ScoreMultiplierController>();
    if (!controller || !controller->PlaneMaterial()) {
        return;
    }
    if (!_found) {
        FindTiles();
    }
    const Engine::Material& material = *controller->PlaneMaterial();
    const float value = material.GetFloat(ScoreMultiplierController::ValueProperty);
    const float blink = material.GetFloat(ScoreMultiplierController::BlinkProperty);
    if (blink >= 1.f) {
        if (const auto* time = GetServices().Find<Engine::Time>()) {
            _blinkSeconds += time->DeltaTime();
        }
    } else {
        _blinkSeconds = 0.f;
    }
    for (Tile& tile : _tiles) {
        // Orders are given when the level's scope is built, after the tiles were found.
        if (auto* element = tile.renderer->Object().GetComponentInParent<ScoreMultiplierElement>()) {
            tile.order = element->Order();
        }
        const float factor = GlowFactor(tile.order, value, blink, _blinkSeconds);
        Engine::Color emission = tile.emission * factor;
        emission.w = tile.emission.w;
        if (tile.renderer->PropertyBlock().GetColor("_Emission", Engine::Colors::Black) != emission) {
            tile.renderer->PropertyBlock().SetColor("_Emission", emission);
        }
    }
}

} // namespace Game::Score
