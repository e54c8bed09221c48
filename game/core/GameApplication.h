// The running game: owns the engine services, builds the application scope, loads the main
// scene and then the level of the profile, and drives frames until told to stop. The same
// object runs in a window and headless (tests, bots, benchmarks).
#pragma once

#include "engine/di/Scope.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"
#include "game/core/LaunchOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::Core {

class IGameController;

class GameApplication {
public:
    explicit GameApplication(LaunchOptions options);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Builds everything up to the request for the main scene. Returns false (after printing
    // every error) when content or configuration is unusable.
    bool Start();
    void RunFrame();
    // Start, then frames until --frames or a quit request; returns the process exit code.
    int Run();
    // Tells the application to stop after this frame (window closed, bot done).
    void RequestQuit() { _quitRequested = true; }

    Engine::Services& GetServices() { return _services; }
    Engine::SceneManager& Scenes() { return _scenes; }
    Engine::Scope& ApplicationScope() { return *_applicationScope; }
    Engine::Scope* MainSceneScope() const;
    Engine::Scope* LevelSceneScope() const;
    IGameController* GameControllerOrNull() const;
    uint64_t FrameCount() const { return _time.FrameCount(); }
    const LaunchOptions& Options() const { return _options; }

private:
    void RegisterSceneFiles();
    void OnSceneLoaded(Engine::Scene& scene);
    void RunScriptedActions();
    void Shutdown();

    LaunchOptions _options;
    std::filesystem::path _contentDir;
    Engine::Services _services;
    Engine::ComponentRegistry _registry;
    Engine::SceneLoader _loader;
    Engine::SceneManager _scenes;
    Engine::Time _time;
    Engine::Timers _timers;
    Engine::Tweens _tweens;
    Engine::FrameLoop _loop;
    Engine::ScopeDirectory _scopeDirectory;
    Engine::PlatformEvents _platformEvents;
    Engine::FramePacing _framePacing;
    std::optional<Engine::DataDirectory> _dataDirectory;
    std::unique_ptr<Engine::Preferences> _preferences;
    std::unique_ptr<Engine::Scope> _applicationScope;
    std::vector<std::unique_ptr<Engine::IInstaller>> _applicationInstallers;
    Engine::SubscriptionBag _subscriptions;
    std::string _levelSceneName;
    bool _quitRequested = false;
    bool _shutDown = false;
};

} // namespace Game::Core
