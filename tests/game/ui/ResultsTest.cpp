// The win screen's reward figure, multiplier sectors, rewarded multiplier and single continue;
// the fail screen's single restart; and coin flights that never lose their callback.
#include "UiWorld.h"

using namespace UiTestSupport;

namespace {
// Plays the end of a level in a built interface and checks what the player sees and is paid. The
// reward formula and the arrow's scale are tested as plain functions, without a world. The win and
// fail tests set the score, configuration or profile, call Build(), end the level and then move
// time on with Frames(), because the delays, the payout and the veil need frames to pass. Payments
// are read from the profile's coins, and the hand-over to the next level or the restart from the
// counters in gameController.
class Results : public UiWorld {
protected:
    // Needs Build() first. A fatal assertion in here returns only from this helper, so the calling
    // test still goes on to its own checks if the win screen did not open.
    void Win() {
        levelEvents.EndLevel(true);
        Frames(timings.WinDelay + 0.1);
        ASSERT_EQ(Navigator().Screen().Value(), EScreen::Win);
    }
    // Waits for the flight and the veil that follow a continue.
    void FinishPayout() { Frames(4.0); }
};
} // namespace

// Only the money is multiplied, not the additional score: 20 + 1.5 x 100 = 170, where multiplying
// both would give 180.
TEST(WinReward, IsTheAdditionalScorePlusTheTruncatedMultipliedReward) {
    struct Case {
        int additional;
        float multiplier;
        int money;
        int reward;
    };
    for (const Case& c : {Case{20, 1.5f, 100, 170}, Case{0, 1.99f, 100, 199}, Case{0, 0.f, 100, 0},
                          Case{7, 10.f, 100, 1007}}) {
        EXPECT_EQ(UiWinController::ComputeReward(c.additional, c.multiplier, c.money), c.reward)
            << c.additional << " + " << c.multiplier << " x " << c.money;
    }
}

// Each sector is 2/7 wide, so the cases at multiples of 2/7 hit sector centres, away from borders
// where rounding could pick a neighbour. 0.1 is still x5 because the middle sector reaches 1/7,
// about 0.14, to either side.
TEST(WinArrow, ThePositionOverTheScalePicksTheSector) {
    struct Case {
        float position;
        int multiplier;
    };
    // Seven equal sectors over -1 .. 1: x2 x3 x4 x5 x4 x3 x2; outside the scale counts as its end.
    for (const Case& c : {Case{-1.f, 2}, Case{-6.f / 7.f, 2}, Case{-4.f / 7.f, 3}, Case{-2.f / 7.f, 4},
                          Case{0.f, 5}, Case{0.1f, 5}, Case{2.f / 7.f, 4}, Case{4.f / 7.f, 3},
                          Case{6.f / 7.f, 2}, Case{1.f, 2}, Case{5.f, 2}}) {
        EXPECT_EQ(UiWinScreen::MultiplierAt(c.position), c.multiplier) << c.position;
    }
}

TEST_F(Results, ContinuePaysOnceAndLeadsOnOnce) {
    score.additional = 20;
    score.multiplier = 1.5f;
    profiles.profile.Coins = 1000;
    Build();
    Win();
    EXPECT_EQ(WinScreen().RewardText(), "+170");
    EXPECT_FALSE(WinScreen().ContinueShown()) << "shown after ContinueButtonDelay";
    Frames(uiConfig.ContinueButtonDelay + 0.1);
    ASSERT_TRUE(WinScreen().ContinueShown());
    EXPECT_EQ(WinScreen().ContinueText(), "Get +170");
    ASSERT_TRUE(Tap("Continue"));
    EXPECT_FALSE(WinScreen().ContinueShown());
    net.online = false; // a network change after the press must not bring the button back
    net.online = true;
    EXPECT_FALSE(WinScreen().ContinueShown());
    // Fired on the signal itself, because the button is hidden by now. A second payment would
    // leave 1340 coins instead of 1170, and a second hand-over would raise next to 2.
    WinScreen().OnContinueButtonPress().Fire(); // and a second press changes nothing
    FinishPayout();
    EXPECT_EQ(profiles.profile.Coins.Value(), 1170);
    EXPECT_EQ(gameController.next, 1);
    EXPECT_TRUE(Veil().IsShown()) << "the veil covers the change";
}

// Later levels pay more: the base reward grows by LevelMoneyRewardGrowth for each level number
// after the first, and the finish's multiplier and the diamonds come on top as before.
TEST_F(Results, TheBaseRewardGrowsWithTheLevelNumber) {
    gameplay.LevelMoneyRewardGrowth = 10;
    score.additional = 7;
    score.multiplier = 2.f;
    profiles.profile.LevelNumber = 11;
    Build();
    Win();
    EXPECT_EQ(WinScreen().RewardText(), "+407") << "(100 + 10 × 10) × 2 + 7";
    EXPECT_EQ(gameplay.LevelMoneyRewardAt(1), 100);
    // The growth counts from level 1, so level 0 is held at the base of 100 instead of falling to
    // 90.
    EXPECT_EQ(gameplay.LevelMoneyRewardAt(0), 100) << "no level before the first";
}

TEST_F(Results, TheFinishMultiplierShowsOnTheRewardWhenItPaidMore) {
    score.multiplier = 4.f;
    Build();
    Win();
    Engine::GameObject* badge = Named("FinishMultiplier");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_EQ(badge->GetComponentInChildren<Engine::UiText>()->Text(), "x4");
    EXPECT_EQ(WinScreen().RewardText(), "+400");
}

