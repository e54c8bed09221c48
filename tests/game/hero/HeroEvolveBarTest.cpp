// The floating evolve bar: the fill follows the rate from the bar's left edge, also when the
// rate arrives while the bar is still hidden, and MAX replaces EVOLVE.
#include "game/hero/HeroEvolveBar.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

namespace Game::Hero {
namespace {

class EvolveBar : public ::testing::Test {
protected:
    Engine::Services services;
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_TEST_DATA_DIR};
    std::unique_ptr<Engine::Scene> scene;
    Engine::GameObject* root = nullptr;
    HeroEvolveBar* bar = nullptr;
    Engine::Transform* fill = nullptr;

    void SetUp() override {
        Installers::RegisterGameComponents(registry);
        scene = std::make_unique<Engine::Scene>(services, "bar");
        std::vector<std::string> errors;
        root = loader.Instantiate(*scene, "EvolveBar.json", nullptr, errors);
        ASSERT_NE(root, nullptr);
        bar = root->GetComponent<HeroEvolveBar>();
        ASSERT_NE(bar, nullptr);
        fill = root->GetTransform().Find("Fill");
        ASSERT_NE(fill, nullptr);
    }
    void TearDown() override { scene.reset(); }
};

// The fill is 1.4 wide at a full bar, as in the hero template.
TEST_F(EvolveBar, TheFillFollowsTheRateEvenWhenSetWhileTheBarWasHidden) {
    ASSERT_FALSE(bar->Object().ActiveSelf()) << "the bar starts hidden";
    auto expectWidth = [this](float width, const char* when) {
        EXPECT_NEAR(fill->LocalScale().x, width, 1e-4f) << when;
        // Left-aligned: the fill's left edge stays at the full bar's left edge.
        EXPECT_NEAR(fill->LocalPosition().x - fill->LocalScale().x / 2.f, -0.7f, 1e-4f) << when;
    };
    bar->SetRate(0.f);
    bar->SetRate(0.5f);
    expectWidth(0.7f, "a rate set while hidden");
    bar->SetActive(true);
    expectWidth(0.7f, "shown for the first time");
    struct Case {
        float rate;
        float width;
    };
    for (const Case& c : {Case{1.f, 1.4f}, Case{0.25f, 0.35f}, Case{-2.f, 0.f}, Case{3.f, 1.4f}}) {
        bar->SetRate(c.rate);
        expectWidth(c.width, "shown");
    }
}

TEST_F(EvolveBar, MaxSetWhileHiddenShowsAFullBarLabelledMax) {
    bar->SetRate(0.3f);
    bar->SetMaxState(true);
    bar->SetActive(true);
    EXPECT_NEAR(fill->LocalScale().x, 1.4f, 1e-4f);
    EXPECT_FALSE(root->GetTransform().Find("Evolve")->Object().ActiveSelf());
    EXPECT_TRUE(root->GetTransform().Find("Max")->Object().ActiveSelf());
    bar->SetRate(0.2f); // a full bar stays full in the max state
    EXPECT_NEAR(fill->LocalScale().x, 1.4f, 1e-4f);
}

} // namespace
} // namespace Game::Hero
