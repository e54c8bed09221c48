// The report's JSON and its ledger check; the memory figures come from /proc on Linux.
#include "game/autoplay/RunReport.h"

#include "engine/core/Format.h"
#include "game/score/MultiplierLabel.h"
#include "game/ui/results/UiWinController.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace Game::Autoplay {

// Sorts entries by sign alone, whatever their source: amounts +50, -30 and +20 give 70 here and 30
// in Purchases, and a zero amount adds to neither.
int64_t RunReport::Rewards() const {
    int64_t sum = 0;
    for (const auto& e : Ledger) {
        sum += e.Amount > 0 ? e.Amount : 0;
    }
    return sum;
}

int64_t RunReport::Purchases() const {
    int64_t sum = 0;
    for (const auto& e : Ledger) {
        sum += e.Amount < 0 ? -e.Amount : 0;
    }
    return sum;
}

// Replays the ledger from CoinsAtStart and stops at the first entry whose stored balance differs.
// Starting at 100, entries of +50 (balance 150) and -30 (balance 120) pass only if CoinsAtEnd is
// 120. RunRecorder::Finish fills CoinsAtEnd, so the answer means something only after it.
bool RunReport::LedgerAddsUp() const {
    int64_t balance = CoinsAtStart;
    for (const auto& e : Ledger) {
        balance += e.Amount;
        if (balance != e.Balance) {
            return false;
        }
    }
    if (balance != CoinsAtEnd || CoinsAtEnd != CoinsAtStart + Rewards() - Purchases()) {
        return false;
    }
    // Starts at 1 because each level is compared with the one before it; with no level or a single
    // one there is nothing to compare.
    for (size_t i = 1; i < Levels.size(); ++i) {
        if (Levels[i].CoinsBefore != Levels[i - 1].CoinsAfter) {
            return false;
        }
    }
    return true;
}

// Counts the gains RunRecorder::CoinSource labelled "box", which it does when a gain equals a box
// prize still waiting to land. The sum is part of Rewards, not an addition to it.
int64_t RunReport::BoxCoins() const {
    int64_t sum = 0;
    for (const auto& e : Ledger) {
        sum += e.Source == "box" && e.Amount > 0 ? e.Amount : 0;
    }
    return sum;
}

// An unset result equals neither true nor false, so an unfinished level is counted by neither Won
// nor Lost and the two may sum to less than the number of levels.
int RunReport::Won() const {
    int n = 0;
    for (const auto& l : Levels) {
        n += l.Won == true ? 1 : 0;
    }
    return n;
}

int RunReport::Lost() const {
    int n = 0;
    for (const auto& l : Levels) {
        // Writing !l.Won here would test for an unset result, not for a loss.
        n += l.Won == false ? 1 : 0;
    }
    return n;
}

std::optional<int64_t> LevelRecord::Reward() const {
    // The multiplier and base stay unset when the score probe gave no answer at the level's end;
    // the reward is then unknown, which is different from a reward of 0.
    if (Won != true || !ScoreMultiplier || !BaseReward) {
        return std::nullopt;
    }
    // As the win screen pays it: the product truncated, the bonus unscaled.
    return Ui::UiWinController::ComputeReward(int(BonusMoney.value_or(0)), *ScoreMultiplier,
                                              int(*BaseReward));
}

// Folds the attempts into one tally per level number, kept in order of first play. The type and
// FirstAttemptWon come from the first record alone: level 3 lost and then won gives two attempts
// with FirstAttemptWon false.
std::vector<LevelTally> RunReport::Tallies() const {
    std::vector<LevelTally> tallies;
    for (const auto& l : Levels) {
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [&](const LevelTally& t) { return t.LevelNumber == l.LevelNumber; });
        if (it == tallies.end()) {
            LevelTally tally;
            tally.LevelNumber = l.LevelNumber;
            tally.LevelType = l.LevelType;
            tally.FirstAttemptWon = l.Won.value_or(false);
            tallies.push_back(tally);
            // push_back may move the vector's storage, which would leave the old iterator
            // dangling, so it is taken again.
            it = tallies.end() - 1;
        }
        ++it->Attempts;
        if (l.EvolutionReached) {
            it->CreatureReached =
                std::max(it->CreatureReached.value_or(*l.EvolutionReached), *l.EvolutionReached);
        }
    }
    return tallies;
}

