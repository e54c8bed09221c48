// The running game, on top of everything else: starts the engine runtime, builds the
// application scope, loads the main scene and then the level of the profile, and drives frames
// until told to stop. The same object runs in a window and headless (tests, bots, benchmarks).
// Only programs include this folder.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/ApplicationServices.h"
#include "game/app/ScriptedFrames.h"
#include "game/autoplay/IAutoplayHost.h"
#include "game/core/LaunchOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Scene;
class SceneContext;
} // namespace Engine

namespace Game::Autoplay {
class AutoplaySession;
class PressableButtonLog;
} // namespace Game::Autoplay

namespace Game::Core {
class IGameController;
}

namespace Game::App {

class GameApplication final : public Autoplay::IAutoplayHost {
public:
    explicit GameApplication(Core::LaunchOptions options);
    ~GameApplication() override;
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
    void RequestQuit() override;

    const Core::LaunchOptions& Options() const override { return _options; }
    Engine::Services& GetServices() override { return _runtime.GetServices(); }
    Engine::SceneManager& Scenes() override { return _runtime.Scenes(); }
    Engine::Scope& ApplicationScope() override { return *_application.Get(); }
    Engine::Scope* MainSceneScope() const override;
    Engine::Scope* LevelSceneScope() const override;
    Core::IGameController* GameControllerOrNull() const;
    Engine::Runtime& GetRuntime() { return _runtime; }
    Engine::Input& GetInput() { return _runtime.GetInput(); }
    Engine::DevPanelRegistry& DevPanels() { return _runtime.DevPanels(); }
    uint64_t FrameCount() const { return _time.FrameCount(); }
    const std::filesystem::path& ContentDir() const { return _contentDir; }

private:
    bool StartEngine();
    // --scene: shows one scene or template file with the whole engine running, no game.
    bool StartViewer();
    void RegisterSceneFiles();
    void OnSceneLoaded(Engine::Scene& scene);
    void Shutdown();

    Core::LaunchOptions _options;
    std::filesystem::path _contentDir;
    Engine::ComponentRegistry _registry;
    std::optional<Engine::DataDirectory> _dataDirectory;
    std::unique_ptr<Engine::Preferences> _preferences;
    Engine::Runtime _runtime;
    Engine::Time& _time;
    ScriptedFrames _scriptedFrames;
    ApplicationServices _application;
    // --autoplay and --report: the bot and the run's recorder.
    std::unique_ptr<Autoplay::AutoplaySession> _session;
    std::unique_ptr<Autoplay::PressableButtonLog> _buttonLog; // --log-buttons
    Engine::SubscriptionBag _subscriptions;
    std::string _levelSceneName;
    // The scene context last found in the main and the level scene, and the scene's revision at
    // the time: the bot and the recorder ask for those scopes several times a frame.
    struct SceneContextFound {
        const Engine::Scene* scene = nullptr;
        uint64_t revision = 0;
        Engine::SceneContext* context = nullptr;
    };
    Engine::Scope* SceneScope(const std::string& name, SceneContextFound& found) const;
    mutable SceneContextFound _mainContext;
    mutable SceneContextFound _levelContext;
    bool _started = false;
    bool _quitRequested = false;
    bool _failed = false;
    bool _shutDown = false;
};

} // namespace Game::App
