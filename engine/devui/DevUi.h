// The developer overlay: Dear ImGui over the game, drawn as the renderer's last overlay pass.
// F9 opens and closes it; while it is open it reads the window's events first and keeps the
// pointer and keys it uses from the game. Its menu bar lists the registered panels. Only with
// a window: headless runs have the panel registry and no overlay.
#pragma once

#include "engine/core/Math.h"

union SDL_Event;

namespace Engine {

class Application;
class DevPanelRegistry;
class FrameLoop;

class DevUi {
public:
    // Drawn after every other overlay (the interface, the statistics).
    static constexpr int OverlayOrder = 10000;

    DevUi(Application& application, DevPanelRegistry& panels);
    ~DevUi();
    DevUi(const DevUi&) = delete;
    DevUi& operator=(const DevUi&) = delete;

    // Creates the Dear ImGui context and its SDL and GL ES 3 backends, hooks the window's
    // events and the overlay pass, and ticks the panels every frame. False (and nothing hooked)
    // without a window.
    bool Initialize(FrameLoop& loop);

    // True when the event is the overlay's and the game must not see it.
    bool HandleEvent(const SDL_Event& event);

private:
    void Draw(Vec2i drawableSize);

    Application& _application;
    DevPanelRegistry& _panels;
    bool _initialized = false;
};

} // namespace Engine
