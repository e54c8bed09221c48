// The level event hub shared by every level: loaded, started, ended (won or lost), the battle
// and overclocking phases, and whether the current level is a bonus level.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Signal.h"

namespace Game::Core {

class LevelEvents {
public:
    Engine::Signal<> OnLevelLoaded;
    Engine::Signal<> OnLevelStarted;
    Engine::Signal<bool> OnLevelEnded; // true: the level was won
    Engine::Signal<> OnBattleStarted;
    Engine::Signal<> OnOverclockingStarted;
    Engine::Signal<> OnOverclockingEnded;
    Engine::ObservableValue<bool> IsBonusLevel{false};
};

} // namespace Game::Core
