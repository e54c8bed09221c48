// PCG32 (XSH RR) with unbiased integer ranges.
#include "engine/core/Random.h"

namespace Engine {

void Random::SetSeed(uint64_t seed) {
    _state = 0;
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rot = uint32_t(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    // Rejection sampling: drop the top partial bucket so every value is equally likely.
    const uint32_t limit = uint32_t(-span) % span;
    uint32_t r = NextUInt();
    while (r < limit) {
        r = NextUInt();
    }
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return float(NextUInt() >> 8u) / float((1u << 24u) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace Engine