std::vector<std::optional<int>> FirstLevelsGrownInto(const std::vector<LevelTally>& tallies,
                                                     int creatureCount) {
    // Starting at -1 makes furthest + 1 come to 0 when no level counts, so the size below then
    // rests on creatureCount alone.
    int furthest = -1;
    for (const LevelTally& t : tallies) {
        if (t.CreatureReached && t.LevelType != "Bonus") {
            furthest = std::max(furthest, *t.CreatureReached);
        }
    }
    // The larger size wins, so a creature beyond the configured count still gets a slot: count 0
    // with furthest creature 2 gives three slots, count 5 gives five.
    std::vector<std::optional<int>> first(size_t(std::max(creatureCount, furthest + 1)));
    for (const LevelTally& t : tallies) {
        if (!t.CreatureReached || t.LevelType == "Bonus") {
            continue;
        }
        // Reaching a creature means having grown through all those before it. Level 3 reaching
        // creature 1 and level 4 reaching creature 2 give 3, 3, 4.
        for (int c = 0; c <= *t.CreatureReached && c < int(first.size()); ++c) {
            // Tallies come in order of play, which need not be order of number, so the lowest
            // level number is kept rather than the first one seen.
            if (!first[size_t(c)] || t.LevelNumber < *first[size_t(c)]) {
                first[size_t(c)] = t.LevelNumber;
            }
        }
    }
    return first;
}

