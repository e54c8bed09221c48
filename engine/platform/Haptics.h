// A light vibration pulse through SDL (game controller rumble, else a haptic device's rumble)
// with a global on/off switch. No device is normal on desktops: that is logged once, at debug
// level, and pulses are then dropped.
#pragma once

#include <cstdint>

struct _SDL_Haptic;
struct _SDL_GameController;

namespace Engine {

class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // A short, light pulse. Returns whether a device took it.
    bool LightPulse();
    bool Pulse(float strength, uint32_t milliseconds);

    // How many pulses reached a device, and how many were asked for while enabled.
    int DeliveredCount() const { return _delivered; }
    int RequestedCount() const { return _requested; }

private:
    bool OpenDevice();

    bool _enabled = true;
    bool _looked = false;
    bool _loggedMissing = false;
    _SDL_Haptic* _haptic = nullptr;
    _SDL_GameController* _controller = nullptr;
    int _delivered = 0;
    int _requested = 0;
};

} // namespace Engine
