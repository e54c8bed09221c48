// Level scene selection: the level list repeats endlessly; Override plays one scene always.
#include "game/core/SceneManager.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <limits>

namespace Game::Core {

int LevelSceneIndexOf(const Configs::LevelsConfig& levels, int levelNumber) {
    const int64_t count = int64_t(levels.Levels.size());
    if (count == 0) {
        throw Engine::Error("LevelsConfig.Levels is empty: there is no level scene to play");
    }
    // Level numbers start at 1; a stored number below that still maps into the list.
    const int64_t n = int64_t(levelNumber) - 1;
    return int(((n % count) + count) % count);
}

std::string LevelSceneNameOf(const Configs::LevelsConfig& levels, int levelNumber) {
    if (levels.Override) {
        return levels.OverrideName;
    }
    return levels.Levels[size_t(LevelSceneIndexOf(levels, levelNumber))].SceneName();
}

void SceneManager::Initialize() {
    _disposables += _levelEvents.OnLevelLoaded.Subscribe([this] {
        SetActiveScene();
        PrefetchNextLevel();
    });
}

int SceneManager::GetLevelSceneIndex() const {
    return LevelSceneIndexOf(_levelsConfig, _profileController.GetGameProfile().LevelNumber);
}

std::string SceneManager::LevelSceneName() const {
    return LevelSceneNameOf(_levelsConfig, _profileController.GetGameProfile().LevelNumber);
}

void SceneManager::PrefetchNextLevel() {
    // The level after this one is known now: its file and the templates it needs are read
    // while this one is played, and the change to it only builds objects. A level played
    // again after a loss is read already, and one scene played in place of the list needs
    // nothing new.
    const int number = _profileController.GetGameProfile().LevelNumber;
    if (_levelsConfig.Override || number == std::numeric_limits<int>::max()) {
        return;
    }
    _scenes.PrefetchScenes({LevelSceneNameOf(_levelsConfig, number + 1)});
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
