// Loads the first level when the main scene starts and carries out level changes.
#pragma once

#include "engine/di/Lifecycle.h"
#include "game/core/IGameController.h"
#include "game/core/ISceneManager.h"
#include "game/profiles/IGameProfileController.h"

namespace Game::Core {

class GameController final : public IGameController, public Engine::IInitializable {
public:
    GameController(ISceneManager& scenes, Profiles::IGameProfileController& profiles)
        : _sceneManager(scenes), _profileController(profiles) {}

    void Initialize() override { _sceneManager.LoadLevelScene(); }

    bool FirstSessionLevel() const override { return _firstSessionLevel; }
    void RestartLevel() override;
    void OpenNextLevel() override;

private:
    ISceneManager& _sceneManager;
    Profiles::IGameProfileController& _profileController;
    bool _firstSessionLevel = true;
};

} // namespace Game::Core
