// Notifications from the operating system, delivered on the main thread: the application was
// paused (sent to the background, minimised) or resumed, gained or lost focus, is quitting,
// or its drawable size changed.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Engine {

class PlatformEvents {
public:
    Signal<bool> OnPause; // true: paused
    Signal<bool> OnFocus; // true: has focus
    Signal<> OnQuit;
    Signal<Vec2i> OnResize; // drawable size in pixels
};

} // namespace Engine
