// How the hero's health turns into evolution: the three exchangeable rules (the version picks
// one for the run; the devolution finish always falls back). None holds state.
#pragma once

namespace Game::Hero {

struct EvolveProcessInput {
    float Health = 0.f;    // the new health
    float MaxHealth = 0.f; // maximum of the current skin
    float BaseHealth = 0.f;
    int EvolutionNumber = 0;
    int MinEvolutionNumber = 0;
    int MaxEvolutionNumber = 0; // index of the last skin of the level's chain
    int EvolutionUpgrade = 0;   // the skin an egg hatches into, 0 for the next one
    bool IsEgg = false;
};

struct EvolveProcessResult {
    bool LevelFailed = false;
    float EvolutionRate = 0.f;
    float Health = 0.f;
    int EvolutionNumber = 0;
    bool operator==(const EvolveProcessResult&) const = default;
};

class IEvolveStrategy {
public:
    virtual ~IEvolveStrategy() = default;
    virtual EvolveProcessResult Process(const EvolveProcessInput& input) const = 0;
    virtual float RecalcEvolutionRate(float currentHealth, float maxHealth, float baseHealth) const = 0;
};

// Evolves at the skin's maximum and starts the next skin at its base; never falls back.
class EvolveStrategyClassic final : public IEvolveStrategy {
public:
    EvolveProcessResult Process(const EvolveProcessInput& input) const override;
    float RecalcEvolutionRate(float currentHealth, float maxHealth, float baseHealth) const override;
};

// Evolves into a quarter-filled bar and falls back into a three-quarter-filled one; the egg
// falling below zero loses.
class EvolveStrategyDecrease final : public IEvolveStrategy {
public:
    static constexpr float IncreseBaseHealthRate = 0.25f;
    static constexpr float DecreaseBaseHealthRate = 0.75f;
    EvolveProcessResult Process(const EvolveProcessInput& input) const override;
    float RecalcEvolutionRate(float currentHealth, float maxHealth, float baseHealth) const override;
};

// One health pool through every skin; never reset, never falls back.
class EvolveStrategyUnifiedHealth final : public IEvolveStrategy {
public:
    EvolveProcessResult Process(const EvolveProcessInput& input) const override;
    float RecalcEvolutionRate(float currentHealth, float maxHealth, float baseHealth) const override;
};

} // namespace Game::Hero
