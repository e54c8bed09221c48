// What an unattended run writes with --report: one record per level played, the coin ledger
// (every reward and purchase with the balance after it) and the totals.
#pragma once

#include "engine/core/Json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Autoplay {

// One prize taken on a level's box screen, in the order the boxes were opened (the first free).
struct BoxRewardRecord {
    std::string Type; // Crystals, Power, Evolution or None
    int Value = 0;
};

// The player's progress when a level started: what its main menu left, box bonuses applied.
struct ProgressRecord {
    int DamageLevel = 0;
    int EvolutionLevel = 0;
    int SkinLevel = 0;
    int PercentToNextSkin = 0;
    int DamageBoxBonus = 0; // box bonuses applied so far
    int EvolutionBoxBonus = 0;
    std::optional<int> HeroDamage;
};

// A creature reached on a level's menu and the look taken for it.
struct NewCreatureRecord {
    int SkinLevel = 0;
    bool Advanced = false;
};

// What the hero met on the way and at the finish of one level.
struct FightRecord {
    int EnemiesMet = 0;    // enemies that saw the hero and ran at it, or touched it
    int EnemiesBeaten = 0; // enemies the hero ran down (each contact kills the enemy)
    std::string Boss;      // boss levels only: the boss's kind
    float ThrowPower = 0.f;
    float Multiplier = 1.f; // the score multiplier the level ended with
};

struct LevelRecord {
    int Attempt = 0;     // 1 for the first level of the run, counting restarts
    int LevelNumber = 0; // the profile's level number
    std::string LevelType;
    std::string Setting;
    std::optional<bool> Won; // unset: the run stopped before the level ended
    double Seconds = 0.0;    // game time from the start tap to the end
    int64_t CoinsBefore = 0; // when the level was loaded
    int64_t CoinsAfter = 0;  // when the next level was loaded (the reward paid, upgrades bought)
    // The furthest creature of the whole configured chain the hero was in the level (0 the egg):
    // on a bonus level, whose chain is the last creature alone, that last creature.
    std::optional<int> EvolutionReached;
    // The hero's sideways position (world x) when the run started and its range until the end:
    // steering shows here, whoever steered (the bot or a person at the window).
    std::optional<double> HeroLateralAtStart;
    std::optional<double> HeroLateralMin;
    std::optional<double> HeroLateralMax;
    // The level's score when it ended: the finish's multiplier, the base reward it multiplies
    // and the bonus money (diamonds) paid on top; the win pays base × multiplier + bonus.
    std::optional<float> ScoreMultiplier;
    std::optional<int64_t> BaseReward;
    std::optional<int64_t> BonusMoney;
    // The reward the win screen owes for that score (unset for a lost level).
    std::optional<int64_t> Reward() const;
    int64_t Frames = 0;
    double SlowestFrameMs = 0.0;
    int64_t MemoryKb = 0; // resident memory when the level was left (a soak watches it stay flat)
    std::optional<ProgressRecord> AtStart;
    std::optional<NewCreatureRecord> NewCreature;
    std::vector<BoxRewardRecord> BoxRewards;
    std::optional<FightRecord> Fight;
};

struct LedgerEntry {
    int LevelNumber = 0;
    int64_t Amount = 0; // above 0 a reward, below 0 a purchase
    int64_t Balance = 0;
    std::string Source; // what paid or was bought: win, box, menu (upgrades), ...
};

// Every attempt at one level number, in the order the levels were first played.
struct LevelTally {
    int LevelNumber = 0;
    std::string LevelType;
    int Attempts = 0;
    bool FirstAttemptWon = false;
    std::optional<int> CreatureReached; // the furthest creature over all attempts
};

// For each creature of the chain (0 the egg), the first level number whose hero grew into it;
// bonus levels do not count (their hero is the last creature without growing). Unset for a
// creature never grown into. As long as the chain (creatureCount) or, when that is unknown, up
// to the furthest creature reached.
std::vector<std::optional<int>> FirstLevelsGrownInto(const std::vector<LevelTally>& tallies,
                                                     int creatureCount);

struct RunReport {
    uint64_t Seed = 0;
    std::optional<int> LevelsRequested;
    bool AutoplayUpgrades = false;
    int CreatureCount = 0; // creatures in the configured chain (0: not known)
    std::vector<LevelRecord> Levels;
    std::vector<LedgerEntry> Ledger;
    int64_t CoinsAtStart = 0;
    int64_t CoinsAtEnd = 0;
    int64_t Frames = 0;
    double SimulatedSeconds = 0.0;
    double WallSeconds = 0.0;
    double SlowestFrameMs = 0.0;
    std::optional<int64_t> MenuFirstFrameEpochUs; // wall clock of the first main-menu frame
    int64_t MemoryAtStartKb = 0;
    int64_t MemoryAtEndKb = 0;
    int64_t PeakMemoryKb = 0;
    std::vector<std::string> Errors;

    int64_t Rewards() const;
    int64_t Purchases() const; // as a positive amount
    // Coins at the end = coins at the start + every reward - every purchase, and each entry's
    // balance follows from the one before; and each level starts with what the last one left.
    bool LedgerAddsUp() const;
    int Won() const;
    int Lost() const;
    int64_t BoxCoins() const; // the rewards whose source is a box
    std::vector<LevelTally> Tallies() const;

    Engine::Json ToJson() const;
    // Writes the file whole (through a temporary beside it). False with error naming the file.
    bool Write(const std::filesystem::path& file, std::string& error) const;
};

// Resident and peak resident memory of this process in KiB (0 where the system does not say).
int64_t ResidentMemoryKb();
int64_t PeakResidentMemoryKb();

} // namespace Game::Autoplay
