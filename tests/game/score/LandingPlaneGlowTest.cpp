// The landing plane's tiles show the shared material's state: the reached tile glows, every tile
// pulses while the beaten boss makes the plane blink, and the plane's frame is left alone.
#include "game/score/LandingPlaneGlow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/configs/GameplayConfig.h"
#include "game/installers/GameComponents.h"
#include "game/score/ScoreDataStorage.h"
#include "game/score/ScoreMultiplierController.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::Score {
namespace {

// Checks the glow at two levels. The first test feeds table rows straight into the static
// GlowFactor function. The second builds a plane from JSON, hands the controller a material that
// the test also keeps, writes the value and blink properties on it and reads the emission from
// each renderer's property block. A frame must run between a write and a read, because the tiles
// pick up the material's state during the scene update.
TEST(LandingPlaneGlow, GlowFactorPerTileValueAndBlink) {
    // A reached tile is encoded as its order plus this offset, so that reaching tile 0 differs
    // from the plain 0 that means nothing was reached.
    constexpr float offset = ScoreMultiplierController::ValueOffset;
    constexpr float period = LandingPlaneGlow::BlinkPeriodSeconds;
    struct Case {
        int order;
        float value;
        float blink;
        float seconds;
        float expected;
    };
    // In the fifth and sixth rows tile 2 is not the reached one, yet it peaks at half a period, so
    // the blink ignores the order. The last row has the reached tile 3 back at 1 after a full
    // period, so ReachedGlow does not add to the pulse.
    const Case cases[] = {
        {0, 0.f, 0.f, 0.f, 1.f},                                    // nothing reached yet
        {0, 0.f + offset, 0.f, 0.f, LandingPlaneGlow::ReachedGlow}, // the first tile reached
        {1, 0.f + offset, 0.f, 0.f, 1.f},                           // a tile the boss did not reach
        {3, 3.f + offset, 0.f, 0.f, LandingPlaneGlow::ReachedGlow},
        {2, 3.f + offset, 1.f, 0.f, 1.f},                                  // the pulse starts at rest
        {2, 3.f + offset, 1.f, period / 2.f, LandingPlaneGlow::BlinkGlow}, // its peak, every tile
        {3, 3.f + offset, 1.f, period, 1.f},                               // and back
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LandingPlaneGlow::GlowFactor(c.order, c.value, c.blink, c.seconds), c.expected, 1e-4f)
            << c.order << " " << c.value << " " << c.blink << " " << c.seconds;
    }
}

TEST(LandingPlaneGlow, TheTilesFollowTheSharedMaterialAndTheFrameKeepsItsLook) {
    Engine::Services services;
    Engine::Time time;
    services.Register(time);
    Engine::Scene scene{services, "plane"};
    Engine::ComponentRegistry registry;
    Installers::RegisterGameComponents(registry);
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};

    // Tiles and frame start from the same emission, so a later difference between them can only
    // come from the glow.
    const Engine::Json tileEmission = {0.1, 0.2, 0.3, 1};
    Engine::Json children = Engine::Json::array();
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        children.push_back(
            {{"name", "Field " + n},
             {"id", "field-" + n},
             {"components", {{{"$type", "ScoreMultiplierElement"}}}},
             {"children",
              {{{"name", "Tile"},
                {"components",
                 {{{"$type", "MeshRenderer"}, {"properties", {{"_Emission", tileEmission}}}}}}}}}});
    }
    // The frame has no ScoreMultiplierElement above it, which sets it apart from the tiles.
    children.push_back(
        {{"name", "Frame"},
         {"components", {{{"$type", "MeshRenderer"}, {"properties", {{"_Emission", tileEmission}}}}}}});
    const Engine::Json json = {
        {"name", "Plane"},
        {"components",
         {{{"$type", "LandingPlaneGlow"}},
          {{"$type", "ScoreMultiplierController"}, {"_multipliers", {"field-0", "field-1"}}}}},
        {"children", children}};
    std::vector<std::string> errors;
    Engine::GameObject* plane = loader.InstantiateJson(scene, json, "plane.json", nullptr, errors);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(plane, nullptr);
    Configs::GameplayConfig gameplay;
    gameplay.BattleRewardMultiplier = {1.5f, 3.f};
    ScoreDataStorage score;
    auto gradient = std::make_shared<Engine::Material>("gradient", Engine::EShader::Lit);
    // The material is shared by pointer, so the SetFloat calls below reach the same object the
    // controller was given.
    plane->GetComponent<ScoreMultiplierController>()->Construct(gameplay, score, gradient);

    // Reads the per-renderer override, red channel only. The path is relative to the plane and
    // must exist, since the result of Find is used directly.
    const auto emission = [&](const std::string& path) {
        Engine::Transform* at = plane->GetTransform().Find(path);
        return at->Object().GetComponent<Engine::MeshRenderer>()->PropertyBlock().GetColor("_Emission").x;
    };
    // The clock moves first so that the update sees this frame's time.
    const auto frame = [&](float seconds) {
        time.BeginFrame(seconds);
        scene.Update();
    };

    frame(0.f);
    EXPECT_FLOAT_EQ(emission("Field 0/Tile"), 0.1f);
    EXPECT_FLOAT_EQ(emission("Field 1/Tile"), 0.1f);

    // Order 1 plus the offset marks field 1 as reached, so only its tile is scaled.
    gradient->SetFloat(ScoreMultiplierController::ValueProperty,
                       1.f + ScoreMultiplierController::ValueOffset);
    frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(emission("Field 0/Tile"), 0.1f);
    EXPECT_FLOAT_EQ(emission("Field 1/Tile"), 0.1f * LandingPlaneGlow::ReachedGlow);

    gradient->SetFloat(ScoreMultiplierController::BlinkProperty, 1.f);
    // Half a period has to land exactly on the peak although 1/60 s has already run, so the pulse
    // must be timed from the start of the blink.
    frame(LandingPlaneGlow::BlinkPeriodSeconds / 2.f);
    EXPECT_FLOAT_EQ(emission("Field 0/Tile"), 0.1f * LandingPlaneGlow::BlinkGlow);
    EXPECT_FLOAT_EQ(emission("Field 1/Tile"), 0.1f * LandingPlaneGlow::BlinkGlow);
    EXPECT_FLOAT_EQ(emission("Frame"), 0.1f);
}

} // namespace
} // namespace Game::Score
