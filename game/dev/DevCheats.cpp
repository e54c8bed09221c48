// The level-independent cheats and the guards that keep them harmless.
#include "game/dev/DevCheats.h"

#include "engine/core/Log.h"
#include "game/core/IGameController.h"
#include "game/core/LevelEvents.h"
#include "game/dev/CheatInput.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/IUiHudView.h"

namespace Game::Dev {

// A win or lose key already held fires inside SubscribeCheat and is ignored, because _levelPlaying
// starts false and is set only by OnLevelStarted.
void DevCheats::Initialize() {
    _lifetimeDisposables += _levelEvents.OnLevelLoaded.Subscribe([this] {
        // A loaded level is not yet a started one: win and lose stay refused until OnLevelStarted,
        // while the next-level cheat and the jump are open again.
        _levelPlaying = false;
        _levelChangeAsked = false;
    });
    _lifetimeDisposables += _levelEvents.OnLevelStarted.Subscribe([this] { _levelPlaying = true; });
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool) { _levelPlaying = false; });
    SubscribeCheat(_inputState, EInputAction::cheat_Win, _lifetimeDisposables, [this] { Win(); });
    SubscribeCheat(_inputState, EInputAction::cheat_Lose, _lifetimeDisposables, [this] { Lose(); });
    SubscribeCheat(_inputState, EInputAction::cheat_NextLevel, _lifetimeDisposables, [this] { NextLevel(); });
    SubscribeCheat(_inputState, EInputAction::cheat_AddMoney, _lifetimeDisposables, [this] { AddMoney(); });
}

// LevelEnded() is asked besides _levelPlaying because the hub sets its flag before it fires
// OnLevelEnded, so a listener that runs ahead of the one above already finds the level closed.
bool DevCheats::CanEndLevel() const {
    return _levelPlaying && !_levelEvents.LevelEnded() && !_levelChangeAsked && !AdShowing();
}

// Does not ask for a level in play, so a change is also accepted before the start and after the
// end.
bool DevCheats::CanChangeLevel() const {
    return !_levelChangeAsked && !AdShowing();
}

void DevCheats::EndLevel(bool won) {
    if (!CanEndLevel()) {
        Engine::Log::Info("Cheat: no level is being played; {0} ignored", won ? "win" : "lose");
        return;
    }
    Engine::Log::Info("Cheat: the level ends as {0}", won ? "won" : "lost");
    // The same single end a finish reports, so every listener sees one end.
    _levelEvents.EndLevel(won);
}

void DevCheats::NextLevel() {
    if (!CanChangeLevel()) {
        Engine::Log::Info("Cheat: the next level is already loading or an advertisement shows; ignored");
        return;
    }
    // Set before the call: if OnLevelLoaded fires inside OpenNextLevel, it clears the flag,
    // whereas setting it afterwards would block further changes until another load.
    _levelChangeAsked = true;
    _levelPlaying = false;
    Engine::Log::Info("Cheat: next level");
    _gameController.OpenNextLevel();
}

bool DevCheats::JumpToLevel(int levelNumber) {
    // Checked before anything is written: 1 and 100000 pass, 0 and 100001 return false with the
    // profile untouched.
    if (levelNumber < 1 || levelNumber > MaxJumpLevel) {
        Engine::Log::Warning("Cheat: level {0} is out of range (1 to {1}); ignored", levelNumber,
                             MaxJumpLevel);
        return false;
    }
    if (!CanChangeLevel()) {
        Engine::Log::Info("Cheat: a level change is already under way or an advertisement shows; ignored");
        return false;
    }
    _levelChangeAsked = true;
    _levelPlaying = false;
    Engine::Log::Info("Cheat: jump to level {0}", levelNumber);
    // The scene follows from this number: with a list of 10 levels, 23 gives index 22 % 10 = 2.
    // When LevelsConfig.Override is set, the number changes but the override scene still plays.
    _gameProfileController.GetGameProfile().LevelNumber = levelNumber;
    _gameProfileController.OnGameProfileChanged().Fire();
    // A restart loads the scene of the profile's level number, which is now the chosen one.
    _gameController.RestartLevel();
    return true;
}

void DevCheats::AddMoney() {
    if (AdShowing()) {
        return;
    }
    _gameProfileController.AddCoins(AddedCoins);
    // Read back after AddCoins, so the HUD shows the new total; without a HUD the coins are still
    // added.
    if (_uiHudView) {
        _uiHudView->SetMoneyValue(_gameProfileController.GetGameProfile().Coins.Value());
    }
    Engine::Log::Info("Cheat: {0} coins added", AddedCoins);
}

} // namespace Game::Dev
