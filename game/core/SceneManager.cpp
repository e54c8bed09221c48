// Level scene selection: the level list repeats endlessly; Override plays one scene always.
#include "game/core/SceneManager.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Game::Core {

void SceneManager::Initialize() {
    _disposables += _levelEvents.OnLevelLoaded.Subscribe([this] { SetActiveScene(); });
}

int SceneManager::GetLevelSceneIndex() const {
    const int count = int(_levelsConfig.Levels.size());
    if (count == 0) {
        throw Engine::Error("LevelsConfig.Levels is empty: there is no level scene to play");
    }
    // Level numbers start at 1; a stored number below that still maps into the list.
    const int n = _profileController.GetGameProfile().LevelNumber - 1;
    return ((n % count) + count) % count;
}

std::string SceneManager::LevelSceneName() const {
    if (_levelsConfig.Override) {
        return _levelsConfig.OverrideName;
    }
    return _levelsConfig.Levels[size_t(GetLevelSceneIndex())].SceneName();
}

bool SceneManager::IsLevelSceneLoaded() const {
    return _scenes.IsSceneLoaded(LevelSceneName());
}

void SceneManager::LoadLevelScene() {
    const std::string name = LevelSceneName();
    if (_scenes.IsSceneLoaded(name)) {
        return;
    }
    Engine::Log::Info("Loading level scene {0} (level {1})", name,
                      _profileController.GetGameProfile().LevelNumber);
    _scenes.LoadSceneAdditive(name);
}

void SceneManager::UnloadLevelScene() {
    const std::string name = LevelSceneName();
    Engine::Log::Info("Unloading level scene {0}", name);
    _scenes.UnloadSceneAsync(name);
}

void SceneManager::SetActiveScene() {
    if (Engine::Scene* scene = _scenes.GetScene(LevelSceneName())) {
        _scenes.SetActiveScene(*scene);
    }
}

} // namespace Game::Core
