// Upgrades bought on the main menu for coins and for advertisements, the skin progress that
// opens the new-skin choice, and the reward-box bonuses.
#include "UiWorld.h"

using namespace UiTestSupport;

namespace {
class MainMenu : public UiWorld {
protected:
    int DamageLevel() const { return profiles.profile.HeroDamageLevel.Value(); }
};
} // namespace

TEST_F(MainMenu, CoinPurchasesTakeTheExactPriceAndStopAtTheLastLevel) {
    struct Case {
        int coins;
        int level;
        int expectedLevel;
        int expectedCoins;
    };
    // Damage: level 1 costs 100, level 2 is an advertisement step, level 3 (the last) costs 400.
    const Case cases[] = {
        {100, 0, 1, 0},     // exact balance buys
        {99, 0, 0, 99},     // one coin short: nothing changes
        {1000, 2, 3, 600},  // the last step
        {1000, 3, 3, 1000}, // already at the maximum
    };
    for (const Case& c : cases) {
        profiles.profile.Coins = c.coins;
        profiles.profile.HeroDamageLevel = c.level;
        if (!mainScope) {
            Build();
        } else {
            LoadLevel();
        }
        Frames(0.1);
        ASSERT_TRUE(Tap("POWER"));
        EXPECT_EQ(DamageLevel(), c.expectedLevel) << c.coins << " coins at level " << c.level;
        EXPECT_EQ(profiles.profile.Coins.Value(), c.expectedCoins)
            << c.coins << " coins at level " << c.level;
    }
    // At the last level the price is hidden and the button cannot be pressed.
    auto* upgrade = Menu().Find(EUpgrade::Damage);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FALSE(upgrade->UpgradeByMoneyBlock.Get()->ActiveSelf());
    EXPECT_FALSE(upgrade->UpgradeByAdBlock.Get()->ActiveSelf());
    EXPECT_FALSE(upgrade->UpgradeButton.Get()->GetComponent<Engine::UiButton>()->Interactable());
    EXPECT_FALSE(upgrade->CanUpgrade);
}

TEST_F(MainMenu, AnAdvertisementStepIsBoughtOnlyWhenTheRewardArrives) {
    TestSupport::FakeCardView view;
    profiles.profile.HeroDamageLevel = 1; // next: the advertisement step
    profiles.profile.Coins = 5000;
    Build();
    sdk->SetCardView(&view);
    Frames(1.0); // the advertisement loads
    ASSERT_TRUE(Menu().Find(EUpgrade::Damage)->UpgradeByAdBlock.Get()->ActiveSelf());

    ASSERT_TRUE(Tap("POWER"));
    Frames(1.0);
    view.close.Fire(); // closed early: no reward
    Frames(1.0);
    EXPECT_EQ(DamageLevel(), 1);
    EXPECT_EQ(profiles.profile.Coins.Value(), 5000) << "an advertisement step never costs coins";

    Frames(1.0);
    ASSERT_TRUE(Tap("POWER"));
    Frames(network.rewardedSeconds + 1.0);
    EXPECT_EQ(DamageLevel(), 2);
    EXPECT_EQ(profiles.profile.Coins.Value(), 5000);
}

