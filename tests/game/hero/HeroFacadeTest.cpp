// The facade's rage and health arithmetic.
#include "HeroTestRig.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

// Checks the facade's arithmetic on rage points and stage health, and the signal for bonus money.
// The remote switch and multiplier are set before Start, and the results are read back from the
// store.
TEST(HeroFacade, ConsumeItemScalesRageAndTruncates) {
    struct Case {
        bool rageActive;
        float multiplier;
        int expectedRage;
    };
    for (const Case& c : std::vector<Case>{{true, 1.5f, 22}, {true, 1.f, 15}, {false, 1.5f, 0}}) {
        HeroRig rig;
        rig.remote.rage = c.rageActive;
        rig.remote.rageMultiplier = c.multiplier;
        rig.Start();
        rig.events.OnLevelStarted.Fire();
        // 15 * 1.5 is 22.5 and is cut to 22. Health grows from 50 to 60 in every case, even with
        // rage switched off.
        rig.facade->ConsumeItem(15, 10);
        EXPECT_FLOAT_EQ(rig.facade->GetCurrentStageHealth(), 60.f);
        EXPECT_EQ(rig.data->RagePoints().Value(), c.expectedRage);
        rig.facade->IncreaseRage(-3); // truncation towards zero: -4.5 gives -4
        // With the multiplier at 1.5 this leaves 22 - 4 = 18, where rounding down would leave 17.
        EXPECT_EQ(rig.data->RagePoints().Value(),
                  c.rageActive ? c.expectedRage + int(std::trunc(-3 * c.multiplier)) : 0);
    }
}

TEST(HeroFacade, BonusMoneyIsSignalledWithoutAScoreStore) {
    HeroRig rig;
    rig.Start();
    std::vector<int> picked;
    auto sub = rig.facade->OnPickedUpDiamond().Subscribe([&](int m) { picked.push_back(m); });
    rig.facade->ConsumeBonusItem(5);
    EXPECT_EQ(picked, std::vector<int>{5});
    EXPECT_FLOAT_EQ(rig.facade->GetModelHeight(), 2.f);
}

} // namespace
} // namespace Game::HeroTest
