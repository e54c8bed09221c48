// Which screen is open after which level event and delay, what a level change drops, and which
// heads-up display elements each screen shows.
#include "UiWorld.h"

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
    levelsConfig.SettingOrder = {{ETrapSetting::Setting_1, "ui/icons/coin.png"},
                                 {ETrapSetting::Setting_1, "ui/icons/diamond.png"}};
    struct Case {
        int level;
        const char* text;
    };
    for (const Case& c :
         {Case{3, "LEVEL 3"}, Case{5, "BONUS LEVEL"}, Case{6, "LEVEL 5"}, Case{10, "BONUS LEVEL"}}) {
        profiles.profile.LevelNumber = c.level;
        if (!mainScope) {
            Build();
        } else {
            LoadLevel();
        }
        EXPECT_EQ(Named("ProgressLevel")->GetComponentInChildren<Engine::UiText>(true)->Text(), c.text)
            << c.level;
    }
}
