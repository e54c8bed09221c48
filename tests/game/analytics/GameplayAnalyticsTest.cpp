// The level and advertisement events: numbering of the level list, the levels-played count
// across restarts, finish progress and time, and the parameters of the advertisement events.
#include "support/game/AnalyticsFakes.h"

#include "engine/time/Time.h"
#include "game/analytics/CustomEventsSender.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

using namespace Game;
using Analytics::EventValue;
using TestSupport::RecordedEvent;

namespace {

using ProfileController = TestSupport::FakeProfileController;

// Lets a test choose the progress that the sender reads through the proxy when a level ends.
struct FixedProgress : Core::ILevelController {
    float progress = 0.f;
    float Progress() const override { return progress; }
};

// Plays the part of the game around the two analytics classes: a test sets the profile, fires
// level events and reads what reached the recorder. The preferences live in the fixture, not in
// the component, so they last through a second StartApp.
class LevelEventsReport : public ::testing::Test {
protected:
    TestSupport::EventRecorder recorder;
    TestSupport::MemoryPreferences preferences;
    TestSupport::SwitchableReachability reachability;
    Engine::Time time;
    ProfileController profile;
    Configs::LevelsConfig levels;
    Core::LevelEvents levelEvents;
    Core::LevelControllerProxy proxy;
    FixedProgress controller;
    std::unique_ptr<Analytics::GameplayAnalytics> analytics;
    std::unique_ptr<Analytics::CustomEventsSender> sender;

    void SetUp() override {
        levels.Levels.resize(10);
        proxy.Add(controller);
        StartApp();
    }
    // The sender goes first, while the events and the proxy it was given still exist. The
    // controller is then taken out of the proxy, because it is declared after the proxy and so
    // destroyed before it.
    void TearDown() override {
        sender->Dispose();
        proxy.Remove(controller);
    }
    // A start of the game: a fresh component reading the same preferences.
    void StartApp() {
        // The old sender refers to the old analytics component, which the next assignment
        // destroys, so it has to be disposed before that. On the first call, from SetUp, there is
        // none.
        if (sender) {
            sender->Dispose();
        }
        analytics = std::make_unique<Analytics::GameplayAnalytics>();
        analytics->SetCollaborators(recorder, preferences, reachability, &time);
        sender =
            std::make_unique<Analytics::CustomEventsSender>(profile, *analytics, levelEvents, levels, proxy);
        sender->Initialize();
    }
    void Advance(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 0.1) {
            time.BeginFrame(float(std::min(0.1, left)));
        }
    }
    // Valid only after at least one event has been recorded; back() on an empty list is undefined.
    const RecordedEvent& Last() const { return recorder.events.back(); }
};

// A missing key fails the test with the event's name but returns a default value, so the remaining
// checks still run. A value of another type makes std::get throw.
template <class T> T Get(const RecordedEvent& e, const std::string& key) {
    const EventValue* value = e.Find(key);
    EXPECT_NE(value, nullptr) << e.name << " has no " << key;
    return value ? std::get<T>(*value) : T{};
}

} // namespace

TEST_F(LevelEventsReport, LevelStartNumbersThePositionInTheRepeatingList) {
    struct Case {
        int levelNumber, number, loop;
    };
    // With the fixture's ten levels, the number is (n - 1) % 10 + 1 and the loop is (n - 1) / 10 +
    // 1. Level 10 is still number 10 of loop 1, level 11 starts loop 2 at number 1, and 23 gives
    // 22 % 10 + 1 = 3 and 22 / 10 + 1 = 3.
    for (Case c : {Case{1, 1, 1}, Case{10, 10, 1}, Case{11, 1, 2}, Case{23, 3, 3}}) {
        profile.profile.LevelNumber = c.levelNumber;
        levelEvents.OnLevelStarted.Fire();
        const RecordedEvent& e = Last();
        EXPECT_EQ(e.name, "level_start");
        // Comparing whole vectors checks the order of the parameters as well as their presence.
        EXPECT_EQ(e.Keys(),
                  (std::vector<std::string>{"level_count", "level_number", "level_name", "level_loop"}));
        EXPECT_EQ(Get<int32_t>(e, "level_number"), c.number) << c.levelNumber;
        EXPECT_EQ(Get<int32_t>(e, "level_loop"), c.loop) << c.levelNumber;
        EXPECT_EQ(Get<std::string>(e, "level_name"), "Level_" + std::to_string(c.number));
    }
}

TEST_F(LevelEventsReport, LevelsPlayedCountContinuesAcrossRestartsAndStartsAgainAfterReinstall) {
    levelEvents.OnLevelStarted.Fire();
    levelEvents.OnLevelStarted.Fire();
    EXPECT_EQ(Get<int32_t>(Last(), "level_count"), 2);
    // The count is kept under this exact key, and a later start reads it from there. Renaming the
    // key would make the count of existing players begin again at 1.
    EXPECT_EQ(preferences.values.at("gamesPlayedSaveName"), 2);

    StartApp(); // the game is started again
    levelEvents.OnLevelStarted.Fire();
    EXPECT_EQ(Get<int32_t>(Last(), "level_count"), 3);

    // Cleared before StartApp, so the new component finds no stored count and the next level is
    // number 1 again.
    preferences.values.clear(); // reinstalled: the preferences are gone
    StartApp();
    levelEvents.OnLevelStarted.Fire();
    EXPECT_EQ(Get<int32_t>(Last(), "level_count"), 1);
}

