// The reward boxes: one free box then boxes for advertisements, advertisements refused or cut
// short, every kind of prize, the bonuses applied by the next menu once, and the way on.
#include "UiWorld.h"

#include "game/ui/box/UiBox.h"
#include "game/ui/box/UiBoxRewardItem.h"

#include <map>

using namespace UiTestSupport;
using Game::EBoxRewardType;
using State = Game::Ui::UiBox::EState;

namespace {
// Drives the box screen as a player would, with pointer events at the buttons' places on screen,
// so that a button which is covered or not interactable is tested as well. The prizes are drawn
// when the screen opens, so a test has to fill the reward list before it calls OpenBoxes.
class Boxes : public UiWorld {
protected:
    // The box screen as the win screen of a box level opens it, with every box shown.
    void OpenBoxes() {
        // The world is built on the first call only. Later calls within a test open the screen
        // again in the same world with the same profile.
        if (!mainScope) {
            Build();
        }
        Navigator().Open(EScreen::Box);
        Frames(1.0);
    }
    UiBox& Box(int i) { return *BoxScreen().Boxes().at(size_t(i)); }
    // Sends a press and a release to the middle of the named button. True means that the button
    // was found and the events were sent, not that the button reacted. A missing button is
    // recorded as a failure.
    bool TapInBox(int i, const std::string& name) {
        Engine::GameObject* button = Find(Box(i).Object(), name);
        if (!button) {
            ADD_FAILURE() << "box " << i << " has no " << name;
            return false;
        }
        // The layout has to be current before the rectangle is read. Its last two values are width
        // and height, so x 100 with a width of 40 gives a press at 120.
        ui.Layout();
        const Engine::Vec4 r = button->GetComponent<Engine::UiRect>()->ScreenRect();
        const Engine::Vec2 p(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        ui.HandlePointer({Engine::PointerEventType::Down, 0, p});
        ui.HandlePointer({Engine::PointerEventType::Up, 0, p});
        return true;
    }
    // Opens box i for free and lets its prize be paid (break delay, coin flight).
    void OpenFree(int i) {
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(TapInBox(i, "BoxOpenButton"));
        Frames(uiConfig.BreakAnimationDelay + 2.5);
    }
};
} // namespace

TEST_F(Boxes, OneBoxIsFreeTheOthersAreOfferedForAnAdvertisementEach) {
    // With a single entry in the list every box holds the same prize, so the sums below do not
    // depend on the draw.
    boxRewards.Rewards = {{EBoxRewardType::Power, 3}};
    OpenBoxes();
    ASSERT_EQ(BoxScreen().Boxes().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Box(i).State(), State::Free) << i;
        EXPECT_TRUE(Box(i).ClosedBoxShown()) << i;
    }
    EXPECT_FALSE(BoxScreen().ContinueShown());

    ASSERT_TRUE(TapInBox(1, "BoxOpenButton"));
    EXPECT_EQ(Box(1).State(), State::Opened);
    // The others are not hidden: they switch to the offer and their panels grow in.
    EXPECT_EQ(Box(0).State(), State::Offer);
    EXPECT_EQ(Box(2).State(), State::Offer);
    EXPECT_LT(Box(0).PanelScale(), 0.5f);
    EXPECT_FALSE(Box(0).AdsButtonInteractable()) << "not before the panel has grown";
    Frames(uiConfig.BoxButtonsScaleDuration + 0.05);
    EXPECT_NEAR(Box(0).PanelScale(), 1.f, 1e-3f);
    EXPECT_TRUE(Box(0).AdsButtonInteractable());
    EXPECT_EQ(profiles.profile.LastDamageBoxBonus, 3) << "paid after the break delay";
    // The tap is sent and the button is found, but the box is on offer now and must not open for
    // free.
    ASSERT_TRUE(TapInBox(0, "BoxOpenButton")) << "the object is there";
    EXPECT_EQ(Box(0).State(), State::Offer) << "a second free box cannot be had";

    // The continue button comes two seconds after the first box, whatever else happens.
    Frames(UiBoxScreen::kContinueDelay - uiConfig.BoxButtonsScaleDuration - 0.2);
    EXPECT_FALSE(BoxScreen().ContinueShown());
    ASSERT_TRUE(TapInBox(2, "BoxAdsButton"));
    EXPECT_EQ(Box(2).State(), State::Loading);
    Frames(0.3);
    EXPECT_TRUE(BoxScreen().ContinueShown());

    // The advertisement (the test network's card closes itself once it has run) opens box 2.
    Frames(network.rewardedSeconds + 1.0);
    EXPECT_EQ(Box(2).State(), State::Opened);
    EXPECT_EQ(Box(0).State(), State::Offer) << "the remaining box is offered again";
    EXPECT_EQ(profiles.profile.LastDamageBoxBonus, 6) << "two Power boxes of 3";
}

