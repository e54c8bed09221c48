// Clock advance and the fixed-step accumulator.
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float unscaledDeltaTime) {
    _unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.f, kMaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

int Time::TakeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting into an extra or a missing step.
    constexpr double epsilon = 1e-6;
    int steps = 0;
    while (_fixedAccumulator + epsilon >= kFixedDeltaTime) {
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    if (_fixedAccumulator < 0.0) {
        _fixedAccumulator = 0.0;
    }
    return steps;
}

} // namespace Engine
