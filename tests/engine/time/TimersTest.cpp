// Fixed steps, time scale, timers on scaled and real time, routines and the frame order.
#include "engine/frame/FrameLoop.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Engine;

// Drives Time, Timers and FrameLoop by hand with chosen deltas, so no result depends on a real
// clock. Time turns scaled frame time into fixed steps, while Timers takes a scaled and an
// unscaled delta per update so a timer can follow either. Subscriptions stay in locals because
// releasing one cancels its callback. The last test joins these parts and compares one frame's log
// with the expected phase order.
TEST(Time, FixedStepsFollowScaledTime) {
    Time time;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        time.BeginFrame(1.f / 60.f);
        steps += time.TakeFixedSteps();
    }
    EXPECT_EQ(steps, 50) << "one second of 0.02 s steps";
    time.SetTimeScale(0.f);
    time.BeginFrame(1.f / 60.f);
    EXPECT_EQ(time.TakeFixedSteps(), 0);
    EXPECT_EQ(time.DeltaTime(), 0.f);
    EXPECT_GT(time.UnscaledDeltaTime(), 0.f);
}

TEST(Timers, ScaledTimersWaitWhileTimeScaleIsZeroRealTimeOnesDoNot) {
    Timers timers;
    int scaled = 0, real = 0;
    Subscription a = timers.After(0.5f, [&] { ++scaled; });
    Subscription b = timers.After(
        0.5f, [&] { ++real; }, TimeKind::Unscaled);
    // A full second of real time passes with a scaled delta of 0, so only the unscaled 0.5 s timer
    // can come due.
    for (int i = 0; i < 60; ++i) {
        timers.Update(0.f, 1.f / 60.f);
    }
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    // 31 frames make about 0.517 s; 30 would land on 0.5 s, where rounding in the sum could leave
    // the timer just short.
    for (int i = 0; i < 31; ++i) {
        timers.Update(1.f / 60.f, 1.f / 60.f);
    }
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1) << "one-shot";
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST(Timers, ReleasingCancelsAndNextFrameWaitsAFrame) {
    Timers timers;
    int cancelled = 0, next = 0;
    {
        Subscription s = timers.After(0.1f, [&] { ++cancelled; });
    }
    Subscription n = timers.NextFrame([&] { ++next; });
    timers.Update(1.f, 1.f); // the frame it was asked in
    EXPECT_EQ(next, 0);
    timers.Update(1.f, 1.f);
    EXPECT_EQ(next, 1);
    timers.Update(1.f, 1.f);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(next, 1);
}

TEST(Timers, RoutineRunsStepsInOrderAcrossFrames) {
    Timers timers;
    std::vector<std::string> steps;
    bool ready = false;
    Subscription s = timers.Start(Routine()
                                      .Do([&] { steps.push_back("begin"); })
                                      .Wait(0.1f)
                                      .Do([&] { steps.push_back("waited"); })
                                      .WaitUntil([&] { return ready; })
                                      .Do([&] { steps.push_back("ready"); }));
    timers.Update(1.f, 1.f); // a routine starts counting with the frame after the one it was started in
    EXPECT_TRUE(steps.empty());
    // This frame runs the first step and also counts toward the wait: 0.05 + 0.06 = 0.11 s passes
    // 0.1 s on the next update, though 0.06 alone would not.
    timers.Update(0.05f, 0.05f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    timers.Update(0.06f, 0.06f);
    EXPECT_EQ(steps.size(), 2u);
    timers.Update(1.f, 1.f);
    ready = true;
    // The condition is checked even when no time passes, so a zero delta is enough to finish.
    timers.Update(0.f, 0.f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "waited", "ready"}));
}

namespace {
struct Recorder : Component {
    static constexpr Engine::FrameHooks UsedFrameHooks =
        Engine::FrameHooks::Update | Engine::FrameHooks::FixedUpdate | Engine::FrameHooks::LateUpdate;
    // Must be set before the first frame, since the hooks write through it.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};
} // namespace

TEST(FrameLoop, PhasesRunInFrameOrder) {
    Services services;
    ComponentRegistry registry;
    SceneLoader loader(registry, ".");
    SceneManager scenes(services, loader);
    Time time;
    Timers timers;
    FrameLoop loop(time, timers, scenes);
    std::vector<std::string> log;
    scenes.CreateScene("main").CreateObject("o").AddComponent<Recorder>().log = &log;
    // Hooks are added out of phase order, Render first, so the log matches only if the phase
    // decides the order, not the registration.
    loop.AddHook(FramePhase::Render, [&](float, float) { log.push_back("Render"); });
    loop.AddHook(FramePhase::Input, [&](float, float) { log.push_back("Input"); });
    loop.AddHook(FramePhase::PhysicsStep, [&](float dt, float) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        log.push_back("Physics");
    });
    loop.AddHook(FramePhase::Animate, [&](float, float) { log.push_back("Animate"); });
    // 0.04 s holds two fixed steps of 0.02 s, hence two FixedUpdate and Physics pairs.
    loop.RunFrame(0.04f);
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Update", "FixedUpdate", "Physics", "FixedUpdate",
                                             "Physics", "LateUpdate", "Animate", "Render"}));
}
