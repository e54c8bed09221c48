// The shipped track object and effect templates: each builds without errors, every setting's
// slow-down trap carries the size of its file, every effect key the track spawns has a variant,
// and the real templates do their job when the hero meets them.
#include "TrackTestRig.h"
#include "engine/render/ParticleSystem.h"
#include "game/buttontraps/BridgeTrap.h"
#include "game/buttontraps/PointerButton.h"
#include "game/effects/PooledEffects.h"
#include "game/traps/SlowDownTrap.h"
#include "game/walls/StoneWallTrap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Game::TrackTest {
namespace {

// Loads the shipped JSON templates through TrackRig and checks them as data first, then in action.
// Template reports each loader error as a test failure and injects the rig's services, so merely
// building a file is already a check. The effect test reuses one object per effect type for all of
// its keys, and the last test runs frames to see a wall break and a bridge wait.
TEST(TrackTemplates, EverySettingHasItsThreeSizesWithTheMatchingTrapSize) {
    TrackRig rig;
    for (const char* setting : {"Jungle", "Winter", "Asteroid", "Apocalypse", "Prairie", "Bonus", ""}) {
        for (auto [file, size] :
             {std::pair{"Small", ETrapSize::Small}, std::pair{"Medium", ETrapSize::Medium},
              std::pair{"Large", ETrapSize::Large}}) {
            // For example, Jungle and Small give prefabs/traps/Jungle/SlowDownTrapSmall.json, so
            // folder and file names are part of what is checked.
            const std::string path = std::string("prefabs/traps/") + setting + (*setting ? "/" : "") +
                                     "SlowDownTrap" + file + ".json";
            // The traps pile up at one position in the same scene, which does no harm as this test
            // runs no frames.
            Engine::GameObject& trap = rig.Template(path, {0.f, 0.f, 100.f});
            auto* component = trap.GetComponent<Traps::SlowDownTrap>();
            ASSERT_NE(component, nullptr) << path;
            EXPECT_EQ(component->TrapSize(), size) << path;
            EXPECT_NE(component->EffectType(), ESlowDownEffect::None) << path;
            auto* box = trap.GetComponent<Engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << path;
            EXPECT_FALSE(box->IsTrigger()) << path; // the trap acts on a collision
        }
    }
}

TEST(TrackTemplates, EveryTrackObjectTemplateBuilds) {
    TrackRig rig;
    const std::filesystem::path content = rig.loader.ContentRoot();
    for (const char* folder : {"prefabs/track", "prefabs/traps"}) {
        // The walk is recursive so that the per-setting subfolders are covered, and a newly added
        // template is picked up without touching the test.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() == ".json") {
                // There is no expectation here because Template itself records the failures. The
                // path is made relative to the content root, as in the other calls, and
                // generic_string keeps forward slashes on every platform.
                rig.Template(std::filesystem::relative(entry.path(), content).generic_string(),
                             {0.f, 0.f, 200.f});
            }
        }
    }
}

TEST(EffectTemplates, EveryKeyTheTrackSpawnsHasAVariantThatPlaysForAWhile) {
    TrackRig rig;
    rig.Start(0.f, false);
    // The first argument is a throwaway object whose only use is to carry the effect type, which
    // decltype reads back. A failed ASSERT leaves just this lambda, so the effects checked after
    // it still run.
    auto check = [&](auto tag, const char* path, auto keys) {
        using TEffect = decltype(tag);
        Engine::GameObject& root = rig.Template(path, {0.f, 0.f, 300.f});
        auto* effect = root.GetComponent<TEffect>();
        ASSERT_NE(effect, nullptr) << path;
        for (auto key : keys) {
            // The same root serves every key, so it is switched on again before each one and
            // Reinitialize has to swap the variant.
            root.SetActive(true);
            effect->Reinitialize({0.f, 0.f, 300.f}, key);
            ASSERT_NE(effect->Current(), nullptr) << path << " " << Engine::ToString(key);
            EXPECT_GT(effect->Current()->Duration(), 0.2f) << path << " " << Engine::ToString(key);
        }
    };
    std::vector<EConsumableItem> food;
    for (EConsumableItem k :
         {EConsumableItem::ChickenLeg, EConsumableItem::Chicken, EConsumableItem::SmallSteak,
          EConsumableItem::BigSteak, EConsumableItem::Crystal1, EConsumableItem::Crystal2,
          EConsumableItem::Crystal3, EConsumableItem::Crystal4, EConsumableItem::Diamond1,
          EConsumableItem::Diamond2, EConsumableItem::Diamond3}) {
        food.push_back(k);
    }
    check(Effects::ConsumeEffect{}, "prefabs/effects/ConsumeEffect.json", food);
    std::vector<ESlowDownEffect> broken;
    // The keys are written as raw numbers and cast. The compiler does not compare them with the
    // enumerators, so the list has to be kept in step with ESlowDownEffect by hand.
    for (int v :
         {1, 100, 101, 102, 110, 111, 112, 120, 121, 122, 130, 131, 132, 140, 141, 142, 150, 151, 152}) {
        broken.push_back(ESlowDownEffect(v));
    }
    check(Effects::SlowDownTrapDestroyEffect{}, "prefabs/effects/SlowDownTrapDestroyEffect.json", broken);
    check(Effects::DamagePlaneTrapEffect{}, "prefabs/effects/DamagePlaneTrapEffect.json",
          std::vector{EDamagePlaneTrap::Lava, EDamagePlaneTrap::Acid});
    check(Effects::SelectionGateEffect{}, "prefabs/effects/SelectionGateEffect.json",
          std::vector{EGateType::None, EGateType::Red, EGateType::Green, EGateType::FoodGate});
    check(Effects::FinishEffect{}, "prefabs/effects/FinishEffect.json",
          std::vector{EFinishEffect::FinishReached});
}

TEST(TrackTemplates, TheShippedStoneWallIsSmashedAndTheShippedBridgeWaitsForItsButton) {
    TrackRig rig;
    Engine::GameObject& wall = rig.Template("prefabs/track/StoneWall.json", {0.f, 0.f, 8.f});
    rig.Start();
    // The wall stands at z 8 and the hero starts at 0, so passing z 10 within the default 600
    // frames means getting through it.
    ASSERT_TRUE(rig.RunTo(10.f));
    EXPECT_TRUE(wall.GetComponent<Walls::StoneWallTrap>()->IsSmashed());
    EXPECT_LT(rig.Health(), 50.f);

    // A second rig keeps the bridge apart from the first run. Start is never called on it, so it
    // has no hero and nothing can press the button.
    TrackRig bridgeRig;
    Engine::GameObject& bridge = bridgeRig.Template("prefabs/track/ButtonBridge.json", {0.f, 0.f, 100.f});
    auto* trap = bridge.GetComponentInChildren<ButtonTraps::BridgeTrap>(true);
    ASSERT_NE(trap, nullptr);
    // One frame lets the components run before their resting state is read.
    bridgeRig.Frame();
    EXPECT_FALSE(trap->IsLowered());
    auto* button = bridge.GetComponentInChildren<ButtonTraps::PointerButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsAcitve());
}

} // namespace
} // namespace Game::TrackTest
