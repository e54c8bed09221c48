// Turns SDL window and application events into PlatformEvents: pause on minimise or entering
// the background (once per change), focus, quit (once), and drawable-size changes.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/ISdlEventSink.h"
#include "engine/platform/PlatformEvents.h"

#include <functional>

namespace Engine {

class SdlPlatformEvents : public ISdlEventSink {
public:
    using SizeQuery = std::function<Vec2i()>;

    SdlPlatformEvents(PlatformEvents& events, SizeQuery drawableSize)
        : _events(events), _drawableSize(std::move(drawableSize)) {}

    void HandleSdlEvent(const SDL_Event& event) override;

    bool Paused() const { return _paused; }
    // Until the first focus loss the window counts as focused: without a window manager X11
    // may never say that it has focus.
    bool Focused() const { return _focused; }
    bool QuitSent() const { return _quitSent; }
    // For quits that do not come from SDL (frame limit, a menu button).
    void SendQuit();

private:
    void SetPaused(bool paused);

    PlatformEvents& _events;
    SizeQuery _drawableSize;
    bool _paused = false;
    bool _focused = true;
    bool _quitSent = false;
    Vec2i _lastSize{-1};
};

} // namespace Engine
