// The run report: the coin ledger check catches every way the numbers can disagree, and the
// file is written whole with the fields a reader relies on.
#include "game/autoplay/RunReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

using Game::Autoplay::LevelRecord;
using Game::Autoplay::RunReport;

namespace {

// A run in which the levels and the ledger tell the same story twice: 100 coins, a reward of 50
// makes 150, a purchase of 30 leaves 120. Each level starts with what the last one left, and the
// end figure equals the last balance. The tests spoil or extend a copy, so a number changed here
// must be changed in its counterparts too, or the ledger no longer adds up.
RunReport TwoLevels() {
    RunReport r;
    r.Seed = 7;
    r.CoinsAtStart = 100;
    LevelRecord one;
    one.Attempt = 1;
    one.LevelNumber = 1;
    one.Won = true;
    one.CoinsBefore = 100;
    one.CoinsAfter = 150;
    LevelRecord two = one;
    two.Attempt = 2;
    two.LevelNumber = 2;
    two.Won = false;
    two.CoinsBefore = 150;
    two.CoinsAfter = 120;
    r.Levels = {one, two};
    // The amount is signed and the balance is the one after the entry: 100 + 50 = 150, then 150 -
    // 30 = 120.
    r.Ledger = {{1, 50, 150}, {2, -30, 120}};
    r.CoinsAtEnd = 120;
    return r;
}

} // namespace

TEST(RunReport, TheLedgerAddsUpOnlyWhenEveryFigureAgrees) {
    EXPECT_TRUE(TwoLevels().LedgerAddsUp());
    // The sign sorts the entries into the two sums, and purchases come back as a positive figure:
    // -30 counts as 30.
    EXPECT_EQ(TwoLevels().Rewards(), 50);
    EXPECT_EQ(TwoLevels().Purchases(), 30);

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not compile here.
        void (*spoil)(RunReport&);
    };
    // Each case breaks one link of the chain and leaves the other figures alone, mostly by a
    // single coin, so a check with any tolerance would fail. With the first entry erased, what is
    // left is -30 with a balance of 120, which needs 150 coins before it while the run started
    // with 100.
    const Case cases[] = {
        {"coins at the end differ", [](RunReport& r) { r.CoinsAtEnd = 121; }},
        {"a balance does not follow from the entry before", [](RunReport& r) { r.Ledger[1].Balance = 119; }},
        {"a level starts with other coins than the last one left",
         [](RunReport& r) { r.Levels[1].CoinsBefore = 149; }},
        {"a payment is missing from the ledger", [](RunReport& r) { r.Ledger.erase(r.Ledger.begin()); }},
    };
    for (const auto& c : cases) {
        // A fresh run for each case, so that one spoiled figure can't hide whether the next one is
        // noticed.
        RunReport r = TwoLevels();
        c.spoil(r);
        EXPECT_FALSE(r.LedgerAddsUp()) << c.name;
    }
}

TEST(RunReport, WritesEveryLevelAndTheTotals) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "run-report";
    // The folder has to exist before the write: a missing one makes Write fail, as a later test
    // shows.
    std::filesystem::create_directories(dir);
    const auto file = dir / "r.json";
    std::string error;
    RunReport r = TwoLevels();
    r.Levels[0].LevelType = "Boss";
    r.Levels[0].EvolutionReached = 3;
    // A zero that was set must come out as 0.0 and not as null. The second level was copied before
    // these fields were filled, so its lateral figures and creature stay unset and are expected as
    // null.
    r.Levels[0].HeroLateralAtStart = 0.0;
    r.Levels[0].HeroLateralMin = -1.5;
    r.Levels[0].HeroLateralMax = 2.25;
    ASSERT_TRUE(r.Write(file, error)) << error;
    // No temporary file may be left beside the report once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    std::ifstream in(file);
    const Engine::Json j = Engine::Json::parse(in);
    ASSERT_EQ(j["levels"].size(), 2u);
    EXPECT_EQ(j["levels"][0]["result"], "won");
    EXPECT_EQ(j["levels"][0]["type"], "Boss");
    EXPECT_EQ(j["levels"][0]["evolution"], 3);
    EXPECT_EQ(j["levels"][1]["result"], "lost");
    EXPECT_TRUE(j["levels"][1]["evolution"].is_null());
    EXPECT_EQ(j["levels"][0]["heroLateral"]["atStart"], 0.0);
    EXPECT_EQ(j["levels"][0]["heroLateral"]["min"], -1.5);
    EXPECT_EQ(j["levels"][0]["heroLateral"]["max"], 2.25);
    EXPECT_TRUE(j["levels"][1]["heroLateral"].is_null());
    EXPECT_EQ(j["levels"][1]["coinsBefore"], 150);
    // In the file the sign moves into the kind: the entry of -30 is written as a purchase with the
    // amount 30.
    EXPECT_EQ(j["ledger"][1]["kind"], "purchase");
    EXPECT_EQ(j["ledger"][1]["amount"], 30);
    EXPECT_EQ(j["totals"]["won"], 1);
    EXPECT_EQ(j["totals"]["lost"], 1);
    EXPECT_EQ(j["totals"]["ledgerAddsUp"], true);
    EXPECT_EQ(j["seed"], 7);
    // Closed before the folder is removed, since Windows does not delete a file that is still
    // open.
    in.close();
    std::filesystem::remove_all(dir);
}

