// Creation, frame hooks and teardown of the engine's systems, in the order the header gives.
#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/devui/DevUi.h"
#include "engine/devui/EngineStatsPanel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiOpaqueCover.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

Runtime::Runtime(RuntimeOptions options, ComponentRegistry& registry)
    : _options(std::move(options)), _loader(registry, _options.shell.contentRoot),
      _scenes(std::make_unique<SceneManager>(_services, _loader)),
      _loop(std::make_unique<FrameLoop>(_time, _timers, *_scenes)) {
    _services.Register(*_scenes);
    _services.Register(_loader);
    _services.Register(_time);
    _services.Register(_timers);
    _services.Register(*_loop);
    _services.Register(_scopeDirectory);
    _services.Register(_framePacing);
    _services.Register(_haptics);
    _random.SetSeed(_options.randomSeed);
    _services.Register(_random);
    if (_options.input) {
        _services.Register(_input);
    }
    _services.Register(_devPanels);
}

Runtime::~Runtime() {
    CloseDeveloperTools();
    // Scenes first: their components hold on to every system below.
    UnloadAllScenes();
    _scenes.reset();
    _tweens.reset();
    if (_audio) {
        _services.Unregister<AudioSystem>();
        _audio.reset();
    }
    _uiDrawList.reset();
    _uiRenderer.reset();
    if (_ui) {
        _services.Unregister<UiSystem>();
        _ui.reset();
    }
    _cameraBrain.reset();
    _physics.reset();
    if (_application) {
        _application->RemoveEventSink(_input);
    }
    _application.reset();
}

void Runtime::CloseDeveloperTools() {
    for (IDevPanel* panel : _devPanels.Panels()) {
        _devPanels.Remove(panel->Name());
    }
    _devUi.reset();
}

void Runtime::UnloadAllScenes() {
    if (!_scenes) {
        return;
    }
    while (!_scenes->Scenes().empty()) {
        _scenes->UnloadSceneAsync(_scenes->Scenes().back()->Name());
        _scenes->ProcessRequests();
    }
}

bool Runtime::Start(std::string& error) {
    if (_application) {
        return true;
    }
    const std::filesystem::path& content = _options.shell.contentRoot;
    _application = std::make_unique<Application>(_options.shell, &_services);
    if (_options.ui && !_options.shell.headless) {
        // The interface font and the first scene's pictures are read on workers while the
        // window and the GL driver start on this thread: all of them come before the first
        // frame, and the driver's start is the longest.
        _ui = std::make_unique<UiSystem>(content, true);
        _ui->LoadFontInBackground();
        if (!_options.firstScene.empty()) {
            _ui->PrefetchPictures(_options.firstScene);
        }
    }
    if (!_application->Initialize(error)) {
        _ui.reset();
        return false;
    }
    FrameLoop& loop = *_loop;
    if (_options.input) {
        _application->AddEventSink(_input);
        _input.Attach(loop);
    }
    if (_options.physics) {
        _physics = std::make_unique<PhysicsWorld>(_services);
        _physics->Attach(loop);
    }
    if (_options.cameraBrain) {
        _cameraBrain = std::make_unique<CameraBrain>(_services);
        _cameraBrain->Attach(loop);
    }
    if (_options.ui) {
        if (!_ui) {
            _ui = std::make_unique<UiSystem>(content, !_options.shell.headless);
        }
        _services.Register(*_ui);
        _ui->Attach(loop, _input);
    }
    if (_options.audio) {
        _audio = std::make_unique<AudioSystem>(content);
        if (!_options.shell.headless) {
            _audio->OpenDevice(); // stays silent, and says so, where no device opens
        }
        _services.Register(*_audio);
        _audio->Attach(loop);
    }
    // Before anything reads the pointer or lays out the interface this frame.
    loop.AddHook(
        FramePhase::Input, [this](float, float) { UpdateViewAndScreen(); }, -200);
    if (_options.tweens) {
        _tweens = std::make_unique<Tweens>(&_services);
        _tweens->SetSeed(_options.tweenSeed);
        loop.AddHook(FramePhase::Animate,
                     [this](float dt, float unscaled) { _tweens->Update(dt, unscaled); });
    }
    Renderer* renderer = _application->GetRenderer();
    // After the camera brain (same phase, order 0): the renderer draws through the live virtual
    // camera. The shell's own animator and drawing hooks join on the first frame.
    if (_cameraBrain && renderer) {
        loop.AddHook(
            FramePhase::Animate,
            [this, renderer](float, float) {
                const auto& view = _cameraBrain->Output();
                if (view.valid) {
                    renderer->SetViewOverride(view.pose.position, view.pose.rotation, view.pose.fieldOfView);
                }
            },
            100);
    }
    if (_ui && renderer) {
        _uiRenderer = std::make_unique<UiRenderer>();
        _uiDrawList = std::make_unique<UiDrawList>();
        // The interface is laid out before the 3D scene is drawn, so that a veil over the
        // whole screen spares the scene beneath it; the overlay pass then draws that list.
        renderer->SetCoverQuery([this](Vec2i) {
            BuildInterfaceDrawList();
            return _uiCover.has_value();
        });
        renderer->AddOverlayPass([this](Vec2i drawableSize) {
            if (!_uiListBuilt) {
                BuildInterfaceDrawList();
            }
            _uiListBuilt = false;
            if (_uiCover) {
                _uiRenderer->DrawOverCover(*_uiDrawList, _ui->Textures(), drawableSize, *_uiCover);
            } else {
                _uiRenderer->Draw(*_uiDrawList, _ui->Textures(), drawableSize);
            }
        });
    }
    if (_options.devUi && renderer) {
        _devUi = std::make_unique<DevUi>(*_application, _devPanels);
        if (_devUi->Initialize(loop)) {
            _devPanels.Add(std::make_unique<EngineStatsPanel>(_time, _scenes.get()), true);
        } else {
            _devUi.reset();
        }
    }
    return true;
}

void Runtime::BuildInterfaceDrawList() {
    _uiDrawList->Clear();
    _ui->BuildDrawList(*_uiDrawList);
    _uiCover = FindOpaqueCover(*_uiDrawList);
    _uiListBuilt = true;
}

void Runtime::UpdateViewAndScreen() {
    // Headless, both are the configured size.
    const Vec2i drawable = _application->DrawableSize();
    _input.SetScreenSize(drawable, _application->WindowSize());
    if (_ui) {
        _ui->SetScreen(drawable, _options.safeArea);
    }
}

bool Runtime::Step() {
    return _application && _application->Step(*_loop);
}

int Runtime::Run() {
    if (!_application) {
        Log::Error("the engine runtime was run before it started");
        return 1;
    }
    return _application->Run(*_loop);
}

void Runtime::RequestQuit() {
    if (_application) {
        _application->RequestQuit();
    }
}

} // namespace Engine
