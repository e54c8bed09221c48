// The application's pause, focus and quit notifications as signals, and the one signal that
// says "save now" (pausing, losing focus, quitting, or an explicit request such as consent).
#pragma once

#include "engine/core/Signal.h"

namespace Game::Save {

class IApplicationEventsListener {
public:
    virtual ~IApplicationEventsListener() = default;
    virtual Engine::Signal<>& OnTimeToSave() = 0;
    virtual Engine::Signal<>& OnAppQuit() = 0;
    virtual Engine::Signal<bool>& OnAppPause() = 0; // true: the application was paused
    virtual Engine::Signal<bool>& OnAppFocus() = 0; // true: the application has focus
};

} // namespace Game::Save
