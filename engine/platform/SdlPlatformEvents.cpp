// SDL event translation.
#include "engine/platform/SdlPlatformEvents.h"

#include <SDL.h>

namespace Engine {

// Maps SDL events onto OnPause, OnFocus, OnQuit and OnResize, and remembers the last state so that
// repeats can be dropped. Pause and quit go through SetPaused and SendQuit, which set their flag
// before firing, so a handler that asks Paused or QuitSent sees the new state. Focus is passed on
// without a comparison, so a repeated SDL focus event fires again.
void SdlPlatformEvents::SetPaused(bool paused) {
    if (_paused != paused) {
        _paused = paused;
        _events.OnPause.Fire(paused);
    }
}

void SdlPlatformEvents::SendQuit() {
    // Closing the last window can bring both a window close event and SDL_QUIT; the first one
    // fires and the flag, which stays set, swallows the other.
    if (!_quitSent) {
        _quitSent = true;
        _events.OnQuit.Fire();
    }
}

void SdlPlatformEvents::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        SendQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            _events.OnFocus.Fire(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            _events.OnFocus.Fire(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            SendQuit();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            // Both arrive for one change; the drawable size (pixels, not points) is what counts.
            const Vec2i size =
                _drawableSize ? _drawableSize() : Vec2i(event.window.data1, event.window.data2);
            // _lastSize starts at -1, so the first real size is reported. After that, two events
            // that both yield 1280x720 fire once.
            if (size != _lastSize) {
                _lastSize = size;
                _events.OnResize.Fire(size);
            }
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace Engine
