// A timed sequence of waits and actions, run by Timers:
//   timers.Start(Routine().Wait(0.5f).Do(openLid).WaitUntil(landed).Do(pay));
#pragma once

#include <functional>
#include <vector>

namespace Engine {

// Builds a timed sequence by chained calls and runs nothing itself. Each builder call appends one
// step and returns the same object, so the order of the calls is the order of execution.
// Timers::Start copies the finished list, so a routine changed afterwards does not affect one
// already started.
class Routine {
public:
    struct Step {
        // The kind decides which field below is read: seconds for Wait, action for Do, condition
        // for WaitUntil.
        enum class Kind { Wait, Do, WaitUntil, NextFrame } kind;
        float seconds = 0.f;
        std::function<void()> action;
        std::function<bool()> condition;
    };

    Routine& Wait(float seconds) {
        _steps.push_back({Step::Kind::Wait, seconds, {}, {}});
        return *this;
    }
    Routine& Do(std::function<void()> action) {
        _steps.push_back({Step::Kind::Do, 0.f, std::move(action), {}});
        return *this;
    }
    Routine& WaitUntil(std::function<bool()> condition) {
        _steps.push_back({Step::Kind::WaitUntil, 0.f, {}, std::move(condition)});
        return *this;
    }
    Routine& NextFrame() {
        _steps.push_back({Step::Kind::NextFrame, 0.f, {}, {}});
        return *this;
    }
    const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;
};

} // namespace Engine
