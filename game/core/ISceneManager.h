// The level scene of the profile's level number: which one, whether it is loaded, loading and
// unloading it, and making it the active scene.
#pragma once

namespace Game::Core {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // (LevelNumber - 1) modulo the number of level scenes.
    virtual int GetLevelSceneIndex() const = 0;
    virtual bool IsLevelSceneLoaded() const = 0;
    virtual void LoadLevelScene() = 0;
    virtual void UnloadLevelScene() = 0;
    virtual void SetActiveScene() = 0;
};

} // namespace Game::Core
