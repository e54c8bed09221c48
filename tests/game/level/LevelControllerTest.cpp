// The level controller: the arithmetic of settings and bonus levels with and without a remote
// first setting, the progress bar, the veil and consent on the first level, the level-load
// interstitial rule, the start and end handlers and a single end per level.
#include "game/level/LevelController.h"
#include "engine/core/Log.h"
#include "engine/time/Timers.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/UIConfig.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/level/LevelFakes.h"
#include "game/level/SettingOrder.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace LevelFakes;

namespace {

// Checks the setting arithmetic on its own first, then the level controller built around recording
// fakes. Each controller test adjusts the fakes and configs, calls Make to build and initialise
// the controller, fires level events or advances the timers, and reads what the fakes recorded.
// Values such as the scene index go in before Make, because the bonus flag is already settled when
// it returns. The order below is the shared starting point: Jungle in slot 0 and Winter in slot 3
// are the two that the exchange tests swap.
const std::vector<ESettingType> kDefaultOrder = {ESettingType::Jungle, ESettingType::Asteroid,
                                                 ESettingType::Apocalypse, ESettingType::Winter,
                                                 ESettingType::Prairie};

Level::SettingOrder Order() {
    return {kDefaultOrder, 5};
}

// The block is index / 5, wrapped by the length of the order, and the place in it is index % 5;
// place 4 is the bonus level. Index 24 is place 4 of block 4, Prairie, and its next setting wraps
// to Jungle. Index 25 is block 5, which wraps to block 0.
TEST(SettingOrder, BlocksCurrentNextAndBonusLevels) {
    struct Case {
        int index, inBlock;
        ESettingType current, next;
        bool bonus;
    };
    const Case cases[] = {
        {0, 0, ESettingType::Jungle, ESettingType::Asteroid, false},
        {3, 3, ESettingType::Jungle, ESettingType::Asteroid, false},
        {4, 4, ESettingType::Jungle, ESettingType::Asteroid, true},
        {5, 0, ESettingType::Asteroid, ESettingType::Apocalypse, false},
        {24, 4, ESettingType::Prairie, ESettingType::Jungle, true},
        {25, 0, ESettingType::Jungle, ESettingType::Asteroid, false}, // the order wraps round
    };
    const auto order = Order();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(order.LevelInBlock(c.index), c.inBlock);
        EXPECT_EQ(order.CurrentSetting(c.index), c.current);
        EXPECT_EQ(order.NextSetting(c.index), c.next);
        EXPECT_EQ(order.IsBonusLevel(c.index), c.bonus);
    }
}

// Winter and Jungle trade slots 0 and 3, so blocks 0 and 3 change their look: levels 0 to 3 and 15
// to 18. Their bonus levels, 4 and 19, get None. So do levels 25 to 28, although the order wraps
// back to slot 0 there: the restyling covers the first round only.
TEST(SettingOrder, RemoteFirstSettingExchangesWithJungleAndRestylesTwoBlocks) {
    auto order = Order();
    ASSERT_TRUE(order.ExchangeWithJungle(ESettingType::Winter));
    EXPECT_EQ(order.Order, (std::vector<ESettingType>{ESettingType::Winter, ESettingType::Asteroid,
                                                      ESettingType::Apocalypse, ESettingType::Jungle,
                                                      ESettingType::Prairie}));
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const ESettingType expected = i <= 3                 ? ESettingType::Winter
                                      : (i >= 15 && i <= 18) ? ESettingType::Jungle
                                                             : ESettingType::None;
        EXPECT_EQ(order.SettingToApply(ESettingType::Winter, i), expected);
    }
}

// The return value tells a refused exchange from a done one; a refusal must leave the order as it
// was.
TEST(SettingOrder, FirstSettingMissingFromTheOrderChangesNothing) {
    auto order = Order();
    EXPECT_FALSE(order.ExchangeWithJungle(ESettingType::None));
    EXPECT_FALSE(order.ExchangeWithJungle(ESettingType::Bonus));
    EXPECT_EQ(order.Order, kDefaultOrder);
}

// The fixture owns the collaborators and the controller under test. The controller is declared
// last and so destroyed first, while the fakes it was given still exist.
class LevelControllerTest : public ::testing::Test {
protected:
    Core::LevelEvents events;
    FakeGameController game;
    Core::LevelControllerProxy proxy;
    Configs::UIConfig ui;
    FakeProfileController profile;
    FakeSceneManager scenes;
    FakeRemote remote;
    Configs::GameplayConfig gameplay;
    Engine::Timers timers;
    FakeVeil veil;
    FakeMusic music;
    FakeInput input;
    FakeHero hero;
    FakeConsent consent;
    FakeHud hud;
    std::unique_ptr<Level::LevelController> controller;

