// The upgrade bounce: the hero grows by BounceScale and back, and always returns to its own size,
// also when a bounce was cut short (a hero switched off and on mid-bounce kills its tween).
#include "HeroTestRig.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/hero/HeroView.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

TEST(HeroView, TheUpgradeBounceAlwaysReturnsToTheHerosOwnSize) {
    Engine::Services services;
    Engine::Tweens tweens{&services};
    Engine::Scene scene{services, "bounce"};
    FakeBuilder builder({40.f});
    Configs::UpgradesConfig upgrades;
    upgrades.BounceScale = 0.15f;
    upgrades.BounceDuration = 0.25f;
    upgrades.BounceEase.Name = "OutBack";
    Engine::GameObject& hero = scene.CreateObject("Hero");
    auto& view = hero.AddComponent<HeroView>();
    view.Construct(builder, upgrades, tweens);
    const auto run = [&](float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            tweens.Update(1.f / 60.f, 1.f / 60.f);
        }
    };

    view.PlayIncreaseDamageEffect();
    run(0.1f);
    EXPECT_GT(hero.GetTransform().LocalScale().x, 1.05f) << "the bounce grows the hero";
    hero.SetActive(false); // cut short: the hero is left part-grown
    hero.SetActive(true);
    for (int purchase = 0; purchase < 3; ++purchase) {
        view.PlayIncreaseEvolutionEffect();
        run(0.3f);
        EXPECT_LT(hero.GetTransform().LocalScale().x, 1.f + 0.15f * 1.3f) << "never more than one bounce";
    }
    run(1.f);
    EXPECT_NEAR(hero.GetTransform().LocalScale().x, 1.f, 1e-4f) << "back to its own size";
}

} // namespace
} // namespace Game::HeroTest
