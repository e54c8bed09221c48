// The running game: owns the engine services, builds the application scope, loads the main
// scene and then the level of the profile, and drives frames until told to stop. The same
// object runs in a window and headless (tests, bots, benchmarks).
#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/devui/DevUi.h"
#include "engine/di/Scope.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"
#include "game/core/LaunchOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioSystem;
class PhysicsWorld;
class UiSystem;
class UiRenderer;
struct UiDrawList;
} // namespace Engine

namespace Game::Autoplay {
class AutoplaySession;
}

namespace Game::Core {

class IGameController;

class GameApplication {
public:
    explicit GameApplication(LaunchOptions options);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Opens the window (or not, headless) and builds everything up to the request for the main
    // scene. Returns false (after logging every error) when content or configuration is
    // unusable or no window can be had.
    bool Start();
    // One frame by hand (tests); false once the application is quitting.
    bool Step();
    // Start, then frames until --frames or a quit request; returns the process exit code.
    int Run();
    // Stops after the current frame (window closed, bot done, fatal content error).
    void RequestQuit();

    Engine::Services& GetServices() { return _services; }
    Engine::SceneManager& Scenes() { return _scenes; }
    Engine::Scope& ApplicationScope() { return *_applicationScope; }
    Engine::Scope* MainSceneScope() const;
    Engine::Scope* LevelSceneScope() const;
    IGameController* GameControllerOrNull() const;
    Engine::Input& GetInput() { return _input; }
    Engine::DevPanelRegistry& DevPanels() { return _devPanels; }
    uint64_t FrameCount() const { return _time.FrameCount(); }
    const LaunchOptions& Options() const { return _options; }
    const std::filesystem::path& ContentDir() const { return _contentDir; }

private:
    bool StartPresentation();
    // --scene: shows one scene or template file with the whole engine running, no game.
    bool StartViewer();
    bool BuildApplicationScope();
    void AttachAdCardView(Engine::Scene& applicationScene);
    void AddDeveloperPanels();
    void RegisterSceneFiles();
    void OnSceneLoaded(Engine::Scene& scene);
    void RunScriptedActions();
    void UpdateViewAndScreen();
    void Shutdown();

    LaunchOptions _options;
    std::filesystem::path _contentDir;
    Engine::Services _services;
    Engine::ComponentRegistry _registry;
    Engine::SceneLoader _loader;
    Engine::Time _time;
    Engine::Timers _timers;
    Engine::Tweens _tweens;
    Engine::ScopeDirectory _scopeDirectory;
    Engine::FramePacing _framePacing;
    Engine::Haptics _haptics;
    Engine::Input _input;
    std::optional<Engine::DataDirectory> _dataDirectory;
    std::unique_ptr<Engine::Preferences> _preferences;
    // Presentation and simulation; declared before the scenes so they outlive every component.
    std::unique_ptr<Engine::Application> _application;
    std::unique_ptr<Engine::PhysicsWorld> _physics;
    std::unique_ptr<Engine::CameraBrain> _cameraBrain;
    std::unique_ptr<Engine::UiSystem> _ui;
    std::unique_ptr<Engine::UiRenderer> _uiRenderer;
    std::unique_ptr<Engine::UiDrawList> _uiDrawList;
    std::unique_ptr<Engine::AudioSystem> _audio;
    // Developer panels (registered headless too) and, with a window, the F9 overlay.
    Engine::DevPanelRegistry _devPanels;
    std::unique_ptr<Engine::DevUi> _devUi;
    Engine::SceneManager _scenes;
    Engine::FrameLoop _loop;
    std::unique_ptr<Engine::Scope> _applicationScope;
    std::vector<std::unique_ptr<Engine::IInstaller>> _applicationInstallers;
    // --autoplay and --report: the bot and the run's recorder.
    std::unique_ptr<Autoplay::AutoplaySession> _session;
    Engine::SubscriptionBag _subscriptions;
    std::string _levelSceneName;
    bool _started = false;
    bool _quitRequested = false;
    bool _failed = false;
    bool _shutDown = false;
};

} // namespace Game::Core
