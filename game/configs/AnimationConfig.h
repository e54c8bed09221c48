// Run-animation playback speed per skin. Editing the speeds fires UpdateSpeeds so the hero's
// animator re-applies its speed at once.
#pragma once

#include "engine/core/Signal.h"
#include "game/vocabulary/Enumerations.h"

#include <map>

namespace Game::Configs {

struct AnimationConfig {
    std::map<ESkin, float> RunAnimSpeed;
    Engine::Signal<> UpdateSpeeds;

    AnimationConfig() = default;
    // A copy is a new record: it takes the speeds, never the listeners of the original.
    AnimationConfig(const AnimationConfig& other) : RunAnimSpeed(other.RunAnimSpeed) {}
    AnimationConfig& operator=(const AnimationConfig& other) {
        RunAnimSpeed = other.RunAnimSpeed;
        return *this;
    }

    void Update() const { UpdateSpeeds.Fire(); }

    template <class V> void Visit(V& v) { v("RunAnimSpeed", RunAnimSpeed, {.min = 0.0}); }
};

} // namespace Game::Configs
