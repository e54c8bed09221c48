// A player's road through the real game, headless, played by the bot through taps and drags:
// first level paid and left, progress kept across a quit, a loss restarting the same level,
// 25 levels with a ledger that adds up and the creatures the first cycle shows (with and without
// upgrades), and the level and advertisement events of five levels.
#include "GameRun.h"

#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using E2e::Device;

namespace {

Game::Profiles::GameProfile& Profile(Game::App::GameApplication& app) {
    return app.ApplicationScope().Resolve<Game::Profiles::IGameProfileController>().GetGameProfile();
}

// Steps until the level has loaded that many times (counting from when this is first called).
bool StepUntilLoads(Game::App::GameApplication& app, int& loads, int target, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && loads < target; ++i) {
        if (!app.Step()) {
            return false;
        }
    }
    return loads >= target;
}

// The shipped ramp as a decent player meets it in the first cycle: each creature grown into by
// the given level, the mean creature after level 5 at least 3, and a bonus level's hero reported
// as the last creature (though not as one grown into).
void ExpectTheChainShown(const Engine::Json& report, const std::string& who,
                         const std::vector<std::pair<int, int>>& creatureByLevel) {
    const Engine::Json& totals = report["totals"];
    ASSERT_EQ(report["creatureCount"], 10) << who;
    const Engine::Json& first = totals["creatureFirstReachedAtLevel"];
    ASSERT_EQ(first.size(), 10u) << who << ": " << totals.dump();
    for (auto [creature, byLevel] : creatureByLevel) {
        const Engine::Json& level = first[size_t(creature)];
        EXPECT_TRUE(level.is_number() && level.get<int>() <= byLevel)
            << who << ": creature " << creature << " first grown into at " << level.dump()
            << ", wanted by level " << byLevel;
    }
    int grown = 0, levels = 0;
    for (const Engine::Json& l : totals["perLevel"]) {
        if (l["type"] == "Bonus") {
            EXPECT_EQ(l["creatureReached"], 9) << who << ", level " << l["level"];
        } else if (l["level"].get<int>() > 5) {
            grown += l["creatureReached"].get<int>();
            ++levels;
        }
    }
    ASSERT_GT(levels, 0) << who;
    EXPECT_GE(double(grown) / double(levels), 3.0) << who << ": the mean creature after level 5";
}

} // namespace

TEST(GameFlow, ANewPlayerPlaysTheFirstLevelIsPaidGoesOnAndResumesAfterAQuit) {
    Device device("first-level");
    ASSERT_EQ(device.Play({"--autoplay", "--levels", "1", "--seed", "3"}), 0);
    const Engine::Json report = device.Report();
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump(2);
    const Engine::Json& level = report["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "won") << report.dump(2);
    EXPECT_GT(level["coinsAfter"].get<int64_t>(), level["coinsBefore"].get<int64_t>()) << "the win pays";
    EXPECT_EQ(report["totals"]["coinsAtStart"], 0) << "a new player has no coins";
    EXPECT_TRUE(report["totals"]["ledgerAddsUp"].get<bool>());
    const int64_t coins = report["totals"]["coinsAtEnd"];

    // The next start on the same device: the same coins, the next level, on the main menu.
    auto app = device.Open({"--frames", "100000"});
    int loads = 0;
    ASSERT_TRUE(app->Step());
    Engine::Subscription s =
        app->ApplicationScope().Resolve<Game::Core::LevelEvents>().OnLevelLoaded.Subscribe([&] { ++loads; });
    ASSERT_TRUE(StepUntilLoads(*app, loads, 1));
    EXPECT_EQ(Profile(*app).Coins.Value(), coins);
    EXPECT_EQ(Profile(*app).LevelNumber, 2);
}

TEST(GameFlow, ALossRestartsTheSameLevel) {
    Device device("loss");
    auto app = device.Open({"--autoplay", "--frames", "100000", "--seed", "5"});
    ASSERT_TRUE(app->Step());
    auto& events = app->ApplicationScope().Resolve<Game::Core::LevelEvents>();
    int loads = 0, starts = 0;
    std::vector<bool> ends;
    Engine::SubscriptionBag bag;
    bag += events.OnLevelLoaded.Subscribe([&] { ++loads; });
    bag += events.OnLevelStarted.Subscribe([&] { ++starts; });
    bag += events.OnLevelEnded.Subscribe([&](bool won) { ends.push_back(won); });
    for (int i = 0; i < 20000 && starts == 0; ++i) {
        ASSERT_TRUE(app->Step());
    }
    ASSERT_EQ(starts, 1) << "the bot never started the level";
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(app->Step());
    }
    const int level = Profile(*app).LevelNumber;
    const int64_t coins = Profile(*app).Coins.Value();
    // What the water or a deadly trap does to a hero that falls.
    events.EndLevel(false);
    ASSERT_TRUE(StepUntilLoads(*app, loads, 2)) << "the fail screen's restart never reloaded the level";
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(Profile(*app).LevelNumber, level) << "a loss plays the same level again";
    EXPECT_EQ(Profile(*app).Coins.Value(), coins) << "a loss pays nothing";
}