// The card is replaced by one that the test closes itself, so the advertisement can be ended
// before it has earned its reward.
TEST_F(Boxes, AnAdvertisementCutShortOpensNothing) {
    TestSupport::FakeCardView view;
    boxRewards.Rewards = {{EBoxRewardType::Crystals, 50}};
    profiles.profile.Coins = 1000;
    OpenBoxes();
    sdk->SetCardView(&view);
    OpenFree(0);
    // 1000 plus the free box's 50. The same sum at the end shows that the broken-off advertisement
    // paid nothing.
    ASSERT_EQ(profiles.profile.Coins.Value(), 1050);

    // Closed before its countdown ended: no prize, the box stays closed and is offered again.
    ASSERT_TRUE(TapInBox(1, "BoxAdsButton"));
    Frames(0.5);
    ASSERT_TRUE(view.shown);
    view.close.Fire();
    // Long enough for a prize paid late, after its break delay and coin flight, to show up.
    Frames(3.0);
    EXPECT_EQ(Box(1).State(), State::Offer);
    EXPECT_EQ(Box(2).State(), State::Offer);
    EXPECT_EQ(profiles.profile.Coins.Value(), 1050);
}

TEST_F(Boxes, WithoutAnAdvertisementToShowTheBoxesAreOfferedAgainAtOnce) {
    // No advertisement is ever available.
    network.fill = 0.f;
    boxRewards.Rewards = {{EBoxRewardType::Crystals, 50}};
    OpenBoxes();
    OpenFree(0);
    ASSERT_EQ(profiles.profile.Coins.Value(), 50);
    ASSERT_TRUE(TapInBox(2, "BoxAdsButton"));
    // Checked without a frame in between: the refusal returns the boxes to the offer within the
    // tap itself.
    EXPECT_EQ(Box(2).State(), State::Offer);
    EXPECT_EQ(Box(1).State(), State::Offer);
    Frames(3.0);
    EXPECT_EQ(profiles.profile.Coins.Value(), 50);
    EXPECT_EQ(Box(2).State(), State::Offer);
}

TEST_F(Boxes, ARewardReportedTwiceOpensItsOwnBoxOnce) {
    boxRewards.Rewards = {{EBoxRewardType::Power, 4}};
    OpenBoxes();
    std::vector<std::function<void()>> asked;
    // Listens alongside the screen's own handling and keeps the action that opens the pressed box,
    // so the advertisement still runs and reports its reward a third time.
    Engine::Subscription capture =
        BoxScreen().OnAdsButtonClick().Subscribe([&](std::function<void()> open) { asked.push_back(open); });
    OpenFree(0);
    ASSERT_TRUE(TapInBox(2, "BoxAdsButton"));
    ASSERT_EQ(asked.size(), 1u);
    // The box's action run twice by hand, and once more by the advertisement's own reward.
    asked[0]();
    asked[0]();
    Frames(network.rewardedSeconds + 1.0);
    EXPECT_EQ(Box(2).State(), State::Opened) << "the box whose button was pressed";
    EXPECT_EQ(Box(1).State(), State::Offer);
    EXPECT_EQ(profiles.profile.LastDamageBoxBonus, 8) << "the free box and box 2, each once";
}