    // Defaults that a test may still change before Make; GoogleTest builds a new fixture for every
    // test, so changes do not leak.
    void SetUp() override {
        gameplay.DefaultSettingsOrder = kDefaultOrder;
        gameplay.SettingPeriodicity = 5;
        ui.AppLoadingDelay = 2.f;
    }
    void TearDown() override {
        // Tests that dispose the controller themselves also reset the pointer, which keeps this
        // from disposing it a second time.
        if (controller) {
            controller->Dispose();
        }
    }
    // Without the interface the veil, the consent window and the HUD are null, while music, input
    // and hero stay. Dispose and reset an earlier controller before calling this again: the
    // assignment alone would destroy it without Dispose, and only after the new one was
    // constructed.
    Level::LevelController& Make(bool withInterface = true) {
        controller = std::make_unique<Level::LevelController>(Level::LevelController::Collaborators{
            .LevelEvents = events,
            .GameController = game,
            .LevelControllerProxy = proxy,
            .UiConfig = ui,
            .GameProfileController = profile,
            .SceneManager = scenes,
            .RemoteConfigsManager = remote,
            .GameplayConfig = gameplay,
            .Timers = timers,
            .VeilEffect = withInterface ? &veil : nullptr,
            .MusicPlayer = &music,
            .InputState = &input,
            .Hero = &hero,
            .Consent = withInterface ? &consent : nullptr,
            .SettingSetter = nullptr,
            .HudView = withInterface ? &hud : nullptr,
        });
        controller->Initialize();
        return *controller;
    }
    // The level has loaded and its frame is over (timers never count the frame they start in).
    void Load() {
        events.AnnounceLevelLoaded();
        timers.Update(0.f, 0.f);
    }
    // Advances the timers in one step. Wait(1.9f) followed by Wait(0.2f) adds up to 2.1 s, which
    // straddles the 2 s AppLoadingDelay.
    void Wait(float seconds) { timers.Update(seconds, seconds); }
};

TEST_F(LevelControllerTest, RegistersWithTheProxyReportsProgressAndTellsBonusLevels) {
    // 9 % 5 = 4 is the bonus place; index 8 further down is place 3, an ordinary level.
    scenes.index = 9;
    hero.progress = 0.25f;
    auto& c = Make();
    EXPECT_EQ(proxy.LevelController(), &c);
    EXPECT_FLOAT_EQ(proxy.LevelController()->Progress(), 0.25f);
    EXPECT_TRUE(events.IsBonusLevel.Value());
    controller->Dispose();
    controller.reset();
    EXPECT_EQ(proxy.LevelController(), nullptr);

    scenes.index = 8;
    Make();
    EXPECT_FALSE(events.IsBonusLevel.Value());
}

TEST_F(LevelControllerTest, ProgressBarFollowsTheExchangedOrder) {
    // Level 3 lies in block 0, which shows Winter after the exchange; slot 1 is untouched, so
    // Asteroid still comes next.
    scenes.index = 3;
    remote.firstSetting = ESettingType::Winter;
    Make();
    events.AnnounceLevelLoaded();
    ASSERT_FALSE(hud.progressBar.empty());
    EXPECT_EQ(hud.progressBar.back().levelNum, 3);
    EXPECT_EQ(hud.progressBar.back().current, ESettingType::Winter);
    EXPECT_EQ(hud.progressBar.back().next, ESettingType::Asteroid);
}

TEST_F(LevelControllerTest, RemoteValuesArrivingLaterExchangeOnce) {
    // Level 15 opens block 3, the slot that tells the orders apart: Winter by default, Jungle
    // after one exchange, Winter again after two.
    scenes.index = 15;
    remote.ready = false;
    Make();
    events.AnnounceLevelLoaded();
    EXPECT_EQ(controller->Order().Order, kDefaultOrder);
    // The setting is filled in before ready changes, so whatever reacts to ready finds the value
    // in place.
    remote.firstSetting = ESettingType::Winter;
    remote.ready = true;
    EXPECT_EQ(controller->Order().CurrentSetting(15), ESettingType::Jungle);
    remote.ready = false;
    remote.ready = true; // a second notification must not swap the order back
    EXPECT_EQ(controller->Order().CurrentSetting(15), ESettingType::Jungle);
}

TEST_F(LevelControllerTest, RemoteFirstSettingOutsideTheOrderKeepsTheDefaultAndWarns) {
    gameplay.DefaultSettingsOrder = {ESettingType::Jungle, ESettingType::Asteroid};
    remote.firstSetting = ESettingType::Winter;
    Make();
    // Opened after Make, so the warning has to come from the level-loaded announcement and not
    // from Initialize.
    Engine::ScopedLogCapture log;
    events.AnnounceLevelLoaded();
    EXPECT_EQ(controller->Order().Order, gameplay.DefaultSettingsOrder);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Winter is not in the setting order"));
}

