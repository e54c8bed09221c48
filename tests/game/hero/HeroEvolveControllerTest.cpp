// Evolution on the track: start health, evolving, falling back, losing, the devolution finish,
// the remote start multiplier and the hatch target.
#include "HeroTestRig.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

TEST(HeroEvolveController, ClassicEvolvesToTheNextSkinAtItsBase) {
    HeroRig rig({100.f, 200.f, 300.f});
    rig.Start();
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), 50.f);
    rig.events.OnLevelStarted.Fire();
    rig.facade->ConsumeItem(0, 49);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 0.98f);
    rig.facade->ConsumeItem(0, 1);
    EXPECT_EQ(rig.data->EvolutionNumber().Value(), 1);
    EXPECT_EQ(rig.builder.index, 1);
    // The old skin's base: the bar stays empty until the health passes the new base of 100.
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), 50.f);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 0.f);
    rig.facade->ConsumeItem(0, 40);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 0.f);
    rig.facade->ConsumeItem(0, 20);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 0.1f);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
    EXPECT_NE(std::find(rig.view.calls.begin(), rig.view.calls.end(), "evolve"), rig.view.calls.end());
}

TEST(HeroEvolveController, EggHatchesIntoTheUpgradeSkinWithinTheChain) {
    struct Case {
        int upgrade;
        int chainLength;
        int expected;
    };
    // 250 hundredths reach skin 3; a chain of 3 skins caps the hatch at index 2.
    for (const Case& c : std::vector<Case>{{250, 6, 3}, {250, 3, 2}, {0, 6, 1}}) {
        std::vector<float> maxima(size_t(c.chainLength), 100.f);
        HeroRig rig(maxima);
        rig.configs.skins.Skins.resize(6);
        rig.Start();
        rig.data->HeroEvolutionUpgrade() = c.upgrade;
        rig.events.OnLevelStarted.Fire();
        rig.facade->ConsumeItem(0, 50);
        EXPECT_EQ(rig.data->EvolutionNumber().Value(), c.expected) << c.upgrade << " " << c.chainLength;
    }
}

// An egg that hatches straight into a later creature (the evolution upgrade) has that
// creature's health as if it had grown into it from the one before; a plain hatch keeps the
// egg's base. Buying the upgrade must never leave the hero weaker than not buying it.
TEST(HeroEvolveController, HatchingIntoALaterCreatureStartsItAsIfGrownFromTheOneBefore) {
    struct Case {
        int upgrade;
        int expectedNumber;
        float expectedHealth;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 20.f}, {150, 2, 30.f}, {250, 3, 40.f}}) {
        HeroRig rig({40.f, 60.f, 80.f, 100.f, 125.f, 150.f});
        rig.Start();
        rig.data->HeroEvolutionUpgrade() = c.upgrade;
        rig.events.OnLevelStarted.Fire();
        rig.facade->ConsumeItem(0, 20);
        EXPECT_EQ(rig.data->EvolutionNumber().Value(), c.expectedNumber) << c.upgrade;
        EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), c.expectedHealth) << c.upgrade;
        EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 0.f) << c.upgrade;
    }
}

TEST(HeroEvolveController, DecreaseFallsBackAndTheEggLoses) {
    HeroRig rig({100.f, 200.f, 300.f}, ELevelType::Default, std::make_unique<EvolveStrategyDecrease>());
    std::vector<bool> ended;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ended.push_back(won); });
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->ConsumeItem(0, 50); // 100: evolve to skin 1 with 50 + 50 * 0.25
    ASSERT_EQ(rig.data->EvolutionNumber().Value(), 1);
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), 62.5f);
    rig.facade->DecreaseExperience(63.5f); // -1 on skin 1: back to the egg
    EXPECT_EQ(rig.data->EvolutionNumber().Value(), 0);
    EXPECT_TRUE(ended.empty());
    rig.facade->DecreaseExperience(200.f);
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(rig.fsm->State(), EHeroState::Dead);
    // Dead: health still changes, nothing else.
    rig.facade->ConsumeItem(0, 500);
    EXPECT_EQ(rig.data->EvolutionNumber().Value(), 0);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Dead);
}

TEST(HeroEvolveController, DeathsOffKeepsANegativeHeroRunning) {
    HeroRig rig;
    rig.remote.death = false;
    std::vector<bool> ended;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ended.push_back(won); });
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->DecreaseExperience(80.f);
    EXPECT_TRUE(ended.empty());
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), -30.f);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
}

TEST(HeroEvolveController, DevolutionFinishWinsOnReachingTheEgg) {
    HeroRig rig;
    std::vector<bool> ended;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ended.push_back(won); });
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->ConsumeItem(0, 50);
    ASSERT_EQ(rig.data->EvolutionNumber().Value(), 1);
    rig.facade->SetDevolutionBehavior(true);
    EXPECT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 25.f);
    rig.facade->DecreaseExperience(101.f);
    EXPECT_EQ(rig.data->EvolutionNumber().Value(), 0);
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_FALSE(rig.data->IsDevolutionFinal());
    EXPECT_TRUE(rig.body.kinematic);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Win);
}

TEST(HeroEvolveController, RemoteStartMultiplierSetsTheStartHealthOnlyBeforeTheStart) {
    HeroRig rig;
    rig.Start();
    rig.remote.startHealth = 1.5f;
    rig.remote.ready = true;
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), 75.f);
    // A second notification would not compound; a late arrival does not touch the health.
    HeroRig late;
    late.Start();
    late.events.OnLevelStarted.Fire();
    late.facade->ConsumeItem(0, 20);
    late.remote.startHealth = 1.5f;
    late.remote.ready = true;
    EXPECT_FLOAT_EQ(late.data->HealthPoints().Value(), 70.f);
    EXPECT_EQ(late.data->EvolutionNumber().Value(), 0);
}

TEST(HeroEvolveController, BonusLevelStartsAtFullHealthAndWinIgnoresHealth) {
    HeroRig rig({400.f}, ELevelType::Bonus);
    rig.Start();
    EXPECT_FLOAT_EQ(rig.data->HealthPoints().Value(), 400.f);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 1.f);
    rig.events.OnLevelStarted.Fire();
    rig.events.OnLevelEnded.Fire(true);
    rig.facade->DecreaseExperience(1000.f);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Win);
    EXPECT_FLOAT_EQ(rig.data->EvolveRate().Value(), 1.f);
}

} // namespace
} // namespace Game::HeroTest
