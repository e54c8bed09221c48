// The drag: a proportional move towards the target, re-gripped near the screen edges the way a
// thumb lifts and comes back to the middle.
#include "game/autoplay/FingerSteering.h"

#include <algorithm>
#include <cmath>

namespace Game::Autoplay {

namespace {
// A finger close to an edge cannot slide further; a new press re-measures from where it lands,
// so lifting and pressing again in the middle does not jerk the hero.
constexpr float kEdge = 0.08f;
constexpr float kDeadZone = 0.05f; // metres: close enough, leave the finger still
} // namespace

void FingerSteering::Steer(float heroLateral, float targetLateral) {
    if (!_touching) {
        _x = 0.5f;
        _finger.InjectDown(_x);
        _touching = true;
        return;
    }
    const float gap = targetLateral - heroLateral;
    if (std::fabs(gap) < kDeadZone || _sensitivity <= 0.f) {
        return;
    }
    const float speed = std::clamp(gap / _responseTime, -_maxLateralSpeed, _maxLateralSpeed);
    const float delta = speed / _sensitivity;
    const float next = _x + delta;
    if (next < kEdge || next > 1.f - kEdge) {
        // Out of room this way: lift now, press in the middle on the next frame.
        Release();
        return;
    }
    _x = next;
    _finger.InjectMove(_x);
}

void FingerSteering::Release() {
    if (_touching) {
        _finger.InjectUp();
        _touching = false;
    }
}

} // namespace Game::Autoplay