Engine::Json RunReport::ToJson() const {
    Engine::Json levels = Engine::Json::array();
    for (const auto& l : Levels) {
        Engine::Json j;
        j["attempt"] = l.Attempt;
        j["level"] = l.LevelNumber;
        j["type"] = l.LevelType;
        j["setting"] = l.Setting;
        // The unset case must be tested first, since the result can be dereferenced only when it
        // holds a value.
        j["result"] = !l.Won ? "unfinished" : *l.Won ? "won" : "lost";
        j["time"] = l.Seconds;
        j["coinsBefore"] = l.CoinsBefore;
        j["coinsAfter"] = l.CoinsAfter;
        j["evolution"] = l.EvolutionReached ? Engine::Json(*l.EvolutionReached) : Engine::Json(nullptr);
        if (l.HeroLateralAtStart && l.HeroLateralMin && l.HeroLateralMax) {
            j["heroLateral"] = {
                {"atStart", *l.HeroLateralAtStart}, {"min", *l.HeroLateralMin}, {"max", *l.HeroLateralMax}};
        } else {
            j["heroLateral"] = nullptr;
        }
        // The float as configured (1.2, not 1.2000000476837158).
        j["multiplier"] = l.ScoreMultiplier
                              ? Engine::Json(std::stod(Score::FormatDecimal(*l.ScoreMultiplier)))
                              : Engine::Json(nullptr);
        j["baseReward"] = l.BaseReward ? Engine::Json(*l.BaseReward) : Engine::Json(nullptr);
        j["bonus"] = l.BonusMoney ? Engine::Json(*l.BonusMoney) : Engine::Json(nullptr);
        const std::optional<int64_t> reward = l.Reward();
        j["reward"] = reward ? Engine::Json(*reward) : Engine::Json(nullptr);
        j["frames"] = l.Frames;
        j["slowestFrameMs"] = l.SlowestFrameMs;
        j["memoryKb"] = l.MemoryKb;
        // From here on, missing data leaves the key out, where the fields above write null; a
        // reader has to check that atStart, newCreature, boxes, the enemy counts and boss are
        // there.
        if (l.AtStart) {
            const ProgressRecord& p = *l.AtStart;
            j["atStart"] = {
                {"damageLevel", p.DamageLevel},
                {"evolutionLevel", p.EvolutionLevel},
                {"skinLevel", p.SkinLevel},
                {"percentToNextSkin", p.PercentToNextSkin},
                {"damageBoxBonus", p.DamageBoxBonus},
                {"evolutionBoxBonus", p.EvolutionBoxBonus},
                {"heroDamage", p.HeroDamage ? Engine::Json(*p.HeroDamage) : Engine::Json(nullptr)}};
        }
        if (l.NewCreature) {
            j["newCreature"] = {{"skinLevel", l.NewCreature->SkinLevel},
                                {"look", l.NewCreature->Advanced ? "advanced" : "common"}};
        }
        if (!l.BoxRewards.empty()) {
            Engine::Json boxes = Engine::Json::array();
            for (const BoxRewardRecord& b : l.BoxRewards) {
                boxes.push_back({{"type", b.Type}, {"value", b.Value}});
            }
            j["boxes"] = std::move(boxes);
        }
        if (l.Fight) {
            j["enemiesMet"] = l.Fight->EnemiesMet;
            j["enemiesBeaten"] = l.Fight->EnemiesBeaten;
            if (!l.Fight->Boss.empty()) {
                j["boss"] = {{"type", l.Fight->Boss},
                             {"throwPower", l.Fight->ThrowPower},
                             {"multiplier", l.Fight->Multiplier}};
            }
        }
        levels.push_back(std::move(j));
    }
    Engine::Json ledger = Engine::Json::array();
    for (const auto& e : Ledger) {
        // The sign moves into kind and the amount is written positive: a change of -30 becomes a
        // purchase of 30.
        ledger.push_back({{"level", e.LevelNumber},
                          {"kind", e.Amount > 0 ? "reward" : "purchase"},
                          {"amount", e.Amount > 0 ? e.Amount : -e.Amount},
                          {"balance", e.Balance},
                          {"source", e.Source}});
    }
    Engine::Json totals;
    totals["levels"] = Levels.size();
    totals["won"] = Won();
    totals["lost"] = Lost();
    totals["frames"] = Frames;
    totals["simulatedSeconds"] = SimulatedSeconds;
    totals["wallSeconds"] = WallSeconds;
    // The wall time stays 0 until RunRecorder::Finish fills it, so the ratio is guarded against
    // dividing by 0.
    totals["simulatedPerWallSecond"] = WallSeconds > 0.0 ? SimulatedSeconds / WallSeconds : 0.0;
    totals["slowestFrameMs"] = SlowestFrameMs;
    totals["coinsAtStart"] = CoinsAtStart;
    totals["coinsAtEnd"] = CoinsAtEnd;
    totals["rewards"] = Rewards();
    totals["purchases"] = Purchases();
    totals["boxCoins"] = BoxCoins();
    int boxLevels = 0, boxes = 0, newCreatures = 0;
    for (const auto& l : Levels) {
        boxLevels += l.BoxRewards.empty() ? 0 : 1;
        boxes += int(l.BoxRewards.size());
        newCreatures += l.NewCreature ? 1 : 0;
    }
    totals["boxLevels"] = boxLevels;
    totals["boxesOpened"] = boxes;
    totals["newCreatures"] = newCreatures;
    // Per level number: how many attempts it took and the furthest creature of the chain the
    // hero was (a bonus level's hero is the last creature from the start and does not grow, so
    // those levels stay out of the mean and out of the first levels each creature was grown into).
    Engine::Json perLevel = Engine::Json::array();
    int firstAttemptsWon = 0, mostAttempts = 0, grownLevels = 0, grown = 0;
    const std::vector<LevelTally> tallies = Tallies();
    for (const LevelTally& t : tallies) {
        perLevel.push_back({{"level", t.LevelNumber},
                            {"type", t.LevelType},
                            {"attempts", t.Attempts},
                            {"retries", t.Attempts - 1},
                            {"firstAttemptWon", t.FirstAttemptWon},
                            {"creatureReached",
                             t.CreatureReached ? Engine::Json(*t.CreatureReached) : Engine::Json(nullptr)}});
        firstAttemptsWon += t.FirstAttemptWon ? 1 : 0;
        mostAttempts = std::max(mostAttempts, t.Attempts);
        // The mean is taken over level numbers, not attempts, using each one's best: levels that
        // reached creatures 2 and 3 give 2.5 however often they were replayed.
        if (t.CreatureReached && t.LevelType != "Bonus") {
            ++grownLevels;
            grown += *t.CreatureReached;
        }
    }
    // The size has to be read before perLevel is moved into the totals below.
    totals["levelNumbers"] = perLevel.size();
    totals["firstAttemptsWon"] = firstAttemptsWon;
    totals["mostAttempts"] = mostAttempts;
    totals["meanCreatureReached"] = grownLevels > 0 ? double(grown) / double(grownLevels) : 0.0;
    totals["perLevel"] = std::move(perLevel);
    Engine::Json firstGrown = Engine::Json::array();
    // The position in this array is the creature's index, so a creature never grown into is
    // written as null to keep the later ones in place.
    for (const std::optional<int>& level : FirstLevelsGrownInto(tallies, CreatureCount)) {
        firstGrown.push_back(level ? Engine::Json(*level) : Engine::Json(nullptr));
    }
    totals["creatureFirstReachedAtLevel"] = std::move(firstGrown);
    totals["ledgerAddsUp"] = LedgerAddsUp();
    totals["memoryAtStartKb"] = MemoryAtStartKb;
    totals["memoryAtEndKb"] = MemoryAtEndKb;
    totals["peakMemoryKb"] = PeakMemoryKb;
    if (MenuFirstFrameEpochUs) {
        totals["menuFirstFrameEpochUs"] = *MenuFirstFrameEpochUs;
    }

    Engine::Json root;
    root["seed"] = Seed;
    root["levelsRequested"] = LevelsRequested ? Engine::Json(*LevelsRequested) : Engine::Json(nullptr);
    root["autoplayUpgrades"] = AutoplayUpgrades;
    root["creatureCount"] = CreatureCount;
    root["levels"] = std::move(levels);
    root["ledger"] = std::move(ledger);
    root["totals"] = std::move(totals);
    root["errors"] = Errors;
    return root;
}

// Sets error only on failure; after a success it keeps whatever the caller had in it.
bool RunReport::Write(const std::filesystem::path& file, std::string& error) const {
    // A reader (a benchmark, a test) must never see half a report.
    std::string writeError;
    if (!Engine::SaveJsonFile(file, ToJson(), writeError)) {
        error = "cannot write the report: " + writeError;
        return false;
    }
    return true;
}

namespace {
// Scans for the line that starts with the field's name and reads the number after it: "VmRSS:
// 5120 kB" gives 5120, as extraction skips the blanks and stops before the unit. A file that does
// not open or a field that is not there gives 0.
int64_t StatusFieldKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        // rfind from position 0 can match only at the start of the line, and the colon in the
        // prefix keeps a longer field name from matching.
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream values(line.substr(prefix.size()));
            int64_t kb = 0;
            values >> kb;
            return kb;
        }
    }
    return 0;
}
} // namespace

int64_t ResidentMemoryKb() {
    return StatusFieldKb("VmRSS");
}

// VmHWM is the kernel's own high-water mark, so a peak between two readings still counts.
int64_t PeakResidentMemoryKb() {
    return StatusFieldKb("VmHWM");
}

} // namespace Game::Autoplay
