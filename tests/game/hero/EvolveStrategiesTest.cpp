// The three evolve rules on the cases that tell them apart.
#include "game/hero/EvolveStrategies.h"

#include <gtest/gtest.h>

using namespace Game::Hero;

namespace {
EvolveProcessInput Input(float health, float max, float base, int number, int maxNumber, int upgrade = 0) {
    return {health, max, base, number, 0, maxNumber, upgrade, number == 0};
}
} // namespace

TEST(EvolveStrategyClassic, EvolvesToBaseAndHatchesIntoTheUpgradedSkin) {
    EvolveStrategyClassic classic;
    // Skin maxima 100 then 200, base rate 0.5: reaching 100 on skin 1 gives skin 2 at 50, bar 0.
    EXPECT_EQ(classic.Process(Input(100, 100, 50, 1, 5)), (EvolveProcessResult{false, 0.f, 50.f, 2}));
    EXPECT_FLOAT_EQ(classic.RecalcEvolutionRate(50, 200, 100), 0.f)
        << "stays at 0 until health passes the base";
    EXPECT_FLOAT_EQ(classic.RecalcEvolutionRate(150, 200, 100), 0.5f);
    // An egg with an evolution upgrade of 250 (level 3) hatches to skin 3.
    EXPECT_EQ(classic.Process(Input(20, 20, 10, 0, 5, 3)).EvolutionNumber, 3);
    // At the last skin the bar is full and nothing changes; negative health only fails.
    EXPECT_EQ(classic.Process(Input(300, 200, 100, 5, 5)), (EvolveProcessResult{false, 1.f, 300.f, 5}));
    EXPECT_EQ(classic.Process(Input(-1, 200, 100, 3, 5)), (EvolveProcessResult{true, 0.f, -1.f, 3}));
}

TEST(EvolveStrategyClassic, HatchTargetStaysWithinTheLevelsChain) {
    EvolveStrategyClassic classic;
    EXPECT_EQ(classic.Process(Input(20, 20, 10, 0, 2, 4)).EvolutionNumber, 2);
}

TEST(EvolveStrategyDecrease, EvolvesIntoAQuarterAndFallsBackIntoThreeQuarters) {
    EvolveStrategyDecrease decrease;
    EXPECT_EQ(decrease.Process(Input(200, 200, 50, 2, 5)), (EvolveProcessResult{false, 0.25f, 87.5f, 3}));
    // Skin 2 with base 50 and maximum 200 at health -1 falls back to skin 1 with 162.5.
    EXPECT_EQ(decrease.Process(Input(-1, 200, 50, 2, 5)), (EvolveProcessResult{false, 0.75f, 162.5f, 1}));
    EXPECT_EQ(decrease.Process(Input(-1, 20, 10, 0, 5)), (EvolveProcessResult{true, 1.f, -1.f, 0}));
    EXPECT_EQ(decrease.Process(Input(125, 200, 50, 2, 5)), (EvolveProcessResult{false, 0.5f, 125.f, 2}));
}

TEST(EvolveStrategyUnifiedHealth, OnePoolThroughAllSkins) {
    EvolveStrategyUnifiedHealth unified;
    EXPECT_EQ(unified.Process(Input(150, 100, 50, 5, 5)), (EvolveProcessResult{false, 1.f, 150.f, 5}));
    EXPECT_EQ(unified.Process(Input(100, 100, 50, 2, 5)), (EvolveProcessResult{false, 1.f, 100.f, 3}));
    EXPECT_EQ(unified.Process(Input(-10, 100, 50, 2, 5)).LevelFailed, true);
    EXPECT_FLOAT_EQ(unified.RecalcEvolutionRate(-10, 100, 50), -0.1f)
        << "with deaths off the bar may go negative";
}
