// The SDL shell and the main loop.
#include "engine/platform/Application.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatformEvents.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/DriverTime.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Services.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <ctime>
#include <string_view>
#include <vector>

namespace Engine {

// The application's own keys, handled like any other event sink.
class Application::Keys : public ISdlEventSink {
public:
    explicit Keys(Application& app) : _app(app) {}
    void HandleSdlEvent(const SDL_Event& event) override {
        if (event.type != SDL_KEYDOWN || event.key.repeat) {
            return;
        }
        switch (event.key.keysym.sym) {
        case SDLK_F10:
            if (Renderer* renderer = _app.GetRenderer()) {
                renderer->SetStatsOverlayVisible(!renderer->StatsOverlayVisible());
            }
            break;
        case SDLK_F11:
            _app.ToggleFullscreen();
            break;
        case SDLK_F12: {
            char stamp[32];
            const std::time_t now = std::time(nullptr);
            std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::localtime(&now));
            _app.RequestScreenshot(Format("screenshot-{0}.png", stamp));
            break;
        }
        default:
            break;
        }
    }

private:
    Application& _app;
};

Application::Application(ApplicationOptions options, Services* services)
    : _options(std::move(options)), _ownedServices(services ? nullptr : std::make_unique<Services>()),
      _services(services ? services : _ownedServices.get()), _world(std::make_unique<RenderWorld>()),
      _materials(std::make_unique<MaterialLibrary>(_options.contentRoot)),
      _animators(std::make_unique<AnimatorSystem>()) {
    if (_options.fixedFrameTime <= 0.f) {
        _options.fixedFrameTime = 1.f / 60.f;
    }
    _services->Register(*this);
    _services->Register(_events);
    _services->Register(*_world);
    _services->Register(*_materials);
    _services->Register(*_animators);
    _platformSink = std::make_unique<SdlPlatformEvents>(_events, [this] { return DrawableSize(); });
    _keys = std::make_unique<Keys>(*this);
    _sinks = {_platformSink.get(), _keys.get()};
}

