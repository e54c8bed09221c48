// The level flow's two controllers as tests set them: a game controller that counts the restarts
// and next levels asked of it, and a scene manager that names a level scene and loads nothing.
#pragma once

#include "game/core/IGameController.h"
#include "game/core/ISceneManager.h"

namespace TestSupport {

struct FakeGameController : Game::Core::IGameController {
    bool firstSessionLevel = true;
    int restarts = 0;
    int next = 0;
    bool FirstSessionLevel() const override { return firstSessionLevel; }
    void RestartLevel() override { ++restarts; }
    void OpenNextLevel() override { ++next; }
};

struct FakeSceneManager : Game::Core::ISceneManager {
    int index = 0;
    int GetLevelSceneIndex() const override { return index; }
    bool IsLevelSceneLoaded() const override { return true; }
    void LoadLevelScene() override {}
    void UnloadLevelScene() override {}
    void SetActiveScene() override {}
};

} // namespace TestSupport
