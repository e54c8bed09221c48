// The three evolve rules.
#include "game/hero/EvolveStrategies.h"

#include <algorithm>

namespace Game::Hero {

namespace {
// The bar between the skin's base and maximum. A skin whose base equals its maximum has no
// bar to fill: report it full rather than dividing by zero.
float BarBetween(float health, float maxHealth, float baseHealth) {
    const float span = maxHealth - baseHealth;
    if (span <= 0.f) {
        return 1.f;
    }
    // Health below the base reads as an empty bar. The top is not capped: base 50, maximum 100 and
    // health 150 give 2.
    return std::max(0.f, health - baseHealth) / span;
}
} // namespace

EvolveProcessResult EvolveStrategyClassic::Process(const EvolveProcessInput& in) const {
    EvolveProcessResult r{in.Health < 0.f, 0.f, in.Health, in.EvolutionNumber};
    if (in.Health < in.MaxHealth) {
        r.EvolutionRate = BarBetween(in.Health, in.MaxHealth, in.BaseHealth);
    } else if (in.EvolutionNumber >= in.MaxEvolutionNumber) {
        // On the last skin the bar stays full and health is passed through, even above the
        // maximum.
        r.EvolutionRate = 1.f;
    } else {
        r.EvolutionRate = 0.f;
        // Any health above the old maximum is dropped here.
        r.Health = in.BaseHealth;
        // An egg hatches straight into the skin its evolution upgrade reaches.
        r.EvolutionNumber =
            in.IsEgg && in.EvolutionUpgrade != 0 ? in.EvolutionUpgrade : in.EvolutionNumber + 1;
        // The cap matters for eggs, whose upgrade may point past this level's chain: upgrade 5
        // with a last index of 3 hatches into 3.
        r.EvolutionNumber = std::min(r.EvolutionNumber, in.MaxEvolutionNumber);
    }
    return r;
}

float EvolveStrategyClassic::RecalcEvolutionRate(float c, float m, float b) const {
    return BarBetween(c, m, b);
}

EvolveProcessResult EvolveStrategyDecrease::Process(const EvolveProcessInput& in) const {
    const float h = in.Health, m = in.MaxHealth, b = in.BaseHealth;
    EvolveProcessResult r{false, 0.f, h, in.EvolutionNumber};
    if (h >= m) {
        if (in.EvolutionNumber < in.MaxEvolutionNumber) {
            // With base 100 and maximum 200 this gives 125 and a bar of 0.25. The range is that of
            // the skin being left, the one the input carries.
            r.Health = b + (m - b) * IncreseBaseHealthRate;
            r.EvolutionNumber = in.EvolutionNumber + 1;
            r.EvolutionRate = IncreseBaseHealthRate;
        } else {
            r.EvolutionRate = 1.f;
        }
    } else if (h >= 0.f) {
        // Health between zero and the base shows an empty bar but does not fall back; that takes a
        // value below zero.
        r.EvolutionRate = BarBetween(h, m, b);
    } else if (in.EvolutionNumber > in.MinEvolutionNumber) {
        // The same 100 to 200 range gives 175 here, so the hero lands well above the next fall.
        r.Health = b + (m - b) * DecreaseBaseHealthRate;
        r.EvolutionNumber = in.EvolutionNumber - 1;
        r.EvolutionRate = DecreaseBaseHealthRate;
    } else {
        r.LevelFailed = true;
        r.EvolutionRate = 1.f;
    }
    return r;
}

float EvolveStrategyDecrease::RecalcEvolutionRate(float c, float m, float b) const {
    return BarBetween(c, m, b);
}

EvolveProcessResult EvolveStrategyUnifiedHealth::Process(const EvolveProcessInput& in) const {
    EvolveProcessResult r;
    r.EvolutionRate = RecalcEvolutionRate(in.Health, in.MaxHealth, in.BaseHealth);
    r.Health = in.Health;
    // Moves at most one skin per call and leaves health untouched, so a large gain needs further
    // calls to climb several skins.
    r.EvolutionNumber = in.Health >= in.MaxHealth && in.EvolutionNumber < in.MaxEvolutionNumber
                            ? in.EvolutionNumber + 1
                            : in.EvolutionNumber;
    r.LevelFailed = in.Health < 0.f;
    return r;
}

float EvolveStrategyUnifiedHealth::RecalcEvolutionRate(float c, float m, float) const {
    // The pool is measured from zero, so the base is ignored. A maximum of zero or less reads as
    // full instead of dividing by it.
    return m > 0.f ? std::min(1.f, c / m) : 1.f;
}

} // namespace Game::Hero
