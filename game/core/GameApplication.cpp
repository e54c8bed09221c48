// Start-up order: engine services, application scope (configuration, profile, scene manager),
// main scene, then the level of the profile. Shutdown runs the other way round.
#include "game/core/GameApplication.h"

#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "game/configs/ConfigsInstaller.h"
#include "game/core/IGameController.h"
#include "game/core/IGameProfileController.h"
#include "game/core/LevelEvents.h"
#include "game/installers/GameComponents.h"
#include "game/installers/ProjectInstaller.h"
#include "game/ui/HudMoneyElement.h"

namespace Game::Core {

namespace {
constexpr const char* kMainSceneName = "main";
constexpr const char* kApplicationSceneName = "Application";
constexpr float kHeadlessFrameTime = 1.f / 60.f;

// The build's default configuration version and mediation-debugger flag (CMake settings
// HATCHLING_CONFIG_VERSION and HATCHLING_MEDIATION_DEBUGGER).
EVersion DefaultVersion() {
    auto version = Engine::EnumFromName<EVersion>(HATCHLING_CONFIG_VERSION);
    HATCHLING_ASSERT(version, "HATCHLING_CONFIG_VERSION names no version");
    return *version;
}
} // namespace

GameApplication::GameApplication(LaunchOptions options)
    : _options(std::move(options)),
      _contentDir(_options.contentDir.empty() ? std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR)
                                              : _options.contentDir),
      _loader(_registry, _contentDir), _scenes(_services, _loader), _tweens(&_services),
      _loop(_time, _timers, _scenes) {
    _services.Register(_scenes);
    _services.Register(_loader);
    _services.Register(_time);
    _services.Register(_timers);
    _services.Register(_loop);
    _services.Register(_scopeDirectory);
    _services.Register(_platformEvents);
    _services.Register(_framePacing);
    _tweens.SetSeed(_options.seed);
    _loop.AddHook(Engine::FramePhase::Animate,
                  [this](float dt, float unscaled) { _tweens.Update(dt, unscaled); });
}

GameApplication::~GameApplication() {
    Shutdown();
}

void GameApplication::RegisterSceneFiles() {
    for (const char* folder : {"scenes", "levels"}) {
        const auto dir = _contentDir / folder;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() == ".json") {
                _scenes.RegisterSceneFile(entry.path().stem().string(), entry.path());
            }
        }
    }
}

