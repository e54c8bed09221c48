// The one owner of the engine's systems. It creates each once, in one order, registers them in
// its Services and hooks them into the frame loop, and tears them down the other way round.
// The game and every tool start through it; none assembles engine parts by hand.
//
//   Runtime runtime(options, registry);     // services, time, timers, scenes, frame loop
//   if (!runtime.Start(error)) { ... }      // shell, rendering, physics, camera, interface ...
//   return runtime.Run();                   // frames until quit or the frame limit
//
// Creation order: services, time, timers, scene loader, scene manager, frame loop, scope
// directory, frame pacing, haptics, developer panels (constructor); then in Start the shell with
// rendering, materials and animators, input, physics, camera brain, interface system and its
// overlay renderer, audio, developer overlay, tweens. Teardown unloads every scene first (their
// components hold on to the systems), then destroys the systems in reverse.
#pragma once

#include "engine/core/Random.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/FramePacing.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/RuntimeOptions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class AudioSystem;
class CameraBrain;
class DevUi;
class PhysicsWorld;
class Tweens;
class UiRenderer;
class UiSystem;
struct UiDrawList;

class Runtime {
public:
    // The registry must outlive the runtime; components may still be registered before Start.
    Runtime(RuntimeOptions options, ComponentRegistry& registry);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Opens the shell (window or not) and starts the optional systems. False with the reason
    // when no window or renderer can be had.
    bool Start(std::string& error);
    // One frame: events, the loop's frame, swap. False once quitting.
    bool Step();
    // Frames until quit or the frame limit; 0, or 1 when the screenshot failed.
    int Run();
    void RequestQuit();
    // Removes the developer panels (they watch services of the scenes' scopes) and closes the
    // overlay; teardown does it first, an owner whose scopes go earlier calls it before them.
    void CloseDeveloperTools();
    // Unloads every scene, newest first, the way teardown does (for owners whose scopes must go
    // between the scenes and the systems).
    void UnloadAllScenes();

    const RuntimeOptions& Options() const { return _options; }
    bool Started() const { return _application != nullptr; }
    Services& GetServices() { return _services; }
    Time& GetTime() { return _time; }
    Timers& GetTimers() { return _timers; }
    SceneLoader& Loader() { return _loader; }
    SceneManager& Scenes() const { return *_scenes; }
    FrameLoop& Loop() { return *_loop; }
    ScopeDirectory& Scopes() { return _scopeDirectory; }
    Input& GetInput() { return _input; }
    Random& GetRandom() { return _random; }
    DevPanelRegistry& DevPanels() { return _devPanels; }
    // Null before Start, or when the option is off (the overlay pieces also headless).
    Application* Shell() const { return _application.get(); }
    PhysicsWorld* Physics() const { return _physics.get(); }
    CameraBrain* Cameras() const { return _cameraBrain.get(); }
    UiSystem* Ui() const { return _ui.get(); }
    AudioSystem* Audio() const { return _audio.get(); }
    DevUi* DeveloperOverlay() const { return _devUi.get(); }
    Tweens* GetTweens() const { return _tweens.get(); }

private:
    void UpdateViewAndScreen();
    // Lays the interface out into _uiDrawList and notes where an opaque cover starts.
    void BuildInterfaceDrawList();

    RuntimeOptions _options;
    Services _services;
    Time _time;
    Timers _timers;
    SceneLoader _loader;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<FrameLoop> _loop;
    ScopeDirectory _scopeDirectory;
    FramePacing _framePacing;
    Haptics _haptics;
    Random _random;
    Input _input;
    DevPanelRegistry _devPanels;
    std::unique_ptr<Application> _application;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<CameraBrain> _cameraBrain;
    std::unique_ptr<UiSystem> _ui;
    std::unique_ptr<UiRenderer> _uiRenderer;
    std::unique_ptr<UiDrawList> _uiDrawList;
    std::optional<uint32_t> _uiCover; // first index of the list's opaque full-screen cover
    bool _uiListBuilt = false;        // built this frame, before the 3D scene
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<DevUi> _devUi;
    std::unique_ptr<Tweens> _tweens;
};

} // namespace Engine