// All rows share one world, so the list, the coins and both recorded bonuses are set anew before
// each opening. The empty prize goes through the same steps and must show no reveal, no text panel
// and no rays, and pay nothing.
TEST_F(Boxes, EveryKindOfPrizeIsShownAndPaidAsItSays) {
    struct Case {
        EBoxRewardType type;
        int value;
        std::string text;
        int64_t coins;
        int damageBonus;
        int evolutionBonus;
        std::string reveal;
    };
    const Case cases[] = {
        {EBoxRewardType::Crystals, 50, "+50 Crystals", 1050, 0, 0, "DiamondAppear"},
        {EBoxRewardType::Power, 4, "+4 Power", 1000, 4, 0, "PowerAppear"},
        {EBoxRewardType::Evolution, 25, "+25 Evolution", 1000, 0, 25, "EvolutionAppear"},
        {EBoxRewardType::None, 0, "+0 None", 1000, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string name = Engine::ToString(c.type);
        boxRewards.Rewards = {{c.type, c.value}};
        profiles.profile.Coins = 1000;
        profiles.profile.LastDamageBoxBonus = 0;
        profiles.profile.LastEvolutionBoxBonus = 0;
        OpenBoxes();
        UiBoxRewardItem& item = *Box(0).RewardItem();
        EXPECT_EQ(item.Text(), c.text) << name;
        ASSERT_TRUE(TapInBox(0, "BoxOpenButton"));
        // Just past the break delay: the prize has been revealed, but its coins are still on their
        // way.
        Frames(uiConfig.BreakAnimationDelay + 0.05);
        EXPECT_EQ(item.LastReveal(), c.reveal) << name;
        EXPECT_EQ(item.InfoShown(), c.type != EBoxRewardType::None) << name;
        EXPECT_EQ(profiles.profile.Coins.Value(), 1000) << name << ": coins land with the flight";
        if (c.type == EBoxRewardType::Crystals) {
            Frames(0.9);
            const std::string counter = TextOf("hud-money-text");
            EXPECT_NE(counter, "1000") << "the counter counts up during the flight";
        }
        Frames(2.5);
        EXPECT_EQ(profiles.profile.Coins.Value(), c.coins) << name;
        EXPECT_EQ(profiles.profile.LastDamageBoxBonus, c.damageBonus) << name;
        EXPECT_EQ(profiles.profile.LastEvolutionBoxBonus, c.evolutionBonus) << name;
        EXPECT_EQ(item.RaysTurning(), c.type != EBoxRewardType::None) << name;
    }
}

// 100 visits with 3 boxes make 300 draws, about 100 for each of the 3 prizes. The spread of such a
// count is about 8, so the limits of 70 and 130 leave wide room for chance but catch an uneven
// draw.
TEST_F(Boxes, PrizesAreDrawnEvenlyFromTheListAndEveryBoxIsDrawnAfreshOnEachVisit) {
    boxRewards.Rewards = {
        {EBoxRewardType::Crystals, 10}, {EBoxRewardType::Power, 1}, {EBoxRewardType::Evolution, 5}};
    OpenBoxes();
    // One box is opened first, so the first visit also has to turn an opened box back into a free
    // one.
    OpenFree(0);
    ASSERT_EQ(Box(0).State(), State::Opened);
    std::map<EBoxRewardType, int> drawn;
    for (int visit = 0; visit < 100; ++visit) {
        Navigator().Open(EScreen::Box);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Box(i).State(), State::Free) << "visit " << visit << ", box " << i;
            ++drawn[Box(i).RewardItem()->Reward().Type];
        }
    }
    EXPECT_FALSE(BoxScreen().FirstClaimed());
    for (const auto& [type, count] : drawn) {
        EXPECT_GT(count, 70) << Engine::ToString(type);
        EXPECT_LT(count, 130) << Engine::ToString(type);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

// A won bonus is first only recorded. The menu of the next level adds it to the lasting bonus and
// sets the record back to 0, which is what keeps the second load from adding it again.
TEST_F(Boxes, BonusesWonAreAppliedByTheNextMenuOnlyOnce) {
    boxRewards.Rewards = {{EBoxRewardType::Power, 5}};
    OpenBoxes();
    OpenFree(0);
    ASSERT_EQ(profiles.profile.LastDamageBoxBonus, 5);
    EXPECT_EQ(profiles.profile.DamageBoxBonus.Value(), 0) << "recorded here, applied by the next menu";

    // Waits only if the continue button is not there yet.
    Frames(BoxScreen().ContinueShown() ? 0.0 : 1.0);
    ASSERT_TRUE(Tap("BoxContinueButton"));
    Frames(uiConfig.VeilDuration + 0.1);
    EXPECT_EQ(gameController.next, 1) << "the veil covered the screen, then the next level";
    EXPECT_FALSE(BoxScreen().FirstClaimed());
    EXPECT_FALSE(BoxScreen().ContinueShown()) << "one press leads on";

    LoadLevel(); // the next level's scope
    Frames(upgrades.TimeToReachBoxBonus + 0.1);
    EXPECT_EQ(profiles.profile.DamageBoxBonus.Value(), 5);
    EXPECT_EQ(profiles.profile.LastDamageBoxBonus, 0);
    Navigator().Open(EScreen::MainMenu);
    LoadLevel();
    Frames(upgrades.TimeToReachBoxBonus + 0.1);
    EXPECT_EQ(profiles.profile.DamageBoxBonus.Value(), 5) << "not twice";
}

TEST_F(Boxes, OfflineAfterTheFirstBoxTheOffersWaitForTheNetwork) {
    boxRewards.Rewards = {{EBoxRewardType::Power, 1}};
    OpenBoxes();
    net.online = false;
    EXPECT_EQ(Box(1).State(), State::Free) << "before the first box the free choice stands";
    OpenFree(0);
    // The network was already off while the first box was opened. Going on and off again lets the
    // boxes see the loss after the free choice is over, and the unopened ones then wait while the
    // opened one stays as it is.
    net.online = true;
    net.online = false;
    EXPECT_EQ(Box(1).State(), State::Loading);
    EXPECT_EQ(Box(2).State(), State::Loading);
    EXPECT_EQ(Box(0).State(), State::Opened);
    net.online = true;
    EXPECT_EQ(Box(1).State(), State::Offer);
}
