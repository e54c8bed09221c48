// Level changes. The order in OpenNextLevel matters: the unload names the old level's scene,
// the load the new one's.
#include "game/core/GameController.h"

namespace Game::Core {

void GameController::RestartLevel() {
    _firstSessionLevel = false;
    _sceneManager.UnloadLevelScene();
    _sceneManager.LoadLevelScene();
}

void GameController::OpenNextLevel() {
    _profileController.GetGameProfile().LevelsPlayed += 1;
    _firstSessionLevel = false;
    _sceneManager.UnloadLevelScene();
    _profileController.IncrementLevel();
    _sceneManager.LoadLevelScene();
}

} // namespace Game::Core
