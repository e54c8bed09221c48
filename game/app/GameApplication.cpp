// Start-up order: engine runtime, application scope (configuration, profile, scene manager),
// main scene, then the level of the profile. Shutdown runs the other way round.
#include "game/app/GameApplication.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/SceneViewer.h"
#include "engine/ui/UiCanvas.h"
#include "game/app/SceneFileKind.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/autoplay/PressableButtonLog.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/IGameController.h"
#include "game/core/LevelEvents.h"
#include "game/core/SceneManager.h"
#include "game/installers/GameComponents.h"
#include "game/installers/LevelSceneInstaller.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IGameSaver.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Game::App {

namespace {
constexpr const char* kMainSceneName = "main";

std::filesystem::path ContentDirOf(const Core::LaunchOptions& options) {
    return options.contentDir.empty() ? std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR)
                                      : options.contentDir;
}

// The game runs every engine system; a run that ends by itself is a check or a bot and gets
// reproducible frame times.
Engine::RuntimeOptions RuntimeOptionsOf(const Core::LaunchOptions& options) {
    Engine::RuntimeOptions runtime;
    Engine::ApplicationOptions& shell = runtime.shell;
    shell.headless = options.headless;
    shell.windowSize = {options.windowWidth, options.windowHeight};
    shell.contentRoot = ContentDirOf(options);
    shell.frameLimit = options.frames.value_or(0);
    shell.screenshotPath = options.screenshot;
    shell.screenshotFrame = options.screenshotFrame.value_or(0);
    shell.fixedTimestep = options.frames.has_value() || options.autoplay;
    // The main scene's interface (the loading screen, then the menu) is what the first
    // frames draw; a viewed file's pictures are read as they are drawn.
    if (options.scene.empty() || IsLevelSceneFile(options.scene)) {
        runtime.firstScene = ContentDirOf(options) / "scenes" / (std::string(kMainSceneName) + ".json");
    }
    runtime.tweenSeed = options.seed;
    runtime.randomSeed = options.seed;
    return runtime;
}

// A level that cannot be played stops the run. The level scope that saves at quit went with the
// previous level, so the progress of the levels played before this one is saved here.
void SaveProgressNow(Engine::Scope& applicationScope) {
    if (auto* saver = applicationScope.TryResolve<Save::IGameSaver>()) {
        saver->Save(applicationScope.Resolve<Profiles::IGameProfileController>().GetGameProfile());
    }
}
} // namespace

GameApplication::GameApplication(Core::LaunchOptions options)
    : _options(std::move(options)), _contentDir(ContentDirOf(_options)),
      _runtime(RuntimeOptionsOf(_options), _registry), _time(_runtime.GetTime()),
      _scriptedFrames(_options.nextLevelAtFrame, _options.restartAtFrame, _runtime.GetTime(),
                      [this] { return GameControllerOrNull(); }) {}

GameApplication::~GameApplication() {
    Shutdown();
}

void GameApplication::RegisterSceneFiles() {
    for (const char* folder : {"scenes", "levels"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_contentDir / folder, ec)) {
            if (entry.path().extension() == ".json") {
                _runtime.Scenes().RegisterSceneFile(entry.path().stem().string(), entry.path());
            }
        }
    }
}

bool GameApplication::StartEngine() {
    if (!_options.screenshot.empty() && _options.headless) {
        Engine::Log::Error("--screenshot: a headless run draws nothing; run without --headless (with "
                           "SDL_VIDEODRIVER=offscreen when there is no display)");
        return false;
    }
    std::string error;
    if (!_runtime.Start(error)) {
        Engine::Log::Error("{0}", error);
        return false;
    }
    _scriptedFrames.Attach(_runtime.Loop());
    return true;
}

bool GameApplication::StartViewer() {
    Engine::SceneManager& scenes = _runtime.Scenes();
    Engine::Scene& scene = scenes.CreateScene(_options.scene.stem().string());
    scenes.SetActiveScene(scene);
    if (!Engine::LoadViewedFile(scene, _runtime.Loader(), _options.scene)) {
        return false;
    }
    if (!scene.FindComponent<Engine::UiCanvas>(true)) {
        Engine::AddMissingSurroundings(scene, _runtime.Shell()->World());
    }
    Engine::Log::Info("Showing {0}", _options.scene.string());
    return true;
}