TEST_F(Results, ASimpleFinishShowsNoFinishMultiplier) {
    score.multiplier = 1.f;
    Build();
    Win();
    Engine::GameObject* badge = Named("FinishMultiplier");
    // The badge has to be found even while hidden, so that an absent object cannot pass for a
    // hidden one.
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveInHierarchy());
}

TEST_F(Results, TheRewardedMultiplierPaysTheSectorUnderTheArrow) {
    score.additional = 20;
    score.multiplier = 1.5f;
    Build();
    Frames(1.0); // the advertisement loads
    Win();
    // The sweep is stopped first so that the arrow stays where it is put. -4/7 is the centre of
    // the second sector, which spans -5/7 to -3/7.
    WinScreen().PlayScaler(false);
    WinScreen().SetArrowPosition(-4.f / 7.f); // over the left x3
    ASSERT_EQ(WinScreen().GetMultiplier(), 3);
    Frames(0.05);
    ASSERT_TRUE(Tap("AdsButton"));
    EXPECT_FALSE(WinScreen().AdsButtonInteractable());
    EXPECT_NE(WinScreen().FlashingSector(), nullptr);
    EXPECT_EQ(WinScreen().GetMultiplier(), 3) << "the arrow stops on the press";
    Frames(uiConfig.MultiplierWinScreenDelay + network.rewardedSeconds + 0.5);
    EXPECT_TRUE(WinController().MultiplierClaimed());
    // The whole reward is multiplied, additional score included: 20 + 1.5 x 100 = 170, then 170 x
    // 3 = 510. Multiplying the money alone would give 470.
    EXPECT_EQ(WinController().CurrentReward(), 510);
    EXPECT_EQ(WinScreen().RewardText(), "+510");
    // Continue is not pressed here: the claimed multiplier leads to the payment and the next level
    // by itself.
    FinishPayout();
    EXPECT_EQ(profiles.profile.Coins.Value(), 510);
    EXPECT_EQ(gameController.next, 1);
}

TEST_F(Results, WithoutAnAdvertisementTheUnmultipliedRewardIsOffered) {
    network.fill = 0.f;
    Build();
    Win();
    ASSERT_TRUE(Tap("AdsButton"));
    Frames(2 * uiConfig.MultiplierWinScreenDelay + 0.2);
    EXPECT_TRUE(WinScreen().ContinueShown());
    EXPECT_EQ(WinScreen().ContinueText(), "Get +100") << "LevelMoneyReward at a multiplier of 1";
    EXPECT_FALSE(WinController().MultiplierClaimed());
}

TEST_F(Results, EveryThirdLevelLeadsToTheBoxesTheOthersStraightOn) {
    struct Case {
        int sceneIndex;
        bool boxes;
    };
    // BoxesPeriodicity 3: (index + 1) mod 3 = 0 is a box level.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{5, true}}) {
        sceneManager.index = c.sceneIndex;
        // The world is reused between the cases, so the counter and the coins start from zero each
        // time; a next of 1 left from scene 1 would fail the box case of scene 2.
        gameController.next = 0;
        profiles.profile.Coins = 0;
        if (!mainScope) {
            Build();
        } else {
            LoadLevel();
            // The veil from the previous case's payout is taken away, and its fade waited out,
            // before this level is won.
            Veil().Hide();
            Frames(uiConfig.VeilDuration + 0.1);
        }
        Win();
        Frames(uiConfig.ContinueButtonDelay + 0.1);
        ASSERT_TRUE(Tap("Continue"));
        FinishPayout();
        EXPECT_EQ(profiles.profile.Coins.Value(), 100) << "scene " << c.sceneIndex << ": the reward is paid";
        EXPECT_EQ(gameController.next, c.boxes ? 0 : 1) << "scene " << c.sceneIndex;
        EXPECT_EQ(Navigator().Screen().Value() == EScreen::Box, c.boxes) << "scene " << c.sceneIndex;
    }
}

TEST_F(Results, RestartCoversTheScreenAndRestartsOnce) {
    Build();
    levelEvents.EndLevel(false);
    Frames(timings.LoseDelay + 0.1);
    ASSERT_TRUE(FailScreen().RestartInteractable());
    ASSERT_TRUE(Tap("Restart"));
    // The second tap comes before the veil has closed and must not ask for another restart, so the
    // count below ends at 1.
    ASSERT_TRUE(Tap("Restart"));
    EXPECT_FALSE(FailScreen().RestartInteractable());
    EXPECT_EQ(gameController.restarts, 0) << "not before the veil is fully shown";
    Frames(uiConfig.VeilDuration + 0.2);
    EXPECT_EQ(gameController.restarts, 1);
}

TEST_F(Results, AFlightAskedForDuringAnotherRunsAfterIt) {
    Build();
    auto& flight = Get<UiGetCoinEffect>();
    Frames(0.05);
    int first = 0, second = 0;
    flight.PlayWithText(1000, 1150, [&] { ++first; });
    flight.Play(5, [&] { ++second; });
    // Only the waiting flight is counted, not the one already running.
    EXPECT_EQ(flight.PendingCount(), 1u);
    Frames(3.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the second flight's callback (a payment, a level change) is not dropped";
    // The second flight was started without a text range, so the figure stays where the first one
    // ended.
    EXPECT_EQ(Named("Money")->GetComponentInChildren<Engine::UiText>(true)->Text(), "1,150");
}
