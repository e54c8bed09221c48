// Easing curves: map a tween's normalised time in [0, 1] to its progress. The named set is what
// designers pick by name in configuration files; a custom function covers everything else.
#pragma once

#include "engine/core/Enum.h"

#include <functional>

namespace Engine {

// The formatter reflows these name lists differently on every pass.
// clang-format off
#define HATCHLING_EEASE(X)                                                                                   \
    X(Linear, 0)                                                                                             \
    X(InSine, 1)                                                                                             \
    X(OutSine, 2)                                                                                            \
    X(InOutSine, 3)                                                                                          \
    X(InQuad, 4) X(OutQuad, 5) X(InOutQuad, 6) X(InCubic, 7) X(OutCubic, 8) X(InOutCubic, 9) X(InQuart, 10)  \
        X(OutQuart, 11) X(InOutQuart, 12) X(InQuint, 13) X(OutQuint, 14) X(InOutQuint, 15) X(InExpo, 16)     \
            X(OutExpo, 17) X(InOutExpo, 18) X(InCirc, 19) X(OutCirc, 20) X(InOutCirc, 21) X(InBack, 22)      \
                X(OutBack, 23) X(InOutBack, 24) X(InElastic, 25) X(OutElastic, 26) X(InOutElastic, 27)       \
                    X(InBounce, 28) X(OutBounce, 29) X(InOutBounce, 30)
HATCHLING_ENUM(EEase, HATCHLING_EEASE)
// clang-format on

// A designer's own curve: takes time in [0, 1], should give 0 at 0 and 1 at 1 (the tween pins
// the end points itself, so a curve that misses them slightly still lands exactly).
using EaseFunction = std::function<float(float)>;

// Back's overshoot; elastic's period is its own default per direction (0.3 in/out, 0.45 in-out).
inline constexpr float DefaultBackOvershoot = 1.70158f;

// Progress at time t. Time at or outside the ends gives exactly 0 or 1, which is what makes end
// values exact. `parameter` is Back's overshoot or Elastic's period; 0 takes the default.
float EvaluateEase(EEase ease, float t, float parameter = 0.f);

} // namespace Engine
