// The bot's steering finger: a drag held on the screen that slides sideways by as much as it
// takes to carry the hero towards a lateral target, injected exactly as a player's touch.
#pragma once

#include "game/input/IPointerSource.h"

namespace Game::Autoplay {

class FingerSteering {
public:
    // sensitivity: sideways speed (metres per second) that one screen width of drag in one
    // frame gives; the steering's own figure, so the finger neither crawls nor overshoots.
    FingerSteering(Input::IPointerInjector& finger, float sensitivity)
        : _finger(finger), _sensitivity(sensitivity) {}

    // Once per frame while the hero is to be steered.
    void Steer(float heroLateral, float targetLateral);
    // Lifts the finger (a screen came up, the level ended).
    void Release();
    bool Touching() const { return _touching; }
    float FingerX() const { return _x; }

    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    // Seconds in which the finger means to close the gap (shorter: snappier, overshoots).
    void SetResponseTime(float seconds) { _responseTime = seconds; }
    void SetMaxLateralSpeed(float speed) { _maxLateralSpeed = speed; }

private:
    Input::IPointerInjector& _finger;
    float _sensitivity;
    float _responseTime = 0.2f;
    float _maxLateralSpeed = 6.f;
    float _x = 0.5f;
    bool _touching = false;
};

} // namespace Game::Autoplay