Application::~Application() {
    // The renderer's GL objects go while the context still exists.
    if (_renderer) {
        _services->Unregister<Renderer>();
        _renderer.reset();
    }
    if (_glContext) {
        _frameFences.Release();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    if (_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    _services->Unregister<AnimatorSystem>();
    _services->Unregister<MaterialLibrary>();
    _services->Unregister<RenderWorld>();
    _services->Unregister<PlatformEvents>();
    _services->Unregister<Application>();
}

namespace {
// SDL falls back to its display-less drivers when no display answers; a player would then
// watch a game run invisibly. Those drivers are used only when asked for by name.
bool VideoDriverWasChosen(std::string& error) {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (driver != "offscreen" && driver != "dummy") {
        return true;
    }
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (requested && std::string(requested).find(driver) != std::string::npos) {
        return true;
    }
    error = "No display found: run with --headless, or set SDL_VIDEODRIVER=offscreen to draw "
            "without a display.";
    return false;
}
} // namespace

bool Application::Initialize(std::string& error) {
    StopSignals::Install();
    if (_options.headless) {
        Log::Info("Headless: no window, fixed frame time {0} s", _options.fixedFrameTime);
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = Format("Cannot open a window: {0}. Without a display, run with --headless, or set "
                       "SDL_VIDEODRIVER=offscreen to render without one.",
                       SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    if (!VideoDriverWasChosen(error)) {
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _options.hiddenWindow ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (_options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const Vec2i size = glm::max(_options.windowSize, Vec2i(16));
    // Smooth edges where the driver offers them; fall back to none. A window on SDL's offscreen
    // driver is never shown: it is a pbuffer whose frames are read back (tests, pictures,
    // benchmarks). There the post pass smooths the edges, so its pictures do not depend on the
    // driver's multisampling, and the start does not pay for multisampled buffers: on Mesa's
    // software rasteriser they were a sixth of the start-up, and its edge probe found that they
    // did not smooth edges anyway.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    // The 3D text font is read on a worker while SDL loads the GL driver and makes the context.
    _renderer = std::make_unique<Renderer>(*_world, *_materials);
    _renderer->LoadFontInBackground();
    const std::vector<int> sampleCounts = offscreen ? std::vector<int>{0} : std::vector<int>{4, 0};
    for (int samples : sampleCounts) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, flags);
        if (_window) {
            _glContext = SDL_GL_CreateContext(_window);
            if (_glContext) {
                break;
            }
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
    }
    if (!_window || !_glContext) {
        _renderer.reset();
        error = Format("Cannot create an OpenGL ES 3.0 context: {0}. Without a GPU or display, run with "
                       "--headless, or set SDL_VIDEODRIVER=offscreen.",
                       SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_glContext));
    if (_options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Debug("vsync unavailable: {0}", SDL_GetError());
    }
    if (!_renderer->Initialize(error)) {
        _renderer.reset();
        error = "The renderer cannot start: " + error;
        return false;
    }
    _services->Register(*_renderer);
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

Vec2i Application::DrawableSize() const {
    if (!_window) {
        return _options.windowSize;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

Vec2i Application::WindowSize() const {
    if (!_window) {
        return _options.windowSize;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

void Application::AddEventSink(ISdlEventSink& sink) {
    _sinks.push_back(&sink);
}

void Application::RemoveEventSink(ISdlEventSink& sink) {
    std::erase(_sinks, &sink);
}

void Application::RequestQuit() {
    _quit = true;
    _platformSink->SendQuit();
}

void Application::RequestScreenshot(std::filesystem::path file) {
    _pendingScreenshot = std::move(file);
}

void Application::ToggleFullscreen() {
    if (!_window) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Application::Attach(FrameLoop& loop) {
    if (_attached == &loop) {
        return;
    }
    _attached = &loop;
    // Late in Animate, so tweens and game code have moved things first.
    loop.AddHook(
        FramePhase::Animate,
        [this](float dt, float) {
            _animators->Advance(dt);
            _world->AdvanceParticles(dt, _renderer != nullptr);
        },
        100);
    loop.AddHook(FramePhase::Render, [this](float dt, float) {
        if (_renderer) {
            if (_window) {
                // Here rather than after the last swap: this frame's updates (a level load
                // among them) have run meanwhile, while the driver finished the earlier frame.
                DriverTime::Scope driverTime;
                _frameFences.WaitForRoom();
            }
            _renderer->Render(DrawableSize(), dt);
        }
    });
}

void Application::PumpEvents() {
    if (!_sdlStarted) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (_eventFilter && _eventFilter(event)) {
            continue;
        }
        // Copy: a sink may add or remove sinks.
        const std::vector<ISdlEventSink*> sinks = _sinks;
        for (ISdlEventSink* sink : sinks) {
            sink->HandleSdlEvent(event);
        }
    }
    if (_platformSink->QuitSent()) {
        _quit = true;
    }
}

bool Application::WaitWhileSuspended() {
    // A minimised or unfocused window stops the game as a phone stops an app in the background:
    // no frame runs (nothing moves, no time passes in the game) until it comes back.
    // A window that is never shown (tests, picture tools) has nothing to come back to.
    const bool suspended =
        _sdlStarted && !_options.hiddenWindow && (_platformSink->Paused() || !_platformSink->Focused());
    if (suspended != _suspended) {
        _suspended = suspended;
        if (suspended) {
            Log::Info("Suspended after frame {0}: the window is {1}", _frames,
                      _platformSink->Paused() ? "minimised or hidden" : "without focus");
        } else {
            Log::Info("Resumed after frame {0}", _frames);
            // The time away is not a frame's time.
            _lastCounter = SDL_GetPerformanceCounter();
        }
    }
    if (suspended) {
        SDL_WaitEventTimeout(nullptr, 100);
    }
    return suspended;
}

void Application::TakePendingScreenshot() {
    if (_pendingScreenshot.empty()) {
        return;
    }
    const std::filesystem::path file = std::move(_pendingScreenshot);
    _pendingScreenshot.clear();
    if (!_renderer) {
        _screenshotError = Format("{0}: a headless run draws nothing; run without --headless (with "
                                  "SDL_VIDEODRIVER=offscreen when there is no display)",
                                  file.string());
        Log::Error("{0}", _screenshotError);
        return;
    }
    std::string error;
    if (_renderer->SaveScreenshot(file, DrawableSize(), error)) {
        Log::Info("Screenshot written: {0}", file.string());
        _screenshotError.clear();
    } else {
        _screenshotError = error;
        Log::Error("{0}", error);
    }
}

bool Application::Step(FrameLoop& loop) {
    Attach(loop);
    PumpEvents();
    if (const int signal = StopSignals::Received(); signal != 0 && _stopSignal == 0) {
        _stopSignal = signal;
        Log::Warning("Signal {0} received: saving and stopping", signal);
        RequestQuit();
    }
    if (_quit) {
        return false;
    }
    if (WaitWhileSuspended()) {
        return !_quit;
    }
    const auto started = std::chrono::steady_clock::now();
    float dt = _options.fixedFrameTime;
    if (!_options.headless && !_options.fixedTimestep && _sdlStarted) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = _frames == 0 ? _options.fixedFrameTime
                          : float(double(now - _lastCounter) / double(SDL_GetPerformanceFrequency()));
        _lastCounter = now;
    }
    _lastDelta = dt;
    loop.RunFrame(dt);
    ++_frames;

    const bool lastFrame = _options.frameLimit > 0 && _frames >= uint64_t(_options.frameLimit);
    if (!_options.screenshotPath.empty()) {
        const uint64_t at = _options.screenshotFrame > 0 ? uint64_t(_options.screenshotFrame)
                            : _options.frameLimit > 0    ? uint64_t(_options.frameLimit)
                                                         : 1;
        if (_frames == at) {
            RequestScreenshot(_options.screenshotPath);
        }
    }
    TakePendingScreenshot();
    if (_renderer) {
        _renderer->SetFrameCpuTime(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    if (_window) {
        // A swap of an off-screen (pbuffer) surface is a no-op that flushes nothing: without
        // this the software driver keeps every frame's orphaned buffers queued, gigabytes of them.
        {
            DriverTime::Scope driverTime; // the driver's share of the frame, told apart from ours
            glFlush();
            SDL_GL_SwapWindow(_window);
            _frameFences.EndFrame();
        }
        // The cap holds where vsync is missing (offscreen, some drivers) or faster than 60 Hz.
        if (_options.targetFrameRate > 0 && !_options.fixedTimestep) {
            const double budget = 1.0 / _options.targetFrameRate;
            const double spent =
                double(SDL_GetPerformanceCounter() - _lastCounter) / SDL_GetPerformanceFrequency();
            if (spent < budget) {
                SDL_Delay(Uint32((budget - spent) * 1000.0));
            }
        }
    }
    if (lastFrame) {
        RequestQuit();
    }
    return !_quit;
}

int Application::Run(FrameLoop& loop) {
    while (Step(loop)) {
    }
    if (_stopSignal != 0) {
        return StopSignals::ExitCode(_stopSignal);
    }
    return _screenshotError.empty() ? 0 : 1;
}

} // namespace Engine