// Per level number: the attempts it took and the furthest creature over all of them; bonus
// levels (the last creature from the start, no growing) stay out of the mean.
TEST(RunReport, TotalsCountAttemptsAndCreaturesPerLevel) {
    RunReport r;
    const auto level = [](int number, const char* type, bool won, int evolution) {
        LevelRecord l;
        l.LevelNumber = number;
        l.LevelType = type;
        l.Won = won;
        l.EvolutionReached = evolution;
        return l;
    };
    // Level 2 reaches creatures 3, 1 and 2 in its three attempts. The best is neither the last
    // attempt nor the winning one, so a total that looks only at those would give 2 instead of 3.
    r.Levels = {level(1, "Default", true, 2), level(2, "Walls", false, 3), level(2, "Walls", false, 1),
                level(2, "Walls", true, 2), level(3, "Bonus", true, 9)};
    const Engine::Json totals = r.ToJson()["totals"];
    EXPECT_EQ(totals["levelNumbers"], 3);
    // Levels 1 and 3 were won at the first go. The bonus level counts here, although it stays out
    // of the mean.
    EXPECT_EQ(totals["firstAttemptsWon"], 2);
    EXPECT_EQ(totals["mostAttempts"], 3);
    EXPECT_DOUBLE_EQ(totals["meanCreatureReached"].get<double>(), 2.5)
        << "(2 + 3) / 2, the bonus level left out";
    ASSERT_EQ(totals["perLevel"].size(), 3u);
    EXPECT_EQ(totals["perLevel"][1]["level"], 2);
    EXPECT_EQ(totals["perLevel"][1]["attempts"], 3);
    EXPECT_EQ(totals["perLevel"][1]["retries"], 2);
    EXPECT_EQ(totals["perLevel"][1]["firstAttemptWon"], false);
    EXPECT_EQ(totals["perLevel"][1]["creatureReached"], 3);
    EXPECT_EQ(totals["perLevel"][2]["type"], "Bonus");
    EXPECT_EQ(totals["perLevel"][2]["creatureReached"], 9) << "the bonus hero is the last creature";
    // The index is the creature and the value the level: level 1 reached creature 2 and so fills
    // 0, 1 and 2, level 2 adds creature 3. Had the bonus level counted, the list would run on to
    // creature 9.
    EXPECT_EQ(totals["creatureFirstReachedAtLevel"], Engine::Json::parse("[1, 1, 1, 2]"))
        << "the bonus level's last creature was not grown into";
}

