// The cheats that do not need the hero: win, lose, go on to the next level, add money. A
// service of the main scene, bound only when developer tools are on (--dev).
//
// A cheat must never leave the game or its save in a state a player could not reach: winning or
// losing only ends a level that is being played (not in the menu, not twice, not behind an
// advertisement), and the next level is asked for once until it has loaded.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

#include <functional>

namespace Game::Core {
class IGameController;
class LevelEvents;
} // namespace Game::Core
namespace Game::Input {
class IInputState;
}
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Ui {
class IUiHudView;
}

namespace Game::Dev {

class DevLevelCheats;

class DevCheats final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr int AddedCoins = 5000;
    // Level numbers a jump accepts; the scenes repeat, so any higher number would do, but a
    // typing slip should not make the profile's number absurd.
    static constexpr int MaxJumpLevel = 100000;

    // uiHudView may be null (a main scene without the HUD). adShowing says whether an
    // advertisement covers the game; null: never.
    DevCheats(Core::IGameController& gameController, Core::LevelEvents& levelEvents,
              const Input::IInputState& inputState, Profiles::IGameProfileController& gameProfileController,
              Ui::IUiHudView* uiHudView, std::function<bool()> adShowing = {})
        : _gameController(gameController), _levelEvents(levelEvents), _inputState(inputState),
          _gameProfileController(gameProfileController), _uiHudView(uiHudView),
          _adShowing(std::move(adShowing)) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

    // What the keys do, also for the developer overlay's buttons.
    void Win() { EndLevel(true); }
    void Lose() { EndLevel(false); }
    void NextLevel();
    void AddMoney();
    // Plays the level of that number next, as if the profile had reached it. False (nothing
    // changed) for a number out of range or while a change is already under way.
    bool JumpToLevel(int levelNumber);

    bool CanEndLevel() const;
    bool CanChangeLevel() const;
    bool AdShowing() const { return _adShowing && _adShowing(); }

    // The current level's hero cheats, while a level with a hero is loaded (for the overlay).
    void AttachLevel(DevLevelCheats* level) { _level = level; }
    void DetachLevel(const DevLevelCheats* level) {
        if (_level == level) {
            _level = nullptr;
        }
    }
    DevLevelCheats* Level() const { return _level; }
    Profiles::IGameProfileController& ProfileController() const { return _gameProfileController; }

private:
    void EndLevel(bool won);

    Core::IGameController& _gameController;
    Core::LevelEvents& _levelEvents;
    const Input::IInputState& _inputState;
    Profiles::IGameProfileController& _gameProfileController;
    Ui::IUiHudView* _uiHudView;
    std::function<bool()> _adShowing;
    Engine::SubscriptionBag _lifetimeDisposables;
    bool _levelPlaying = false;
    bool _levelChangeAsked = false;
    DevLevelCheats* _level = nullptr;
};

} // namespace Game::Dev
