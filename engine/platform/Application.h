// The program's shell: the SDL window and its OpenGL ES 3 context (or, headless, neither),
// the event pump, and the main loop around a FrameLoop. It owns the presentation services and
// registers them in the Services it is given (or owns): Application, PlatformEvents,
// RenderWorld, MaterialLibrary, AnimatorSystem and, with a window, Renderer.
//
//   Application app(options, &services);
//   if (!app.Initialize(error)) { ... }         // says so clearly when there is no display
//   app.AddEventSink(input);                     // every SDL event goes to the sinks
//   return app.Run(frameLoop);                   // Render hook, swap, frame cap, screenshot
//
// Keys: F10 statistics overlay, F11 fullscreen, F12 screenshot (into the working folder).
#pragma once

#include "engine/core/Math.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/ISdlEventSink.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/FrameFences.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine {

class Services;
class Renderer;
class RenderWorld;
class MaterialLibrary;
class AnimatorSystem;
class SdlPlatformEvents;

struct ApplicationOptions {
    bool headless = false;     // no window, no GL, fixed frame time
    bool hiddenWindow = false; // a window that is never shown (tests)
    std::string title = "Hatchling";
    Vec2i windowSize{720, 1280}; // points; the drawable may be larger on high-DPI screens
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;             // 0: uncapped
    bool fixedTimestep = false;           // windowed runs step by fixedFrameTime too (reproducible)
    float fixedFrameTime = 1.f / 60.f;    // headless frames always use it
    int frameLimit = 0;                   // stop after this many frames; 0: until quit
    std::filesystem::path screenshotPath; // written after screenshotFrame frames
    int screenshotFrame = 0;              // 0: the last frame of frameLimit, else the first frame
    std::filesystem::path contentRoot = "content";
};

class Application {
public:
    explicit Application(ApplicationOptions options, Services* services = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window and the GL context and starts the renderer (nothing of that headless).
    bool Initialize(std::string& error);

    // Adds the engine's hooks to the loop (particles and animators in Animate, drawing in
    // Render). Run does it itself; call it when driving frames by hand.
    void Attach(FrameLoop& loop);
    // Runs frames until quit or the frame limit. Returns 0, 1 when the screenshot failed, or
    // 128 + the signal when a termination signal stopped the run.
    int Run(FrameLoop& loop);
    // One frame: events, the loop's frame, swap. False once quitting.
    bool Step(FrameLoop& loop);

    void RequestQuit();
    bool QuitRequested() const { return _quit; }
    // The termination signal that stopped the run, or 0 (see StopSignals).
    int StopSignal() const { return _stopSignal; }
    uint64_t FramesRun() const { return _frames; }

    // Sees every event before the sinks; returning true keeps the event from them (the
    // developer overlay taking the pointer it is over). One filter; an empty one removes it.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { _eventFilter = std::move(filter); }
    void AddEventSink(ISdlEventSink& sink);
    void RemoveEventSink(ISdlEventSink& sink);

    // Taken after the next frame is drawn, before it is shown. Headless runs cannot.
    void RequestScreenshot(std::filesystem::path file);
    // The last screenshot error, if any.
    const std::string& ScreenshotError() const { return _screenshotError; }
    void ToggleFullscreen();

    bool Headless() const { return _options.headless; }
    const ApplicationOptions& Options() const { return _options; }
    Vec2i DrawableSize() const;
    // In points, the unit of pointer events; the drawable may be larger on high-DPI screens.
    Vec2i WindowSize() const;
    Services& GetServices() const { return *_services; }
    PlatformEvents& Events() { return _events; }
    RenderWorld& World() { return *_world; }
    MaterialLibrary& Materials() { return *_materials; }
    AnimatorSystem& Animators() { return *_animators; }
    Renderer* GetRenderer() const { return _renderer.get(); }
    // The window and its GL context, for libraries that draw into it; null headless.
    SDL_Window* Window() const { return _window; }
    void* GLContext() const { return _glContext; }

private:
    class Keys;
    void PumpEvents();
    // True (after waiting briefly for an event) while the window is minimised or unfocused.
    bool WaitWhileSuspended();
    void TakePendingScreenshot();

    ApplicationOptions _options;
    std::unique_ptr<Services> _ownedServices;
    Services* _services;
    PlatformEvents _events;
    std::unique_ptr<RenderWorld> _world;
    std::unique_ptr<MaterialLibrary> _materials;
    std::unique_ptr<AnimatorSystem> _animators;
    std::unique_ptr<Renderer> _renderer;
    FrameFences _frameFences;
    std::unique_ptr<SdlPlatformEvents> _platformSink;
    std::unique_ptr<Keys> _keys;
    std::vector<ISdlEventSink*> _sinks;
    EventFilter _eventFilter;
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _sdlStarted = false;
    bool _quit = false;
    int _stopSignal = 0;
    bool _suspended = false;
    uint64_t _frames = 0;
    FrameLoop* _attached = nullptr;
    std::filesystem::path _pendingScreenshot;
    std::string _screenshotError;
    float _lastDelta = 1.f / 60.f;
    uint64_t _lastCounter = 0;
};

} // namespace Engine