// The count reaches 100 before the choice of look opens; the menu it returns to shows the
// progress towards the creature after the new one.
TEST_F(MainMenu, ProgressToAHundredCountsUpThenOffersTheNewCreature) {
    profiles.profile.HeroRageDurationLevel = 2; // next: level 3, 300 coins, +50 %
    profiles.profile.PercentToNextSkin = 60;
    profiles.profile.Coins = 300;
    Build();
    Frames(0.1);
    ASSERT_TRUE(Tap("EVOLVE"));
    EXPECT_EQ(profiles.profile.Coins.Value(), 0);
    EXPECT_EQ(profiles.profile.CurrentSkinLevel.Value(), 1) << "the skin advanced inside the purchase";
    EXPECT_EQ(profiles.profile.PercentToNextSkin.Value(), 10);
    EXPECT_TRUE(Menu().IsEvolving());
    EXPECT_FALSE(
        Menu().Find(EUpgrade::Damage)->UpgradeButton.Get()->GetComponent<Engine::UiButton>()->Interactable());
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu) << "not before the count ends";
    Frames(gameplay.SkinProgressAnimationDuration + 0.1);
    ASSERT_EQ(Navigator().Screen().Value(), EScreen::NewSkinSelect);
    ASSERT_TRUE(Tap("TakeSkinButton"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_FALSE(Menu().IsEvolving());
    EXPECT_EQ(Menu().EvolveStatusText(), "10%") << "the progress towards the creature after the new one";
    EXPECT_TRUE(
        Menu().Find(EUpgrade::Damage)->UpgradeButton.Get()->GetComponent<Engine::UiButton>()->Interactable());
    ASSERT_TRUE(Tap("TapArea"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Gameplay) << "a tap starts the level";
}

// While a completed creature counts up, nothing reopens a purchase: a network change used to
// re-enable the advertisement step, whose reward then stopped the count and left the menu
// waiting for good for a choice of look that never opened.
TEST_F(MainMenu, ANetworkChangeWhileTheCreatureCountsKeepsThePurchasesShut) {
    profiles.profile.HeroRageDurationLevel = 0; // next: 120 coins, +40 %; then an advertisement step
    profiles.profile.PercentToNextSkin = 70;
    profiles.profile.Coins = 120;
    Build();
    Frames(0.1);
    ASSERT_TRUE(Tap("EVOLVE"));
    ASSERT_TRUE(Menu().IsEvolving());
    net.online = false;
    net.online = true;
    auto* evolve = Menu().Find(EUpgrade::Evolution)->UpgradeButton.Get()->GetComponent<Engine::UiButton>();
    EXPECT_FALSE(evolve->Interactable());
    Menu().UpdateEvolveStatus(10, 70, 1, false); // a late reward's progress does not stop the count
    Frames(gameplay.SkinProgressAnimationDuration + 0.1);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::NewSkinSelect);
}

TEST_F(MainMenu, BoxBonusesApplyOnceAfterTheirDelayButNotOnceTheRunHasStarted) {
    profiles.profile.LastEvolutionBoxBonus = 30;
    profiles.profile.PercentToNextSkin = 20;
    Build();
    Frames(upgrades.TimeToReachBoxBonus + 0.1);
    EXPECT_EQ(profiles.profile.PercentToNextSkin.Value(), 50);
    EXPECT_EQ(profiles.profile.EvolutionBoxBonus.Value(), 30);
    EXPECT_EQ(profiles.profile.LastEvolutionBoxBonus, 0);
    Navigator().Open(EScreen::MainMenu); // a second opening refreshes but pays nothing more
    Frames(upgrades.TimeToReachBoxBonus + 0.1);
    EXPECT_EQ(profiles.profile.PercentToNextSkin.Value(), 50);

    // A bonus that would complete the skin: the player taps before the delay.
    profiles.profile.LastEvolutionBoxBonus = 60;
    LoadLevel();
    Frames(0.2);
    ASSERT_TRUE(Tap("TapArea"));
    Frames(upgrades.TimeToReachBoxBonus + gameplay.SkinProgressAnimationDuration + 0.5);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Gameplay) << "no skin choice over the running level";
    EXPECT_EQ(profiles.profile.LastEvolutionBoxBonus, 60) << "kept for the next menu";
}

TEST_F(MainMenu, TheMenuShowsPricesLevelsAndProgress) {
    profiles.profile.HeroDamageLevel = 0;
    profiles.profile.PercentToNextSkin = 40;
    Build();
    Frames(0.1);
    auto* damage = Menu().Find(EUpgrade::Damage);
    EXPECT_EQ(damage->UpgradePrice.Get()->GetComponent<Engine::UiText>()->Text(), "100");
    EXPECT_EQ(damage->UpgradeLevel.Get()->GetComponent<Engine::UiText>()->Text(), "LV 1");
    EXPECT_EQ(Menu().EvolveStatusText(), "40%");
    EXPECT_FLOAT_EQ(Menu().EvolveStatusFill(), 0.4f);
}

// The bobbing marker over an upgrade says "buy me now": it shows only while the next step can be
// paid, and follows the balance as coins come and go.
TEST_F(MainMenu, AnUpgradeMarkerShowsOnlyWhenTheNextStepCanBePaid) {
    profiles.profile.HeroDamageLevel = 0;       // next: 100 coins
    profiles.profile.HeroRageDurationLevel = 1; // next: an advertisement
    profiles.profile.Coins = 99;
    Build();
    Frames(0.1);
    auto marker = [&](EUpgrade type) { return Menu().Find(type)->UpgradeNotification.Get()->ActiveSelf(); };
    EXPECT_FALSE(marker(EUpgrade::Damage)) << "99 coins do not pay 100";
    EXPECT_TRUE(marker(EUpgrade::Evolution)) << "an advertisement step is free while online";
    profiles.profile.Coins = 100;
    EXPECT_TRUE(marker(EUpgrade::Damage));
    net.online = false;
    Frames(0.5);
    EXPECT_FALSE(marker(EUpgrade::Evolution)) << "no advertisement offline";
    EXPECT_TRUE(marker(EUpgrade::Damage));
    profiles.profile.Coins = 0;
    EXPECT_FALSE(marker(EUpgrade::Damage));
    profiles.profile.HeroDamageLevel = 3; // the last step: nothing to buy whatever the balance
    profiles.profile.Coins = 100000;
    Navigator().Open(EScreen::MainMenu);
    Frames(0.1);
    EXPECT_FALSE(marker(EUpgrade::Damage));
}
