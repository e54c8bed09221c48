// The frame order.
#include "engine/frame/FrameLoop.h"

#include <algorithm>

namespace Engine {

// Runs a frame as a fixed sequence of hooks, scene calls and timers, with the hooks held in one
// list sorted by phase and then order.
void FrameLoop::AddHook(FramePhase phase, Hook hook, int order) {
    Entry entry{phase, order, std::move(hook)};
    // upper_bound lands after equal entries, so ties keep the order they were added: with orders
    // 0, 0 in a phase, a new 0 goes third and a -100 first.
    auto at = std::upper_bound(_hooks.begin(), _hooks.end(), entry, [](const Entry& a, const Entry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    _hooks.insert(at, std::move(entry));
}

void FrameLoop::RunHooks(FramePhase phase, float dt, float unscaledDt) {
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].phase == phase) {
            _hooks[i].hook(dt, unscaledDt);
        }
    }
}

void FrameLoop::RunFrame(float unscaledDeltaTime) {
    _time.BeginFrame(unscaledDeltaTime);
    const float dt = _time.DeltaTime();
    const float unscaled = _time.UnscaledDeltaTime();

    RunHooks(FramePhase::Input, dt, unscaled);
    _scenes.ProcessRequests();
    _scenes.Update();

    // Taken once per frame; a count of 0 skips FixedUpdate and the PhysicsStep hooks altogether.
    const int steps = _time.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        _time.SetInFixedStep(true);
        _scenes.FixedUpdate();
        RunHooks(FramePhase::PhysicsStep, _time.FixedDeltaTime(), _time.FixedDeltaTime());
        _time.SetInFixedStep(false);
    }

    _scenes.LateUpdate();
    _timers.Update(dt, unscaled);
    RunHooks(FramePhase::Animate, dt, unscaled);
    _scenes.EndFrame();
    RunHooks(FramePhase::Render, dt, unscaled);
}

} // namespace Engine
