// The game's view of scene loading: maps the profile's level number to a level scene name
// through the levels configuration, and makes the loaded level the active scene.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/ISceneManager.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"

#include <string>

namespace Game::Core {

// The index in the level list of a level number ((number - 1) modulo the list's length), and
// the scene that plays it (the override scene when one is set). Throws when the list is empty.
int LevelSceneIndexOf(const Configs::LevelsConfig& levels, int levelNumber);
std::string LevelSceneNameOf(const Configs::LevelsConfig& levels, int levelNumber);

class SceneManager final : public ISceneManager, public Engine::IInitializable, public Engine::IDisposable {
public:
    SceneManager(const Configs::LevelsConfig& levels, Profiles::IGameProfileController& profiles,
                 LevelEvents& events, Engine::SceneManager& scenes)
        : _levelsConfig(levels), _profileController(profiles), _levelEvents(events), _scenes(scenes) {}

    void Initialize() override;
    void Dispose() override { _disposables.Clear(); }

    int GetLevelSceneIndex() const override;
    bool IsLevelSceneLoaded() const override;
    void LoadLevelScene() override;
    void UnloadLevelScene() override;
    void SetActiveScene() override;

    // The scene name of the current level number.
    std::string LevelSceneName() const;

private:
    void PrefetchNextLevel();

    const Configs::LevelsConfig& _levelsConfig;
    Profiles::IGameProfileController& _profileController;
    LevelEvents& _levelEvents;
    Engine::SceneManager& _scenes;
    Engine::SubscriptionBag _disposables;
};

} // namespace Game::Core