bool GameApplication::Start() {
    _started = true;
#ifdef __GLIBC__
    if (_options.headless) {
        // Without a window the one other thread is the scene loader's worker that reads the next
        // level ahead. On a heap of its own what it parsed kept 2 to 3 MiB more resident than the
        // same documents on the main heap, whose gaps the rest of the run fills. One heap for both:
        // they rarely allocate at the same moment. (Set before any thread has a heap.)
        mallopt(M_ARENA_MAX, 1);
    }
#endif
    // Found out now, not after a long run whose report or picture would be lost.
    for (const auto& [flag, file] :
         {std::pair{"--report", _options.report}, std::pair{"--screenshot", _options.screenshot}}) {
        std::string error;
        if (!file.empty() && !Engine::CheckOutputFile(file, error)) {
            Engine::Log::Error("{0}: {1}", flag, error);
            return false;
        }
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
    Engine::Services& services = _runtime.GetServices();
    services.Register(*_dataDirectory);
    services.Register(*_preferences);

    Installers::RegisterGameComponents(_registry);
    const bool playScene = !_options.scene.empty() && IsLevelSceneFile(_options.scene);
    if (!_options.scene.empty() && !playScene) {
        return StartEngine() && StartViewer();
    }
    Engine::SceneManager& scenes = _runtime.Scenes();
    RegisterSceneFiles();
    if (!scenes.HasSceneFile(kMainSceneName)) {
        Engine::Log::Error("{0}: the main scene is missing", (_contentDir / "scenes" / "main.json").string());
        return false;
    }
    // Read while the window and the graphics start: frame 1 only builds the main scene. A run
    // without a window has nothing to hide the reading behind and loads at once.
    const bool readAheadAtStart = !_options.headless;
    if (readAheadAtStart) {
        scenes.PrefetchScenes({kMainSceneName});
    }
    if (!StartEngine() || !_application.Build(_options, _contentDir, _dataDirectory->Path(), _runtime)) {
        return false;
    }
    Engine::Scope& applicationScope = *_application.Get();
    Engine::Log::Info("Start-up 1: application scope built and initialised");

    if (playScene) {
        // --scene with a level file: that level is played in place of the level list.
        const std::string name = _options.scene.stem().string();
        scenes.RegisterSceneFile(name, _options.scene);
        auto& levels = applicationScope.Resolve<Configs::LevelsConfig>();
        levels.Override = true;
        levels.OverrideName = name;
        Engine::Log::Info("Playing {0} as the level", _options.scene.string());
    }

    auto& profile = applicationScope.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    if (_options.level) {
        profile.LevelNumber = *_options.level;
    }
    // The first level is known now; it is read while the main scene loads and the loading
    // screen is drawn.
    if (readAheadAtStart) {
        scenes.PrefetchScenes(
            {kMainSceneName,
             Core::LevelSceneNameOf(applicationScope.Resolve<Configs::LevelsConfig>(), profile.LevelNumber)});
    }

    _runtime.Scopes().SetParentForScene(kMainSceneName, &applicationScope);
    _subscriptions += scenes.SceneLoaded.Subscribe([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    _subscriptions += scenes.SceneLoadFailed.Subscribe([this](const std::string& name,
                                                              const std::vector<std::string>&) {
        SaveProgressNow(*_application.Get());
        Engine::Log::Error("Scene {0} could not be loaded; stopping (the progress so far is saved)", name);
        _failed = true;
        RequestQuit();
    });
    _subscriptions += applicationScope.Resolve<Core::LevelEvents>().OnLevelLoaded.Subscribe([this] {
        Engine::Scene* active = _runtime.Scenes().ActiveScene();
        Engine::Log::Info("Start-up 4: OnLevelLoaded fired for {0}; it is the active scene",
                          active ? active->Name() : std::string("?"));
    });
    scenes.LoadSceneAdditive(kMainSceneName);
    if (_options.autoplay || !_options.report.empty() || _options.levels) {
        _session = std::make_unique<Autoplay::AutoplaySession>(*this);
        _session->Attach(_runtime.Loop());
    }
    if (_options.logButtons && _runtime.Ui()) {
        _buttonLog =
            std::make_unique<Autoplay::PressableButtonLog>(scenes, *_runtime.Ui(), _runtime.GetInput());
        _buttonLog->Attach(_runtime.Loop());
    }
    if (_options.logSounds && _runtime.Audio()) {
        _subscriptions +=
            _runtime.Audio()->OnClipStarted.Subscribe([](const Engine::AudioClip& clip, float volume) {
                Engine::Log::Info("Clip started: {0} at volume {1}", clip.Path(), volume);
            });
    }
    return true;
}

void GameApplication::OnSceneLoaded(Engine::Scene& scene) {
    if (scene.Name() == kMainSceneName) {
        auto* context = scene.FindComponent<Engine::SceneContext>(true);
        if (!context || !context->GetScope()) {
            Engine::Log::Error("{0}: the main scene has no SceneContext", kMainSceneName);
            _failed = true;
            RequestQuit();
            return;
        }
        // Every other scene (the levels) is enclosed by the main scene's scope.
        _runtime.Scopes().SetDefaultParent(context->GetScope());
        Engine::Log::Info("Start-up 2: main scene scope built; the game controller asks for the level scene");
        return;
    }
    // A level scene without its installer would load and then wait for ever for its level to
    // start: refuse it, naming the file.
    if (!scene.FindComponent<Installers::LevelSceneInstaller>(true)) {
        const std::filesystem::path* file = _runtime.Scenes().SceneFile(scene.Name());
        Engine::Log::Error("{0}: /objects: {1}", file ? file->string() : scene.Name(),
                           scene.Objects().empty()
                               ? "a level needs objects, and this one has none"
                               : "no object carries the LevelSceneInstaller a level needs");
        SaveProgressNow(*_application.Get());
        _failed = true;
        RequestQuit();
        return;
    }
    _levelSceneName = scene.Name();
    Engine::Log::Info("Start-up 3: level scene {0} loaded; its scopes are built", scene.Name());
}

Engine::Scope* GameApplication::SceneScope(const std::string& name, SceneContextFound& found) const {
    Engine::Scene* scene = name.empty() ? nullptr : _runtime.Scenes().GetScene(name);
    if (!scene) {
        return nullptr;
    }
    // A context that came, went or moved in the tree moved the revision (which is never the
    // same for two scenes); its scope is made in its Awake, so that is asked every time.
    if (found.scene != scene || found.revision != scene->Revision()) {
        found = {scene, scene->Revision(), scene->FindComponent<Engine::SceneContext>(true)};
    }
    return found.context ? found.context->GetScope() : nullptr;
}

Engine::Scope* GameApplication::MainSceneScope() const {
    return SceneScope(kMainSceneName, _mainContext);
}

Engine::Scope* GameApplication::LevelSceneScope() const {
    return SceneScope(_levelSceneName, _levelContext);
}

Core::IGameController* GameApplication::GameControllerOrNull() const {
    Engine::Scope* main = MainSceneScope();
    return main && main->IsInitialized() ? main->TryResolve<Core::IGameController>() : nullptr;
}

void GameApplication::RequestQuit() {
    _quitRequested = true;
    _runtime.RequestQuit();
}

bool GameApplication::Step() {
    if (!_started && !Start()) {
        _failed = true;
        return false;
    }
    return !_quitRequested && _runtime.Step();
}

int GameApplication::Run() {
    if (!Start()) {
        Shutdown();
        return 1;
    }
    const int result = _runtime.Run();
    Shutdown();
    // An interrupted run says so whatever else happened; it saved on the way out.
    if (_runtime.Shell() && _runtime.Shell()->StopSignal() != 0) {
        return result;
    }
    return _failed ? 1 : result;
}

void GameApplication::Shutdown() {
    if (_shutDown) {
        return;
    }
    _shutDown = true;
    if (_runtime.Shell() && _application.Get()) {
        // The platform's quit notification comes first: it is what saves the profile.
        _runtime.Shell()->Events().OnQuit.Fire();
    }
    if (_session) {
        _session->Finish();
        _failed = _failed || _session->Failed();
    }
    _subscriptions.Clear();
    _runtime.CloseDeveloperTools();
    // Levels and the main scene go before the application scope their services depend on;
    // the application's own objects go after it.
    Engine::SceneManager& scenes = _runtime.Scenes();
    while (!scenes.Scenes().empty() && scenes.Scenes().back()->Name() != ApplicationServices::SceneName) {
        scenes.UnloadSceneAsync(scenes.Scenes().back()->Name());
        scenes.ProcessRequests();
    }
    _session.reset();
    _buttonLog.reset();
    if (_application.Get()) {
        _application.Dispose();
        Engine::Log::Info("Shut down after {0} frames", _time.FrameCount());
    }
    _runtime.UnloadAllScenes();
}

} // namespace Game::App
