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

    // Announce a new level: it has not ended yet.
    void AnnounceLevelLoaded() {
        _levelEnded = false;
        OnLevelLoaded.Fire();
    }
    // End the current level, once: a finish, the water and a trap can all report an end in the
    // same run, and whatever pays or opens a screen must see a single end. Later calls are
    // ignored until the next level is announced.
    void EndLevel(bool won) {
        if (_levelEnded) {
            return;
        }
        _levelEnded = true;
        OnLevelEnded.Fire(won);
    }
    bool LevelEnded() const { return _levelEnded; }

private:
    bool _levelEnded = false;
};

} // namespace Game::Core
