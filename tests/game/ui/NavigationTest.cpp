// Which screen is open after which level event and delay, what a level change drops, and which
// heads-up display elements each screen shows.
#include "UiWorld.h"

#include "engine/ui/UiImage.h"

using namespace UiTestSupport;

namespace {
class Navigation : public UiWorld {};

bool Shown(Engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}
} // namespace

TEST_F(Navigation, LevelEventsOpenTheirScreensAfterTheirDelays) {
    Build();
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_TRUE(Shown(Named("MainMenu")));
    EXPECT_FALSE(Shown(Named("Win")));

    levelEvents.EndLevel(true);
    Frames(timings.WinDelay - 0.1);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu) << "before WinDelay";
    Frames(0.2);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Win);
    EXPECT_TRUE(Shown(Named("Win")));
    EXPECT_FALSE(Shown(Named("MainMenu")));

    LoadLevel();
    levelEvents.EndLevel(false);
    Frames(timings.LoseDelay - 0.1);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    Frames(0.2);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Fail);
    EXPECT_TRUE(Shown(Named("Fail")));
}

TEST_F(Navigation, AResultDelayDoesNotOutliveItsLevel) {
    Build();
    levelEvents.EndLevel(false);
    Frames(0.5);
    LoadLevel(); // restarted before the fail screen came up
    Frames(timings.LoseDelay + 0.5);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::MainMenu);
    EXPECT_TRUE(Shown(Named("MainMenu")));
}

TEST_F(Navigation, OpeningAKindWithoutAScreenHidesEveryScreenAndReopeningRefiresOpened) {
    Build();
    int opened = 0;
    Engine::Subscription sub = Menu().OnOpened().Subscribe([&] { ++opened; });
    int changes = 0;
    Engine::Subscription screenSub =
        Navigator().Screen().SubscribeToChanges([&](const EScreen&) { ++changes; });
    Navigator().Open(EScreen::MainMenu);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(changes, 0);
    Navigator().Open(EScreen::BossDeath);
    for (const char* name : {"MainMenu", "Gameplay", "Win", "Fail"}) {
        EXPECT_FALSE(Shown(Named(name))) << name;
    }
}

TEST_F(Navigation, TheTapStartsTheRunAndTheHudFollowsTheScreen) {
    Build();
    int started = 0;
    Engine::Subscription sub = levelEvents.OnLevelStarted.Subscribe([&] { ++started; });
    Frames(0.1);
    EXPECT_TRUE(Shown(Named("ProgressLevel")));
    EXPECT_FALSE(Shown(Named("Skip")));
    ASSERT_TRUE(Tap("TapArea"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Gameplay);
    EXPECT_FALSE(Shown(Named("ProgressLevel")));
    EXPECT_TRUE(Shown(Named("Skip")));
    EXPECT_TRUE(Shown(Named("Money")));

    levelEvents.IsBonusLevel = true;
    LoadLevel();
    Frames(0.1);
    ASSERT_TRUE(Tap("TapArea"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::BonusLevel);
    // No entry for the bonus-level screen in this configuration: the whole HUD is hidden.
    EXPECT_FALSE(Shown(Named("Money")));
}

// A bonus run shows its own screen, with the money counter; each diamond the hero picks up
// becomes one flying label with its value and is counted once, however often the screen opens.
TEST_F(Navigation, ABonusRunShowsItsScreenAndEveryDiamondFliesOnce) {
    uiConfig.ScreenHudElement[EScreen::BonusLevel] = {EHudElement::Money, EHudElement::ProgressBar};
    Build(false);
    Get<UiHudView>().SetMoneyValue(0);
    auto& diamonds = Get<UiBonusLevelDiamondEffect>();
    hero.diamonds.Fire(5);
    Frames(0.6);
    EXPECT_EQ(diamonds.ActiveLabels(), 0) << "no labels before the bonus screen opens";
    levelEvents.IsBonusLevel = true;
    ASSERT_TRUE(Tap("TapArea"));
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::BonusLevel);
    EXPECT_TRUE(Shown(Named("BonusLevel")));
    EXPECT_FALSE(Shown(Named("Gameplay")));
    EXPECT_TRUE(Shown(Named("Money")));
    Navigator().Open(EScreen::BonusLevel); // opened again: still one label per diamond
    hero.diamonds.Fire(10);
    hero.diamonds.Fire(20);
    EXPECT_EQ(diamonds.ActiveLabels(), 2);
    Frames(0.6);
    EXPECT_EQ(Named("Money")->GetComponentInChildren<Engine::UiText>(true)->Text(), "30");
}

TEST_F(Navigation, RageWaitsForRemoteValuesOnlyOnTheScreenThatListsIt) {
    Build();
    auto& hud = Get<UiHudView>();
    for (int i = 0; i < 5; ++i) {
        Navigator().Open(EScreen::Gameplay);
        Navigator().Open(EScreen::MainMenu);
    }
    EXPECT_EQ(hud.ReadinessSubscriptions(), 0u);
    // Remote values arriving on the menu must not bring up the rage bar that an earlier
    // gameplay screen waited for.
    remote.ready = true;
    EXPECT_FALSE(Shown(Named("Rage")));

    remote.ready.SetValue(false);
    Navigator().Open(EScreen::Gameplay);
    EXPECT_EQ(hud.ReadinessSubscriptions(), 1u);
    EXPECT_TRUE(Shown(Named("Rage"))) << "the built-in switch until remote values arrive";
    remote.rage = false;
    remote.ready = true;
    EXPECT_FALSE(Shown(Named("Rage"))) << "rage switched off remotely";
}

TEST_F(Navigation, TheMenuShowsTheLevelProgressOfTheCycle) {
    const std::string a = "ui/icons/coin.png", b = "ui/icons/diamond.png", c3 = "ui/icons/lightning.png";
    levelsConfig.SettingOrder = {
        {ETrapSetting::Setting_1, a}, {ETrapSetting::Setting_2, b}, {ETrapSetting::Setting_3, c3}};
    struct Case {
        int level;
        const char* text;
        std::string from, to; // a bonus level sits between the settings of the cycle it closes
    };
    for (const Case& c : {Case{3, "LEVEL 3", a, b}, Case{5, "BONUS LEVEL", a, b}, Case{6, "LEVEL 5", b, c3},
                          Case{10, "BONUS LEVEL", b, c3}, Case{11, "LEVEL 9", c3, a}}) {
        profiles.profile.LevelNumber = c.level;
        if (!mainScope) {
            Build();
        } else {
            LoadLevel();
        }
        EXPECT_EQ(Named("ProgressLevel")->GetComponentInChildren<Engine::UiText>(true)->Text(), c.text)
            << c.level;
        std::vector<std::string> icons;
        for (const Engine::UiImage* image :
             Named("ProgressLevel")->GetComponentsInChildren<Engine::UiImage>(true)) {
            if (image->Sprite() == a || image->Sprite() == b || image->Sprite() == c3) {
                icons.push_back(image->Sprite());
            }
        }
        EXPECT_EQ(icons, (std::vector<std::string>{c.from, c.to})) << c.level;
    }
}
