// Level changes. The order in OpenNextLevel matters: the unload names the old level's scene,
// the load the new one's.
#include "game/core/GameController.h"

#include "engine/core/Saturating.h"

namespace Game::Core {

void GameController::RestartLevel() {
    _firstSessionLevel = false;
    _sceneManager.UnloadLevelScene();
    _sceneManager.LoadLevelScene();
}

void GameController::OpenNextLevel() {
    int32_t& played = _profileController.GetGameProfile().LevelsPlayed;
    played = Engine::SaturatingAdd(played, 1, 0, Profiles::ProfileLimits::MaxLevelsPlayed);
    _firstSessionLevel = false;
    _sceneManager.UnloadLevelScene();
    _profileController.IncrementLevel();
    _sceneManager.LoadLevelScene();
}

} // namespace Game::Core
