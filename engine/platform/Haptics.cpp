// Finds a rumble-capable device on first use; subsystems are opened lazily because most runs
// (tests, desktop) have none.
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

// Sends rumble pulses to one remembered device, preferring a controller with rumble to a haptic
// device. Pulse calls OpenDevice, which searches on its first call and answers from the stored
// handles afterwards; LightPulse is Pulse with fixed values. The destructor closes whichever
// handle is open before it quits the subsystems behind them.
Haptics::~Haptics() {
    if (_haptic) {
        SDL_HapticClose(_haptic);
    }
    if (_controller) {
        SDL_GameControllerClose(_controller);
    }
    if (_looked) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
}

bool Haptics::OpenDevice() {
    if (_looked) {
        return _haptic || _controller;
    }
    // Set before the search, so that a failed one is not repeated on every pulse; a device
    // connected later is not looked for.
    _looked = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Debug("Haptics: SDL haptic subsystem unavailable ({0})", SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (SDL_IsGameController(i)) {
            _controller = SDL_GameControllerOpen(i);
            // Clearing the pointer after closing lets the loop go on to the next controller.
            if (_controller && !SDL_GameControllerHasRumble(_controller)) {
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
            }
        }
    }
    for (int i = 0; i < SDL_NumHaptics() && !_controller && !_haptic; ++i) {
        _haptic = SDL_HapticOpen(i);
        if (_haptic && SDL_HapticRumbleInit(_haptic) != 0) {
            SDL_HapticClose(_haptic);
            _haptic = nullptr;
        }
    }
    return _haptic || _controller;
}

bool Haptics::LightPulse() {
    return Pulse(0.3f, 30);
}

bool Haptics::Pulse(float strength, uint32_t milliseconds) {
    if (!_enabled) {
        return false;
    }
    ++_requested;
    if (!OpenDevice()) {
        if (!_loggedMissing) {
            _loggedMissing = true;
            Log::Debug("Haptics: no rumble device; pulses are dropped");
        }
        return false;
    }
    strength = std::clamp(strength, 0.f, 1.f);
    int result = -1;
    if (_controller) {
        // The clamp above keeps the product within 16 bits: 0.5 truncates to 32767 and 1 gives
        // 65535.
        const auto level = Uint16(strength * 0xFFFF);
        result = SDL_GameControllerRumble(_controller, level, level, milliseconds);
    } else if (_haptic) {
        result = SDL_HapticRumblePlay(_haptic, strength, milliseconds);
    }
    if (result == 0) {
        ++_delivered;
        return true;
    }
    Log::Debug("Haptics: pulse failed ({0})", SDL_GetError());
    return false;
}

} // namespace Engine
