// Start-up order: engine services and presentation, application scope (configuration,
// profile, scene manager), main scene, then the level of the profile. Shutdown runs the other
// way round.
#include "game/core/GameApplication.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/devui/EngineStatsPanel.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SceneViewer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCardView.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/LocalMediationSdk.h"
#include "game/audio/AudioInstaller.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/configs/ConfigsInstaller.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/IGameController.h"
#include "game/core/IGameProfileController.h"
#include "game/core/LevelEvents.h"
#include "game/devpanels/MediationTestPanelView.h"
#include "game/installers/GameComponents.h"
#include "game/installers/ProjectInstaller.h"
#include "game/ui/HudMoneyElement.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Game::Core {

namespace {
// Puts the whole program together and drives it, either as the game or as a viewer of one scene
// file. Start makes the checks, then builds the services; from there the frame loop does the work
// through the hooks attached to it, and the scene events link each loaded scene to its enclosing
// scope. _services is the shared registry that the engine parts are given, while game services are
// resolved from the application scope or the main scene's scope. Failures set _failed, which
// becomes the exit code, and Shutdown runs once whichever way the run ends.
constexpr const char* kMainSceneName = "main";
constexpr const char* kApplicationSceneName = "Application";
constexpr const char* kAdCardTemplate = "ui/ads/AdCard.json";

// The build's default configuration version and mediation-debugger flag (CMake settings
// HATCHLING_CONFIG_VERSION and HATCHLING_MEDIATION_DEBUGGER).
EVersion DefaultVersion() {
    auto version = Engine::EnumFromName<EVersion>(HATCHLING_CONFIG_VERSION);
    HATCHLING_ASSERT(version, "HATCHLING_CONFIG_VERSION names no version");
    return *version;
}

// A level scene (its root carries the level installer) is played, not merely shown: it needs
// the application and main scene scopes around it.
bool IsLevelScene(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // is not an object. Such a file therefore counts as no level scene, and Start passes it on to
    // the viewer.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return false;
    }
    for (const auto& object : scene["objects"]) {
        if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) {
            continue;
        }
        for (const auto& component : object["components"]) {
            if (component.is_object() && component.value("$type", "") == "LevelSceneInstaller") {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// _options and _contentDir must stay declared ahead of _loader, and _loader ahead of _scenes,
// because each is used to build the next.
GameApplication::GameApplication(LaunchOptions options)
    : _options(std::move(options)),
      _contentDir(_options.contentDir.empty() ? std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR)
                                              : _options.contentDir),
      _loader(_registry, _contentDir), _tweens(&_services), _scenes(_services, _loader),
      _loop(_time, _timers, _scenes) {
    _services.Register(_scenes);
    _services.Register(_loader);
    _services.Register(_time);
    _services.Register(_timers);
    _services.Register(_loop);
    _services.Register(_scopeDirectory);
    _services.Register(_framePacing);
    _services.Register(_haptics);
    _services.Register(_input);
    _services.Register(_options);
    _services.Register(_devPanels);
    _tweens.SetSeed(_options.seed);
}

// Covers callers that never use Run, and is harmless after it, since Shutdown returns at once the
// second time.
GameApplication::~GameApplication() {
    Shutdown();
}

void GameApplication::RegisterSceneFiles() {
    for (const char* folder : {"scenes", "levels"}) {
        std::error_code ec;
        // With the error code passed in, a folder that cannot be opened yields an empty range
        // instead of an exception. The file's stem becomes the scene name, so scenes/main.json is
        // registered as "main", the name Start looks for; both folders share one set of names.
        for (const auto& entry : std::filesystem::directory_iterator(_contentDir / folder, ec)) {
            if (entry.path().extension() == ".json") {
                _scenes.RegisterSceneFile(entry.path().stem().string(), entry.path());
            }
        }
    }
}

bool GameApplication::StartPresentation() {
    Engine::ApplicationOptions app;
    app.headless = _options.headless;
    app.windowSize = {_options.windowWidth, _options.windowHeight};
    app.contentRoot = _contentDir;
    app.frameLimit = _options.frames.value_or(0);
    app.screenshotPath = _options.screenshot;
    app.screenshotFrame = _options.screenshotFrame.value_or(0);
    // A run that ends by itself is a check or a bot: reproducible frame times.
    app.fixedTimestep = _options.frames.has_value() || _options.autoplay;
    if (!_options.screenshot.empty() && _options.headless) {
        Engine::Log::Error("--screenshot: a headless run draws nothing; run without --headless (with "
                           "SDL_VIDEODRIVER=offscreen when there is no display)");
        return false;
    }
    _application = std::make_unique<Engine::Application>(app, &_services);
    std::string error;
    if (!_application->Initialize(error)) {
        Engine::Log::Error("{0}", error);
        return false;
    }
    _application->AddEventSink(_input);
    _input.Attach(_loop);

    _physics = std::make_unique<Engine::PhysicsWorld>(_services);
    _physics->Attach(_loop);
    _cameraBrain = std::make_unique<Engine::CameraBrain>(_services);
    _cameraBrain->Attach(_loop);

    _ui = std::make_unique<Engine::UiSystem>(_contentDir);
    _services.Register(*_ui);
    _ui->Attach(_loop, _input);
    _audio = std::make_unique<Engine::AudioSystem>(_contentDir);
    if (!_options.headless) {
        _audio->OpenDevice(); // stays silent, and says so, where no device opens
    }
    _services.Register(*_audio);
    _audio->Attach(_loop);

    // The low order number places this early in the Input phase, so hooks with higher numbers
    // already work with this frame's screen size.
    _loop.AddHook(
        Engine::FramePhase::Input, [this](float, float) { UpdateViewAndScreen(); }, -200);
    _loop.AddHook(Engine::FramePhase::Animate,
                  [this](float dt, float unscaled) { _tweens.Update(dt, unscaled); });
    // After the camera brain: the renderer draws through the live virtual camera.
    _loop.AddHook(
        Engine::FramePhase::Animate,
        [this](float, float) {
            Engine::Renderer* renderer = _application->GetRenderer();
            const auto& view = _cameraBrain->Output();
            if (renderer && view.valid) {
                renderer->SetViewOverride(view.pose.position, view.pose.rotation, view.pose.fieldOfView);
            }
            // Stands outside the renderer test above so that scripted level changes happen in
            // headless runs too.
            RunScriptedActions();
        },
        100);
    if (Engine::Renderer* renderer = _application->GetRenderer()) {
        _uiRenderer = std::make_unique<Engine::UiRenderer>();
        _uiDrawList = std::make_unique<Engine::UiDrawList>();
        renderer->AddOverlayPass([this](Engine::Vec2i drawableSize) {
            // The list is filled afresh for each drawing; without the Clear, the previous frame's
            // entries would be drawn again.
            _uiDrawList->Clear();
            _ui->BuildDrawList(*_uiDrawList);
            _uiRenderer->Draw(*_uiDrawList, _ui->Textures(), drawableSize);
        });
        _devUi = std::make_unique<Engine::DevUi>(*_application, _devPanels);
        if (_devUi->Initialize(_loop)) {
            _devPanels.Add(std::make_unique<Engine::EngineStatsPanel>(_time, &_scenes), true);
        } else {
            // A failed overlay does not stop the game. The pointer goes back to null because
            // AddDeveloperPanels uses it to tell whether there is an overlay to put panels in.
            _devUi.reset();
        }
    }
    return true;
}

// Shows a file without building the application scope, so no configuration or profile is loaded. A
// file with a UiCanvas is shown as it is; other files get the surroundings they lack.
bool GameApplication::StartViewer() {
    Engine::Scene& scene = _scenes.CreateScene(_options.scene.stem().string());
    _scenes.SetActiveScene(scene);
    if (!Engine::LoadViewedFile(scene, _loader, _options.scene)) {
        return false;
    }
    if (!scene.FindComponent<Engine::UiCanvas>(true)) {
        Engine::AddMissingSurroundings(scene, _application->World());
    }
    Engine::Log::Info("Showing {0}", _options.scene.string());
    return true;
}

void GameApplication::UpdateViewAndScreen() {
    // A headless run has no drawable to measure, so the window size from the options stands in for
    // it, and input and interface are laid out as they would be in a window of that size.
    const Engine::Vec2i drawable = _application->Headless()
                                       ? Engine::Vec2i(_options.windowWidth, _options.windowHeight)
                                       : _application->DrawableSize();
    _input.SetScreenSize(drawable);
    _ui->SetScreen(drawable);
}

// Configuration and advertisement errors are gathered and logged together before giving up, so one
// run shows the full list. No scope exists yet at that point, and Shutdown then skips the steps
// that need one.
bool GameApplication::BuildApplicationScope() {
    auto configs = std::make_unique<Configs::ConfigsInstaller>(
        _contentDir, _options.configVersion.value_or(DefaultVersion()), HATCHLING_MEDIATION_DEBUGGER != 0);
    if (const auto& errors = configs->Load(); !errors.empty()) {
        for (const auto& e : errors) {
            Engine::Log::Error("{0}", e);
        }
        return false;
    }
    Ads::AdsSettings ads;
    std::vector<std::string> adsErrors = Ads::LoadAdsSettings(_contentDir / "ads" / "ads-settings.json", ads);
    // Applied after the file has been read, so that the launch options have the last word over
    // ads-settings.json.
    for (const auto& e : Ads::ApplyAdsOverrides(_options.ads, ads.network)) {
        adsErrors.push_back(e);
    }
    if (!adsErrors.empty()) {
        for (const auto& e : adsErrors) {
            Engine::Log::Error("{0}", e);
        }
        return false;
    }
    // Objects that application services own (the events listener, audio) live in a scene of
    // their own that is never unloaded.
    Engine::Scene& applicationScene = _scenes.CreateScene(kApplicationSceneName);
    _applicationScope = std::make_unique<Engine::Scope>("application");
    _applicationScope->SetSearchRoot(&applicationScene, nullptr);
    try {
        Configs::AudioConfig audio;
        // The audio settings are copied out now because moving configs into the installer list
        // below leaves the pointer null. If the chosen version has no entry, the audio installer
        // gets a default AudioConfig.
        if (auto it = configs->Versions().Configs.find(configs->Version());
            it != configs->Versions().Configs.end()) {
            audio = it->second.Audio;
        }
        _applicationInstallers.push_back(std::move(configs));
        _applicationInstallers.push_back(std::make_unique<Installers::ProjectInstaller>(
            _services, _scenes, _dataDirectory->Path(), std::move(ads), _options.seed));
        _applicationInstallers.push_back(
            std::make_unique<Audio::AudioInstaller>(applicationScene, std::move(audio)));
        // All installers add their bindings before Initialize is called, so a service may depend
        // on one that a later installer binds. The installers stay in a member and are not dropped
        // when this method returns.
        for (auto& installer : _applicationInstallers) {
            installer->InstallBindings(*_applicationScope);
        }
        _applicationScope->Initialize();
    } catch (const Engine::Error& e) {
        Engine::Log::Error("{0}", e.what());
        return false;
    }
    AttachAdCardView(applicationScene);
    AddDeveloperPanels();
    Engine::Log::Info("Start-up 1: application scope built and initialised");
    return true;
}

void GameApplication::AttachAdCardView(Engine::Scene& applicationScene) {
    // Headless runs have no card on screen: the local network then closes its cards itself
    // when their countdown ends, so bots and checks go on.
    if (!_application->GetRenderer()) {
        return;
    }
    // The cast gives null both when no SDK is bound and when a different implementation is, and in
    // either case there is no local card to show.
    auto* sdk = dynamic_cast<Ads::LocalMediationSdk*>(_applicationScope->TryResolve<Ads::IMediationSdk>());
    if (!sdk) {
        return;
    }
    std::vector<std::string> errors;
    Engine::GameObject* card = _loader.Instantiate(applicationScene, kAdCardTemplate, nullptr, errors);
    for (const auto& e : errors) {
        Engine::Log::Error("{0}", e);
    }
    auto* view = card ? card->GetComponent<Ads::AdCardView>() : nullptr;
    if (!view) {
        Engine::Log::Error("{0}: no advertisement card view; advertisements close by themselves",
                           kAdCardTemplate);
        return;
    }
    sdk->SetCardView(view);
}

void GameApplication::AddDeveloperPanels() {
    auto* sdk = dynamic_cast<Ads::LocalMediationSdk*>(_applicationScope->TryResolve<Ads::IMediationSdk>());
    auto* deployment = _applicationScope->TryResolve<Ads::AdsDeploymentSettings>();
    // _devUi exists only when there is a renderer and its own start succeeded, so a headless run
    // adds no mediation panel.
    if (_devUi && sdk && deployment) {
        _devPanels.Add(std::make_unique<DevPanels::MediationTestPanelView>(*sdk, *deployment, _devPanels));
    }
}

bool GameApplication::Start() {
    _started = true;
    // Found out now, not after a long run whose report would be lost.
    if (const auto folder = _options.report.parent_path();
        !folder.empty() && !std::filesystem::is_directory(folder)) {
        Engine::Log::Error("--report: {0}: the folder does not exist", folder.string());
        return false;
    }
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

    Installers::RegisterGameComponents(_registry);
    // Three kinds of run part here. Without --scene the normal game starts; a level scene also
    // takes the full path below, as the level to play; any other file goes to the viewer. The
    // components are registered just above because the viewer's loader needs them as well.
    const bool playScene = !_options.scene.empty() && IsLevelScene(_options.scene);
    if (!_options.scene.empty() && !playScene) {
        return StartPresentation() && StartViewer();
    }
    RegisterSceneFiles();
    if (!_scenes.HasSceneFile(kMainSceneName)) {
        Engine::Log::Error("{0}: the main scene is missing", (_contentDir / "scenes" / "main.json").string());
        return false;
    }
    // The presentation must come first: building the scope asks the application for its renderer
    // to decide on the ad card, and adds panels to the overlay. The short circuit keeps the scope
    // from being built when the presentation fails.
    if (!StartPresentation() || !BuildApplicationScope()) {
        return false;
    }

    if (playScene) {
        // --scene with a level file: that level is played in place of the level list.
        const std::string name = _options.scene.stem().string();
        _scenes.RegisterSceneFile(name, _options.scene);
        // This is a reference into the bound configuration, so the override is seen by whoever
        // resolves LevelsConfig. It has to be set before the main scene is loaded, as the
        // controller there asks for the level.
        auto& levels = _applicationScope->Resolve<Configs::LevelsConfig>();
        levels.Override = true;
        levels.OverrideName = name;
        Engine::Log::Info("Playing {0} as the level", _options.scene.string());
    }

    auto& profile = _applicationScope->Resolve<Profiles::IGameProfileController>().GetGameProfile();
    if (_options.level) {
        // Written straight into the live profile, again ahead of the main scene, so that the first
        // level asked for is already this one.
        profile.LevelNumber = *_options.level;
    }

    // The parent and the subscriptions below must be in place before LoadSceneAdditive: the main
    // scene's scope finds application services through this parent, and OnSceneLoaded has to hear
    // of that very load.
    _scopeDirectory.SetParentForScene(kMainSceneName, _applicationScope.get());
    _subscriptions += _scenes.SceneLoaded.Subscribe([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    _subscriptions +=
        _scenes.SceneLoadFailed.Subscribe([this](const std::string& name, const std::vector<std::string>&) {
            Engine::Log::Error("Scene {0} could not be loaded; stopping", name);
            _failed = true;
            RequestQuit();
        });
    _subscriptions += _applicationScope->Resolve<LevelEvents>().OnLevelLoaded.Subscribe([this] {
        Engine::Log::Info("Start-up 4: OnLevelLoaded fired for {0}; it is the active scene",
                          _scenes.ActiveScene() ? _scenes.ActiveScene()->Name() : std::string("?"));
    });
    _scenes.LoadSceneAdditive(kMainSceneName);
    // A level file played by itself with --autoplay has the simple driver and no bot.
    if ((_options.autoplay && _options.scene.empty()) || !_options.report.empty() || _options.levels) {
        _session = std::make_unique<Autoplay::AutoplaySession>(*this);
        _session->Attach(_loop);
    }
    return true;
}

void GameApplication::OnSceneLoaded(Engine::Scene& scene) {
    if (scene.Name() == kMainSceneName) {
        auto* context = scene.FindComponent<Engine::SceneContext>(true);
        // Without this scope the levels would have no parent to resolve their services from, so
        // the run ends here as failed.
        if (!context || !context->GetScope()) {
            Engine::Log::Error("{0}: the main scene has no SceneContext", kMainSceneName);
            _failed = true;
            RequestQuit();
            return;
        }
        // Every other scene (the levels) is enclosed by the main scene's scope.
        _scopeDirectory.SetDefaultParent(context->GetScope());
        Engine::Log::Info("Start-up 2: main scene scope built; the game controller asks for the level scene");
        return;
    }
    // Only the name is kept, not the scene, and the next level replaces it. LevelSceneScope looks
    // the scene up by this name at each call, so no pointer to an unloaded level is held.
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
    // While the main scope is still being initialised the answer is null, so nobody gets the
    // controller too early. Callers must expect null during start-up and after the main scene is
    // gone.
    return main && main->IsInitialized() ? main->TryResolve<IGameController>() : nullptr;
}

void GameApplication::RunScriptedActions() {
    const auto frame = int(_time.FrameCount());
    IGameController* controller = GameControllerOrNull();
    if (!controller) {
        return;
    }
    // Testing for equality makes the action happen on one frame only. A frame number that passes
    // before the controller exists is skipped, not caught up later. If both options name the same
    // frame, the next level is requested first and the restart second.
    if (_options.nextLevelAtFrame && frame == *_options.nextLevelAtFrame) {
        Engine::Log::Info("Frame {0}: going on to the next level", frame);
        controller->OpenNextLevel();
    }
    if (_options.restartAtFrame && frame == *_options.restartAtFrame) {
        Engine::Log::Info("Frame {0}: restarting the level", frame);
        controller->RestartLevel();
    }
}

void GameApplication::RequestQuit() {
    // The flag is kept apart from the application's own request because Step checks it before
    // advancing a frame.
    _quitRequested = true;
    if (_application) {
        _application->RequestQuit();
    }
}

// For callers that drive the frames themselves: the first call also runs Start. Unlike Run it does
// not shut down at the end; that is left to the caller or the destructor.
bool GameApplication::Step() {
    if (!_started && !Start()) {
        _failed = true;
        return false;
    }
    return !_quitRequested && _application->Step(_loop);
}

int GameApplication::Run() {
    if (!Start()) {
        Shutdown();
        return 1;
    }
    const int result = _application->Run(_loop);
    Shutdown();
    // _failed must be read after Shutdown, which adds the autoplay session's verdict to it. A
    // failed session thus returns 1 even if the loop itself ended with 0.
    return _failed ? 1 : result;
}

void GameApplication::Shutdown() {
    if (_shutDown) {
        return;
    }
    _shutDown = true;
    if (_application && _applicationScope) {
        // The platform's quit notification comes first: it is what saves the profile.
        _application->Events().OnQuit.Fire();
    }
    if (_session) {
        // The session finishes while the level and its scopes are still loaded; the object itself
        // is destroyed only after they have been unloaded.
        _session->Finish();
        _failed = _failed || _session->Failed();
    }
    // Dropped before the scenes go, so that unloading them cannot call back into this object.
    _subscriptions.Clear();
    // Panels watch services of the scopes below; the overlay draws into the window.
    for (Engine::IDevPanel* panel : _devPanels.Panels()) {
        _devPanels.Remove(panel->Name());
    }
    _devUi.reset();
    // Levels and the main scene go before the application scope their services depend on;
    // the application's own objects go after it.
    auto unloadNewest = [this] {
        // The unload is only queued, and no further frame will come to carry it out, so
        // ProcessRequests does it now. The loops below rely on this, as they end only when the
        // last scene has really left the list.
        _scenes.UnloadSceneAsync(_scenes.Scenes().back()->Name());
        _scenes.ProcessRequests();
    };
    // Works from the newest scene back: with Application, main and a level loaded, the level goes
    // first, then main, and the loop stops at Application. A viewer run has no Application scene,
    // so this loop empties the list by itself.
    while (!_scenes.Scenes().empty() && _scenes.Scenes().back()->Name() != kApplicationSceneName) {
        unloadNewest();
    }
    _session.reset();
    if (_applicationScope) {
        _applicationScope->Dispose();
        Engine::Log::Info("Shut down after {0} frames", _time.FrameCount());
    }
    while (!_scenes.Scenes().empty()) {
        unloadNewest();
    }
}

} // namespace Game::Core
