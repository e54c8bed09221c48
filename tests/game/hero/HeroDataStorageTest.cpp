// The hero's store: upgrade sums from the profile, battle health rate, hatch level cap.
#include "HeroTestRig.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

// Checks the values the hero's store derives from the profile and from its own observable fields.
// Initialize comes before the first read and Dispose ends each use. After that, changing an
// upgrade level or a health value is enough to update what depends on it.
TEST(HeroDataStorage, UpgradeSumsCountDifferentEntries) {
    struct Case {
        int level;
        int evolution; // entries 0..level + box bonus 7
        int damage;    // default 10 + entries 0..level-1 + box bonus 3
    };
    // At level 0 the first evolution entry adds nothing to the box bonus of 7, and damage is 10 +
    // 3. Level 1 adds 50 to the first and 5 to the second, giving 57 and 18.
    for (const Case& c : std::vector<Case>{{0, 7, 13}, {1, 57, 18}}) {
        HeroConfigs configs;
        Profiles::GameProfile profile;
        profile.EvolutionBoxBonus = 7;
        profile.DamageBoxBonus = 3;
        profile.HeroRageDurationLevel = c.level;
        profile.HeroDamageLevel = c.level;
        HeroDataStorage data(configs.hero, configs.gameplay, configs.upgrades, configs.finishes,
                             configs.skins, profile);
        data.Initialize();
        EXPECT_EQ(data.HeroEvolutionUpgrade().Value(), c.evolution) << c.level;
        EXPECT_EQ(data.HeroDamage().Value(), c.damage) << c.level;
        // Beyond the list nothing changes; a later box bonus alone does not recompute.
        profile.EvolutionBoxBonus = 100;
        profile.HeroRageDurationLevel = 5;
        profile.HeroDamageLevel = 5;
        EXPECT_EQ(data.HeroEvolutionUpgrade().Value(), c.evolution);
        EXPECT_EQ(data.HeroDamage().Value(), c.damage);
        data.Dispose();
    }
}

TEST(HeroDataStorage, BattleHealthRateFollowsAndHatchLevelIsCapped) {
    HeroConfigs configs;
    // Six skins make 5 the last index, which is the cap the hatch level meets below.
    configs.skins.Skins.resize(6);
    Profiles::GameProfile profile;
    HeroDataStorage data(configs.hero, configs.gameplay, configs.upgrades, configs.finishes, configs.skins,
                         profile);
    data.Initialize();
    EXPECT_FLOAT_EQ(data.BattleHealthPoints().Value(), 100.f);
    EXPECT_FLOAT_EQ(data.BattleHealthRate().Value(), 1.f);
    data.BattleHealthPoints() = 25.f;
    EXPECT_FLOAT_EQ(data.BattleHealthRate().Value(), 0.25f);
    EXPECT_FLOAT_EQ(data.HeroRageDuration(), 5.f);
    data.HeroEvolutionUpgrade() = 250;
    // Each full hundred adds one level above the first: 250 gives 1 + 2 = 3. For 900 the sum would
    // be 10, so the last skin index, 5, is returned.
    EXPECT_EQ(data.EvolutionUpgradeLevel(), 3);
    data.HeroEvolutionUpgrade() = 900;
    EXPECT_EQ(data.EvolutionUpgradeLevel(), 5);
    EXPECT_TRUE(data.IsEgg());
    data.Dispose();
}

} // namespace
} // namespace Game::HeroTest