TEST_F(LevelEventsReport, FinishRepeatsTheStartAndReportsProgressAndTruncatedGameTime) {
    // Level 23 of ten is position 3 in loop 3, the values that the finish event must repeat below.
    profile.profile.LevelNumber = 23;
    levelEvents.OnLevelStarted.Fire();
    Advance(4.0);
    time.SetTimeScale(0.f); // an advertisement: game time stands still
    Advance(30.0);
    time.SetTimeScale(0.5f); // overclocking: game time runs at half speed
    Advance(3.8);            // 1.9 s of game time: 5.9 in all
    controller.progress = 0.3f;
    levelEvents.OnLevelEnded.Fire(false);
    const RecordedEvent& e = Last();
    EXPECT_EQ(e.name, "level_finish");
    EXPECT_EQ(e.Keys(), (std::vector<std::string>{"level_count", "result", "time", "progress", "level_number",
                                                  "level_name", "level_loop"}));
    EXPECT_EQ(Get<std::string>(e, "result"), "lose");
    // 4.0 at full speed, 0 while paused and 3.8 * 0.5 = 1.9 make 5.9 seconds, which is cut to 5;
    // rounding would give 6. The total stays clear of a whole second, so small float errors in the
    // summed frames cannot change the result.
    EXPECT_EQ(Get<int32_t>(e, "time"), 5);
    EXPECT_EQ(Get<int32_t>(e, "progress"), 30);
    EXPECT_EQ(Get<int32_t>(e, "level_number"), 3);
    EXPECT_EQ(Get<int32_t>(e, "level_loop"), 3);
    EXPECT_EQ(Get<std::string>(e, "level_name"), "Level_3");

    // No new level has started, yet a second end is still reported with its own result. The
    // controller still says 0.3.
    levelEvents.OnLevelEnded.Fire(true);
    EXPECT_EQ(Get<std::string>(Last(), "result"), "win");
    EXPECT_EQ(Get<int32_t>(Last(), "progress"), 100); // whatever the controller says
}

TEST(FinishProgress, RoundsToNearestWithHalvesToEvenWithinRange) {
    struct Case {
        bool win;
        float progress;
        int expected;
    };
    // 0.125 and 0.375 are exact in binary, so they give true ties: 12.5 goes down to 12 and 37.5
    // up to 38, the even neighbour each time. 99.4 stays at 99, values outside 0 to 1 are clamped
    // to 0 or 100, and a win is 100 whatever the progress.
    const Case cases[] = {
        {false, 0.3f, 30}, {false, 0.125f, 12}, {false, 0.375f, 38}, {false, 0.005f, 0}, {false, 0.994f, 99},
        {false, 0.f, 0},   {false, 1.2f, 100},  {false, -0.1f, 0},   {true, 0.1f, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Analytics::CustomEventsSender::FinishProgress(c.win, c.progress), c.expected) << c.progress;
    }
}

TEST_F(LevelEventsReport, AdvertisementEventsCarryOptionalFieldsOnlyWhenGiven) {
    reachability.reachable = false;
    // The -1 and the empty texts mean "not given", and their parameters are left out altogether.
    // level_random has no such value, so it is sent even when false, and as the text "False",
    // while connection is a real bool taken from the reachability.
    analytics->InterShowing("video_ads_started", "level_load", "failed_load", -1, "", -1, "", false, "");
    EXPECT_EQ(Last().name, "video_ads_started");
    EXPECT_EQ(Last().Keys(),
              (std::vector<std::string>{"ad_type", "placement", "result", "connection", "level_random"}));
    EXPECT_EQ(Get<std::string>(Last(), "ad_type"), "interstitial");
    EXPECT_EQ(Get<bool>(Last(), "connection"), false);
    EXPECT_EQ(Get<std::string>(Last(), "level_random"), "False");

    reachability.reachable = true;
    // Level number 0 counts as given and must be sent, so a test for "greater than zero" would be
    // wrong here.
    analytics->AdsShowing("video_ads_watch", "skip_level", "watched", 0, "level_0", 23, "hard", true, "Boss");
    EXPECT_EQ(Last().Keys(), (std::vector<std::string>{"ad_type", "placement", "result", "connection",
                                                       "level_number", "level_name", "level_count",
                                                       "level_diff", "level_random", "level_type"}));
    EXPECT_EQ(Get<std::string>(Last(), "ad_type"), "rewarded");
    EXPECT_EQ(Get<std::string>(Last(), "placement"), "skip_level");
    EXPECT_EQ(Get<bool>(Last(), "connection"), true);
    EXPECT_EQ(Get<int32_t>(Last(), "level_number"), 0);
    EXPECT_EQ(Get<std::string>(Last(), "level_random"), "True");
}

TEST(GameplayAnalyticsInstance, IsTheComponentMadeLastAndABareOneBeforeAny) {
    TestSupport::EventRecorder recorder;
    TestSupport::MemoryPreferences preferences;
    TestSupport::SwitchableReachability reachability;
    {
        // The inner block ends this component's life, so that the code after it can check that
        // Instance does not go on returning a destroyed object.
        Analytics::GameplayAnalytics component;
        // The clock may be null here, because sending a level start does not need it.
        component.SetCollaborators(recorder, preferences, reachability, nullptr);
        EXPECT_EQ(&Analytics::GameplayAnalytics::Instance(), &component);
        Analytics::GameplayAnalytics::Instance().SendLevelStartEvent(1, 1, "Level_1");
        EXPECT_EQ(recorder.events.size(), 1u);
    }
    // Read with no component: a bare instance that logs instead of sending.
    Analytics::GameplayAnalytics& bare = Analytics::GameplayAnalytics::Instance();
    // The bare instance has no recorder to send to, so the call must pass without effect and the
    // count below stays at 1.
    bare.SendLevelStartEvent(1, 1, "Level_1");
    // Repeated reads return the same bare object rather than making a new one each time.
    EXPECT_EQ(&Analytics::GameplayAnalytics::Instance(), &bare);
    EXPECT_EQ(recorder.events.size(), 1u);
}
