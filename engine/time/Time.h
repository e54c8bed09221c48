// Frame and fixed-step clocks. Scaled time follows the time scale (0 while paused); unscaled
// time is real time. During a fixed step DeltaTime is the fixed step.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (debugger, loading) must not make the game run many physics steps at once.
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    double TimeSinceStart() const { return _time; }
    double UnscaledTimeSinceStart() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Frame loop side.
    void BeginFrame(float unscaledDeltaTime);
    // The number of fixed steps the accumulated scaled time allows now.
    int TakeFixedSteps();
    void SetInFixedStep(bool inFixed) { _inFixedStep = inFixed; }

private:
    float _deltaTime = 0.f;
    float _unscaledDeltaTime = 0.f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedAccumulator = 0.0;
    float _timeScale = 1.f;
    uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace Engine