TEST(GameFlow, AWonLevelPaysOnTheWinScreenAndTheBotGoesOnToTheNextLevel) {
    Device device("win-screen");
    int64_t coinsAtTheEnd = 0;
    {
        auto app = device.Open({"--autoplay", "--frames", "100000", "--seed", "4"});
        ASSERT_TRUE(app->Step());
        auto& events = app->ApplicationScope().Resolve<Game::Core::LevelEvents>();
        int loads = 0, starts = 0;
        Engine::SubscriptionBag bag;
        bag += events.OnLevelLoaded.Subscribe([&] { ++loads; });
        bag += events.OnLevelStarted.Subscribe([&] { ++starts; });
        for (int i = 0; i < 20000 && starts == 0; ++i) {
            ASSERT_TRUE(app->Step());
        }
        ASSERT_EQ(starts, 1) << "the bot never tapped the main menu";
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(app->Step());
        }
        const int64_t coins = Profile(*app).Coins.Value();
        // What the finish line does when the hero crosses it.
        events.EndLevel(true);
        ASSERT_TRUE(StepUntilLoads(*app, loads, 2)) << "the win screen's continue never led on";
        EXPECT_EQ(Profile(*app).LevelNumber, 2);
        EXPECT_GT(Profile(*app).Coins.Value(), coins) << "continuing pays the reward";
        coinsAtTheEnd = Profile(*app).Coins.Value();
    }
    const Engine::Json report = device.Report();
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump(2);
    EXPECT_EQ(report["levels"][0]["result"], "won");
    EXPECT_EQ(report["levels"][0]["coinsAfter"], coinsAtTheEnd);
    EXPECT_EQ(report["totals"]["coinsAtEnd"], coinsAtTheEnd);
    EXPECT_TRUE(report["totals"]["ledgerAddsUp"].get<bool>()) << report.dump(2);
    ASSERT_FALSE(report["ledger"].empty());
    EXPECT_EQ(report["ledger"][0]["kind"], "reward");
}

TEST(GameFlow, TwentyFiveLevelsInARowWithALedgerThatAddsUp) {
    Device device("25-levels");
    ASSERT_EQ(device.Play({"--autoplay", "--levels", "25", "--seed", "1"}), 0);
    const Engine::Json report = device.Report();
    ASSERT_EQ(report["levels"].size(), 25u);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump(2);
    EXPECT_GE(report["totals"]["won"].get<int>(), 20) << report.dump(2);
    EXPECT_TRUE(report["totals"]["ledgerAddsUp"].get<bool>()) << report.dump(2);
    // Every won level paid; a lost one paid nothing and is played again.
    for (size_t i = 0; i < report["levels"].size(); ++i) {
        const Engine::Json& l = report["levels"][i];
        if (l["result"] == "won") {
            EXPECT_GT(l["coinsAfter"].get<int64_t>(), l["coinsBefore"].get<int64_t>()) << "level " << i + 1;
        } else if (i + 1 < report["levels"].size()) {
            EXPECT_EQ(report["levels"][i + 1]["level"], l["level"]) << "level " << i + 1;
        }
    }
    // A player who never buys anything grows three creatures in the first level and into the
    // eighth, the Anchilosauro, within the cycle.
    ExpectTheChainShown(report, "never buying", {{3, 1}, {7, 25}});
}

// With upgrades the bot grows into the last creature, the Tyrannomon, in the first cycle.
TEST(GameFlow, BuyingUpgradesTheFirstCycleShowsTheWholeChain) {
    Device device("ramp-upgrades");
    ASSERT_EQ(device.Play({"--autoplay", "--autoplay-upgrades", "--levels", "25", "--seed", "1"}), 0);
    ExpectTheChainShown(device.Report(), "buying upgrades", {{3, 1}, {7, 25}, {9, 25}});
}

TEST(GameFlow, FiveLevelsWriteTheLevelAndAdvertisementEvents) {
    Device device("events");
    ASSERT_EQ(device.Play({"--autoplay", "--levels", "5", "--seed", "2", "--ads", "fill=1,delay=0.5"}), 0);
    const auto events = device.Events();
    std::map<std::string, int> count;
    int levelLoadsBeforeFirstInterstitial = 0;
    bool interstitialSeen = false;
    for (const auto& e : events) {
        const std::string name = e["name"];
        ++count[name];
        const Engine::Json& p = e["parameters"];
        if (name == "level_start") {
            EXPECT_TRUE(p.contains("level_count") && p.contains("level_number") && p.contains("level_name") &&
                        p.contains("level_loop"))
                << p.dump();
            if (!interstitialSeen) {
                ++levelLoadsBeforeFirstInterstitial;
            }
        }
        if (name == "level_finish") {
            EXPECT_TRUE(p.contains("result") && p.contains("time") && p.contains("progress")) << p.dump();
        }
        if (name == "video_ads_available" && p.value("ad_type", "") == "interstitial") {
            EXPECT_EQ(p["placement"], "level_load");
            EXPECT_TRUE(p.contains("connection") && p.contains("level_random")) << p.dump();
            interstitialSeen = true;
        }
    }
    EXPECT_EQ(count["level_start"], 5);
    EXPECT_EQ(count["level_finish"], 5);
    ASSERT_TRUE(interstitialSeen) << "no interstitial was offered in five levels";
    // A new player's first interstitial comes when the level after the second next-level step
    // loads: two levels started before it.
    EXPECT_EQ(levelLoadsBeforeFirstInterstitial, 2);
    EXPECT_GE(count["video_ads_started"], 1);
    EXPECT_GE(count["video_ads_watch"], 1) << "the shown interstitial ran to its close";
}

TEST(GameFlow, TheSameSeedPlaysTheSameRun) {
    auto played = [](const char* name) {
        Device device(name);
        EXPECT_EQ(device.Play({"--autoplay", "--autoplay-upgrades", "--levels", "2", "--seed", "9"}), 0);
        Engine::Json report = device.Report();
        // Wall-clock figures differ from run to run; everything the game decided must not.
        for (auto& level : report["levels"]) {
            level.erase("slowestFrameMs");
            level.erase("memoryKb");
        }
        return std::make_pair(report["levels"], report["ledger"]);
    };
    const auto first = played("seed-a");
    const auto second = played("seed-b");
    ASSERT_EQ(first.first.size(), 2u);
    EXPECT_EQ(first, second);
}