bool GameApplication::Start() {
    if (!std::filesystem::is_directory(_contentDir)) {
        Engine::Log::Error("{0}: content folder not found", _contentDir.string());
        return false;
    }
    std::string error;
    _dataDirectory = Engine::DataDirectory::Resolve(_options.dataDir, error);
    if (!_dataDirectory) {
        Engine::Log::Error("{0}", error);
        return false;
    }
    _preferences = std::make_unique<Engine::Preferences>(_dataDirectory->File(Engine::Preferences::FileName));
    _services.Register(*_dataDirectory);
    _services.Register(*_preferences);

    auto configs = std::make_unique<Configs::ConfigsInstaller>(
        _contentDir, _options.configVersion.value_or(DefaultVersion()), HATCHLING_MEDIATION_DEBUGGER != 0);
    if (const auto& errors = configs->Load(); !errors.empty()) {
        for (const auto& e : errors) {
            Engine::Log::Error("{0}", e);
        }
        return false;
    }
    Installers::RegisterGameComponents(_registry);
    RegisterSceneFiles();
    if (!_scenes.HasSceneFile(kMainSceneName)) {
        Engine::Log::Error("{0}: the main scene is missing", (_contentDir / "scenes" / "main.json").string());
        return false;
    }

    // Objects that application services own (the events listener, audio) live in a scene of
    // their own that is never unloaded.
    Engine::Scene& applicationScene = _scenes.CreateScene(kApplicationSceneName);
    _applicationScope = std::make_unique<Engine::Scope>("application");
    _applicationScope->SetSearchRoot(&applicationScene, nullptr);
    try {
        _applicationInstallers.push_back(std::move(configs));
        _applicationInstallers.push_back(
            std::make_unique<Installers::ProjectInstaller>(_services, _scenes, _dataDirectory->Path()));
        for (auto& installer : _applicationInstallers) {
            installer->InstallBindings(*_applicationScope);
        }
        _applicationScope->Initialize();
    } catch (const Engine::Error& e) {
        Engine::Log::Error("{0}", e.what());
        return false;
    }
    Engine::Log::Info("Start-up 1: application scope built and initialised");

    auto& profile = _applicationScope->Resolve<Profiles::IGameProfileController>().GetGameProfile();
    if (_options.level) {
        profile.LevelNumber = *_options.level;
    }

    _scopeDirectory.SetParentForScene(kMainSceneName, _applicationScope.get());
    _subscriptions += _scenes.SceneLoaded.Subscribe([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    _subscriptions +=
        _scenes.SceneLoadFailed.Subscribe([this](const std::string& name, const std::vector<std::string>&) {
            Engine::Log::Error("Scene {0} could not be loaded; stopping", name);
            _quitRequested = true;
        });
    _subscriptions += _applicationScope->Resolve<LevelEvents>().OnLevelLoaded.Subscribe([this] {
        Engine::Log::Info("Start-up 4: OnLevelLoaded fired for {0}; it is the active scene",
                          _scenes.ActiveScene() ? _scenes.ActiveScene()->Name() : std::string("?"));
    });
    _scenes.LoadSceneAdditive(kMainSceneName);
    return true;
}

void GameApplication::OnSceneLoaded(Engine::Scene& scene) {
    if (scene.Name() == kMainSceneName) {
        auto* context = scene.FindComponent<Engine::SceneContext>(true);
        if (!context || !context->GetScope()) {
            Engine::Log::Error("{0}: the main scene has no SceneContext", kMainSceneName);
            _quitRequested = true;
            return;
        }
        // Every other scene (the levels) is enclosed by the main scene's scope.
        _scopeDirectory.SetDefaultParent(context->GetScope());
        Engine::Log::Info("Start-up 2: main scene scope built; the game controller asks for the level scene");
        return;
    }
    _levelSceneName = scene.Name();
    Engine::Log::Info("Start-up 3: level scene {0} loaded; its scopes are built", scene.Name());
}

Engine::Scope* GameApplication::MainSceneScope() const {
    Engine::Scene* main = _scenes.GetScene(kMainSceneName);
    auto* context = main ? main->FindComponent<Engine::SceneContext>(true) : nullptr;
    return context ? context->GetScope() : nullptr;
}

Engine::Scope* GameApplication::LevelSceneScope() const {
    Engine::Scene* level = _levelSceneName.empty() ? nullptr : _scenes.GetScene(_levelSceneName);
    auto* context = level ? level->FindComponent<Engine::SceneContext>(true) : nullptr;
    return context ? context->GetScope() : nullptr;
}

IGameController* GameApplication::GameControllerOrNull() const {
    Engine::Scope* main = MainSceneScope();
    return main && main->IsInitialized() ? main->TryResolve<IGameController>() : nullptr;
}

void GameApplication::RunScriptedActions() {
    const auto frame = int(_time.FrameCount());
    IGameController* controller = GameControllerOrNull();
    if (!controller) {
        return;
    }
    if (_options.nextLevelAtFrame && frame == *_options.nextLevelAtFrame) {
        Engine::Log::Info("Frame {0}: going on to the next level", frame);
        controller->OpenNextLevel();
    }
    if (_options.restartAtFrame && frame == *_options.restartAtFrame) {
        Engine::Log::Info("Frame {0}: restarting the level", frame);
        controller->RestartLevel();
    }
}

void GameApplication::RunFrame() {
    _loop.RunFrame(kHeadlessFrameTime);
    RunScriptedActions();
}

int GameApplication::Run() {
    if (!Start()) {
        return 1;
    }
    while (!_quitRequested && (!_options.frames || int(_time.FrameCount()) < *_options.frames)) {
        RunFrame();
    }
    Shutdown();
    return 0;
}

void GameApplication::Shutdown() {
    if (_shutDown || !_applicationScope) {
        return;
    }
    _shutDown = true;
    // The platform's quit notification comes first: it is what saves the profile.
    _platformEvents.OnQuit.Fire();
    _subscriptions.Clear();
    // Levels and the main scene go before the application scope their services depend on.
    while (!_scenes.Scenes().empty()) {
        _scenes.UnloadSceneAsync(_scenes.Scenes().back()->Name());
        _scenes.ProcessRequests();
    }
    _applicationScope->Dispose();
    Engine::Log::Info("Shut down after {0} frames", _time.FrameCount());
}

} // namespace Game::Core