TEST_F(LevelControllerTest, FirstLevelWithConsentLiftsTheVeilAfterTheLoadingDelay) {
    profile.profile.HasUserConsent = true;
    Make();
    Load();
    EXPECT_EQ(consent.shown, 0);
    Wait(1.9f);
    EXPECT_EQ(veil.hides, 0);
    Wait(0.2f);
    EXPECT_EQ(veil.hides, 1);
    EXPECT_TRUE(controller->GameState());
}

// The consent window asks over the game, not over the loading screen: the veil goes at the
// delay, the window comes with it and stays until the player answers.
TEST_F(LevelControllerTest, FirstLevelWithoutConsentShowsTheGameBehindTheWindowAfterTheDelay) {
    Make();
    Load();
    Wait(1.9f);
    EXPECT_EQ(veil.hides, 0) << "the loading screen stays for its delay";
    EXPECT_EQ(consent.shown, 0) << "nothing asks over the loading screen";
    Wait(0.2f);
    EXPECT_EQ(veil.hides, 1);
    EXPECT_EQ(consent.shown, 1);
    EXPECT_FALSE(profile.profile.HasUserConsent);
    // The fake window does not store the answer, so the test writes the consent itself before
    // firing the confirmation.
    profile.profile.HasUserConsent = true;
    consent.confirm.Fire();
    // At least one, because a further Hide on confirmation is acceptable here.
    EXPECT_GE(veil.hides, 1);
}

TEST_F(LevelControllerTest, ConsentBeforeTheDelayLiftsTheVeilAtTheDelay) {
    Make();
    Load();
    profile.profile.HasUserConsent = true;
    consent.confirm.Fire();
    // An early answer does not shorten the loading delay.
    EXPECT_EQ(veil.hides, 0);
    Wait(2.1f);
    EXPECT_EQ(veil.hides, 1);
}

TEST_F(LevelControllerTest, LaterLevelsLiftTheVeilAtOnce) {
    game.firstSessionLevel = false;
    Make();
    // No timer update follows: on a later level the veil must go within the announcement itself.
    // The profile has no consent here, yet the window stays closed.
    events.AnnounceLevelLoaded();
    EXPECT_EQ(veil.hides, 1);
    EXPECT_EQ(consent.shown, 0);
}

// The interstitial is asked for when this is not the first level of the run and LevelsPlayed has
// reached firstAdsLevel: 1 against 2 is too early, 2 against 2 is enough. The first case would
// pass on its count, 5 against 2, and is held back by the run rule alone.
TEST_F(LevelControllerTest, LevelLoadInterstitialRule) {
    struct Case {
        bool firstSessionLevel;
        int levelsPlayed, firstAdsLevel;
        bool asked;
    };
    const Case cases[] = {
        {true, 5, 2, false}, // never on the first level of a run
        {false, 1, 2, false}, {false, 2, 2, true}, {false, 3, 4, false}, {false, 4, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelsPlayed);
        game.firstSessionLevel = c.firstSessionLevel;
        profile.profile.LevelsPlayed = c.levelsPlayed;
        remote.firstAdsLevel = c.firstAdsLevel;
        Make();
        // No advertising manager in this test: the request shows as the line that says so.
        Engine::ScopedLogCapture log;
        events.AnnounceLevelLoaded();
        EXPECT_EQ(log.Contains("no level-load interstitial"), c.asked);
        // All cases share one set of events, so the old controller goes before the next is made.
        controller->Dispose();
        controller.reset();
    }
}

TEST_F(LevelControllerTest, StartAndEndHandlersAndOneEndPerLevel) {
    Make();
    events.AnnounceLevelLoaded();
    events.OnLevelStarted.Fire();
    EXPECT_EQ(music.played, std::vector<EMusic>{EMusic::Gameplay});
    EXPECT_EQ(input.enabled, 1);
    // One call with false: the start releases the hero.
    EXPECT_EQ(hero.stopCalls, std::vector<bool>{false});
    // The finish and the water both report an end; the level ends once.
    events.EndLevel(true);
    events.EndLevel(false);
    EXPECT_EQ(input.disabled, 1);
    EXPECT_EQ(music.loops, std::vector<bool>{false});
}

TEST_F(LevelControllerTest, WithoutTheInterfaceTheLevelStillRuns) {
    // Opened before Make, since the line about the absent interface is logged while the controller
    // is being set up.
    Engine::ScopedLogCapture log;
    Make(false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "no veil, consent window, HUD in reach"));
    events.AnnounceLevelLoaded();
    Wait(3.f);
    events.OnLevelStarted.Fire();
    EXPECT_EQ(input.enabled, 1);
}

} // namespace
