// The seeded random generator behind every draw of the game and the level generator. Our own
// algorithm (PCG32) and our own range mapping, so a seed gives the same sequence on every
// compiler and platform.
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint64_t seed);

    uint32_t NextUInt();
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends reachable.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

    struct State {
        uint64_t state = 0;
        uint64_t increment = 0;
    };
    State GetState() const { return {_state, _increment}; }
    void SetState(State s) { _state = s.state, _increment = s.increment; }

private:
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

} // namespace Engine