// The first level whose hero grew into each creature: retries and replays of the cycle count at
// the level number they were played at, bonus levels never, and creatures never grown into stay
// unset as far as the chain goes.
TEST(RunReport, FirstLevelGrownIntoEachCreature) {
    struct Played {
        int level;
        const char* type;
        int creature;
    };
    struct Case {
        const char* what;
        std::vector<Played> played;
        int creatureCount;
        std::vector<std::optional<int>> expected;
    };
    // Reaching a creature also counts for those before it. In the growing case level 1 fills 0 and
    // 1, level 2 fills 2 and 3, level 3 only gets to 2 and adds nothing, and level 4 fills 4. A
    // count of 0 means the chain's length is unknown, and the list then ends at the furthest
    // creature grown into.
    const std::vector<Case> cases = {
        {"nothing played, chain known", {}, 3, {std::nullopt, std::nullopt, std::nullopt}},
        {"nothing played, chain unknown", {}, 0, {}},
        {"the egg only", {{1, "Default", 0}}, 3, {1, std::nullopt, std::nullopt}},
        {"growing level by level",
         {{1, "Default", 1}, {2, "Walls", 3}, {3, "Default", 2}, {4, "BossFight", 4}},
         5,
         {1, 1, 2, 2, 4}},
        {"a bonus hero is not grown into",
         {{1, "Default", 1}, {2, "Bonus", 4}},
         5,
         {1, 1, std::nullopt, std::nullopt, std::nullopt}},
        {"a retry of the same level number",
         {{1, "Default", 1}, {2, "Default", 1}, {2, "Default", 3}},
         4,
         {1, 1, 2, 2}},
        {"chain unknown: as far as the furthest", {{1, "Default", 2}, {2, "Bonus", 6}}, 0, {1, 1, 1}},
        {"the second pass of the cycle", {{1, "Default", 1}, {26, "Default", 2}}, 3, {1, 1, 26}},
    };
    for (const Case& c : cases) {
        RunReport r;
        for (const Played& p : c.played) {
            LevelRecord l;
            l.LevelNumber = p.level;
            l.LevelType = p.type;
            l.Won = true;
            l.EvolutionReached = p.creature;
            r.Levels.push_back(l);
        }
        // The same expectation is held against the function and against the report, which takes
        // the chain's length from CreatureCount. In the JSON only the length and the unset places
        // are compared.
        EXPECT_EQ(Game::Autoplay::FirstLevelsGrownInto(r.Tallies(), c.creatureCount), c.expected) << c.what;
        r.CreatureCount = c.creatureCount;
        const Engine::Json json = r.ToJson()["totals"]["creatureFirstReachedAtLevel"];
        ASSERT_EQ(json.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(json[i].is_null(), !c.expected[i].has_value()) << c.what << ", creature " << i;
        }
    }
}

// The folder is deliberately not created. Write has to report the failure through its return value
// and put the full path into the error text.
TEST(RunReport, AFileThatCannotBeWrittenIsNamedInTheError) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "no-such-folder" / "r.json";
    std::string error;
    EXPECT_FALSE(TwoLevels().Write(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(RunReport, AWonLevelOwesTheBaseTimesTheMultiplierPlusTheBonus) {
    struct Case {
        const char* name;
        std::optional<bool> won;
        std::optional<float> multiplier;
        int64_t bonus;
        std::optional<int64_t> reward;
    };
    // Only the base is multiplied, and the bonus is added afterwards: 100 x 2.5 + 25 = 275. A
    // fraction is dropped, so 123.4 pays 123. Without a win or a multiplier the reward is unset,
    // which is not the same as 0.
    const Case cases[] = {
        {"simple finish", true, 1.f, 0, 100},
        {"walls at 2.5 with diamonds", true, 2.5f, 25, 275},
        {"the product is truncated as the win screen does", true, 1.234f, 0, 123},
        {"a lost level owes nothing", false, 3.f, 25, std::nullopt},
        {"a level that did not end owes nothing", std::nullopt, 3.f, 0, std::nullopt},
        {"no score read", true, std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        LevelRecord level;
        level.Won = c.won;
        level.ScoreMultiplier = c.multiplier;
        level.BaseReward = 100;
        level.BonusMoney = c.bonus;
        EXPECT_EQ(level.Reward(), c.reward) << c.name;
    }
    // The first level is the won one: 25 x 2 + 0 = 50. The second was lost, so its reward is
    // written as null.
    RunReport r = TwoLevels();
    r.Levels[0].ScoreMultiplier = 2.f;
    r.Levels[0].BaseReward = 25;
    r.Levels[0].BonusMoney = 0;
    const Engine::Json j = r.ToJson();
    EXPECT_EQ(j["levels"][0]["multiplier"], 2.f);
    EXPECT_EQ(j["levels"][0]["baseReward"], 25);
    EXPECT_EQ(j["levels"][0]["reward"], 50);
    EXPECT_TRUE(j["levels"][1]["reward"].is_null());
}
