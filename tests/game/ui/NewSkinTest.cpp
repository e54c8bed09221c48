// The new-creature screens: the pictures of the creature just reached, the free common look,
// the advanced look for an advertisement (and what happens when none comes), the presentation,
// and the look kept in the save.
#include "UiWorld.h"

#include "game/save/GameSaver.h"
#include "tests/game/save/SaveTestSupport.h"

using namespace UiTestSupport;

namespace {
class NewSkin : public UiWorld {
protected:
    // An evolution purchase from skin level 2 that completes the creature: the count runs to
    // 100 and the choice opens with skin level 3 reached.
    void ReachNewCreature() {
        profiles.profile.CurrentSkinLevel = 2;
        profiles.profile.HeroRageDurationLevel = 2; // next: 300 coins, +50 %
        profiles.profile.PercentToNextSkin = 60;
        profiles.profile.Coins = 300;
        Build();
        Frames(1.0); // the advertisement loads
        ASSERT_TRUE(Tap("EVOLVE"));
        Frames(gameplay.SkinProgressAnimationDuration + 0.1);
        ASSERT_EQ(Navigator().Screen().Value(), EScreen::NewSkinSelect);
    }
};
} // namespace

TEST_F(NewSkin, TheChoiceShowsTheCreatureJustReachedAndTheFreeLookLeadsBack) {
    ReachNewCreature();
    EXPECT_EQ(profiles.profile.CurrentSkinLevel.Value(), 3);
    EXPECT_EQ(SkinChoice().FreeSkinPicture(), skins.Skins[3].SkinPicture) << "entry 3, after the advance";
    EXPECT_EQ(SkinChoice().AdvancedSkinPicture(), skins.Skins[3].AdvanceSkinPicture);
    EXPECT_TRUE(SkinChoice().AdsButtonInteractable());
    EXPECT_FALSE(SkinChoice().AdsLoadingShown());

    ASSERT_TRUE(Tap("TakeSkinButton"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_FALSE(profiles.profile.IsCurrentSkinAdvanced);
    EXPECT_EQ(hero.advancedReplacements, 0);
    EXPECT_EQ(Menu().EvolveStatusText(), "10%");
}

TEST_F(NewSkin, TheAdvancedLookForAnAdvertisementIsPresentedAndKeptInTheSave) {
    ReachNewCreature();
    ASSERT_TRUE(Tap("AdvancedSkinButton"));
    EXPECT_TRUE(SkinChoice().AdsLoadingShown());
    EXPECT_FALSE(SkinChoice().AdsButtonInteractable()) << "one request at a time";
    Frames(network.rewardedSeconds + 1.0);
    EXPECT_TRUE(profiles.profile.IsCurrentSkinAdvanced);
    EXPECT_EQ(hero.advancedReplacements, 1) << "the hero keeps the advanced model for that form";
    ASSERT_EQ(Navigator().Screen().Value(), EScreen::NewSkin);
    EXPECT_EQ(NewSkinScreen().SkinPicture(), skins.Skins[3].AdvanceSkinPicture);
    ASSERT_TRUE(Tap("SkinContinueButton"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_EQ(hero.advancedReplacements, 1);

    // A restart reads the look back from the save.
    const std::filesystem::path folder = SaveTests::FreshFolder("newskin-save");
    Game::Save::GameSaver(folder).Save(profiles.profile);
    std::unique_ptr<Game::Profiles::GameProfile> loaded = Game::Save::GameSaver(folder).Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsCurrentSkinAdvanced);
    EXPECT_EQ(loaded->CurrentSkinLevel.Value(), 3);
    std::filesystem::remove_all(folder);
}

TEST_F(NewSkin, WithoutTheAdvertisementTheChoiceStaysOpenAndTheFreeLookCanBeTaken) {
    TestSupport::FakeCardView view;
    ReachNewCreature();
    sdk->SetCardView(&view);
    ASSERT_TRUE(Tap("AdvancedSkinButton"));
    Frames(0.5);
    ASSERT_TRUE(view.shown);
    view.close.Fire(); // closed early: no reward
    Frames(1.0);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::NewSkinSelect);
    EXPECT_FALSE(SkinChoice().AdsLoadingShown()) << "the loading state is cleared";
    EXPECT_FALSE(profiles.profile.IsCurrentSkinAdvanced);
    EXPECT_EQ(hero.advancedReplacements, 0);

    // Offline: the advertisement button cannot be pressed; the free look still can.
    net.online = false;
    EXPECT_FALSE(SkinChoice().AdsButtonInteractable());
    ASSERT_TRUE(Tap("AdvancedSkinButton"));
    Frames(0.5);
    EXPECT_FALSE(view.shown);
    ASSERT_TRUE(Tap("TakeSkinButton"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_FALSE(profiles.profile.IsCurrentSkinAdvanced);
}

// An evolution bonus from the last box level falls due while a bought creature is counting up
// to its choice: the choice still opens, and the bonus counts up once the menu is back.
TEST_F(NewSkin, ABoxBonusDueDuringTheHandOverWaitsForTheMenuToComeBack) {
    profiles.profile.LastEvolutionBoxBonus = 25;
    upgrades.TimeToReachBoxBonus = 2.f;
    gameplay.SkinProgressAnimationDuration = 3.f;
    ReachNewCreature(); // the purchase a second in, counting for 3 s; the bonus is due at 2 s
    EXPECT_EQ(profiles.profile.LastEvolutionBoxBonus, 25) << "not applied over the choice";
    EXPECT_EQ(profiles.profile.CurrentSkinLevel.Value(), 3);

    ASSERT_TRUE(Tap("TakeSkinButton"));
    ASSERT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    Frames(gameplay.SkinProgressAnimationDuration + 0.1);
    EXPECT_EQ(profiles.profile.LastEvolutionBoxBonus, 0);
    EXPECT_EQ(profiles.profile.EvolutionBoxBonus.Value(), 25);
    EXPECT_EQ(profiles.profile.PercentToNextSkin.Value(), 35) << "10 left over from the purchase, then 25";
    EXPECT_EQ(Menu().EvolveStatusText(), "35%");
    EXPECT_FALSE(Menu().IsEvolving());

    Navigator().Open(EScreen::MainMenu);
    Frames(gameplay.SkinProgressAnimationDuration + 0.1);
    EXPECT_EQ(profiles.profile.EvolutionBoxBonus.Value(), 25) << "once";
}
