// One frame, in this order: input, scene requests, Update, as many fixed steps as the scaled
// time allows (FixedUpdate, then the physics step and its contact callbacks), LateUpdate,
// timers and tweens, end-of-frame destruction, rendering. Capabilities that are not scenes
// (input, physics, tweens, renderer) hook into their phase.
#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

#include <functional>
#include <vector>

namespace Engine {

enum class FramePhase {
    Input,       // before anything reads input this frame
    PhysicsStep, // once per fixed step, after FixedUpdate; gets the fixed step
    Animate,     // after LateUpdate and timers (tweens, animators); gets scaled and unscaled dt
    Render,      // last
};

class FrameLoop {
public:
    using Hook = std::function<void(float deltaTime, float unscaledDeltaTime)>;

    FrameLoop(Time& time, Timers& timers, SceneManager& scenes)
        : _time(time), _timers(timers), _scenes(scenes) {}

    // Hooks of one phase run in ascending order, then in the order added.
    void AddHook(FramePhase phase, Hook hook, int order = 0);

    void RunFrame(float unscaledDeltaTime);

    Time& GetTime() const { return _time; }
    Timers& GetTimers() const { return _timers; }
    SceneManager& Scenes() const { return _scenes; }

private:
    struct Entry {
        FramePhase phase;
        int order;
        Hook hook;
    };
    void RunHooks(FramePhase phase, float dt, float unscaledDt);

    Time& _time;
    Timers& _timers;
    SceneManager& _scenes;
    std::vector<Entry> _hooks;
};

} // namespace Engine
