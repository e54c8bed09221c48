// One-shot timers, next-frame calls and routines, on scaled time (stopped while the time scale
// is 0) or real time. Every call returns a Subscription: keep it (in a SubscriptionBag) for as
// long as the callback may run; releasing it cancels.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"

#include <functional>
#include <memory>

namespace Engine {

enum class TimeKind { Scaled, Unscaled };

class Timers {
public:
    Timers();
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    Subscription After(float seconds, std::function<void()> action, TimeKind kind = TimeKind::Scaled);
    // Runs on the next frame's timer pass (never in the frame it was asked in).
    Subscription NextFrame(std::function<void()> action);
    Subscription Start(Routine routine, TimeKind kind = TimeKind::Scaled);

    // Called once per frame by the frame loop.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    size_t ActiveCount() const;

private:
    struct Core;
    std::shared_ptr<Core> _core;
};

} // namespace Engine
