// The standard easing formulas (Penner's set), written once for float time in [0, 1].
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Turns a tween's time into progress with pure functions that keep no state. EvaluateEase settles
// the end points first, so the formulas only see times strictly between 0 and 1. Bounce and
// elastic go through the helpers, and their in-out forms join two half-size curves at 0.5. Back
// and elastic curves leave the 0 to 1 range on the way, so callers must accept progress outside
// it.
constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. This works because n is d squared: at t = 1/d the first
// gives 1 and the second 0.25 + 0.75, so change both or neither. For t = 0.5 the second applies: t
// becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) {
        return n * t * t;
    }
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine whose swing doubles with every tenth of t. The period is a divisor and must not be 0;
// EvaluateEase passes only positive ones.
float InElastic(float t, float period) {
    const float u = t - 1.f;
    return -std::exp2(10.f * u) * std::sin((u - period / 4.f) * 2.f * Pi / period);
}

// Mirror of InElastic, equal to 1 - InElastic(1 - t, period).
float OutElastic(float t, float period) {
    return std::exp2(-10.f * t) * std::sin((t - period / 4.f) * 2.f * Pi / period) + 1.f;
}

} // namespace

float EvaluateEase(EEase ease, float t, float parameter) {
    if (!(t > 0.f)) { // NaN lands here too: a broken duration must not spread NaN into transforms
        return 0.f;
    }
    // Some formulas miss their ends: OutExpo at 1 would give 1 - 1/1024, about 0.999.
    if (t >= 1.f) {
        return 1.f;
    }
    // Zero, negative and NaN parameters all take the default.
    const float back = parameter > 0.f ? parameter : DefaultBackOvershoot;
    switch (ease) {
    case EEase::Linear:
        return t;
    case EEase::InSine:
        return 1.f - std::cos(t * Pi / 2.f);
    case EEase::OutSine:
        return std::sin(t * Pi / 2.f);
    case EEase::InOutSine:
        return -(std::cos(Pi * t) - 1.f) / 2.f;
    case EEase::InQuad:
        return t * t;
    case EEase::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case EEase::InOutQuad:
        return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case EEase::InCubic:
        return t * t * t;
    case EEase::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case EEase::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case EEase::InQuart:
        return t * t * t * t;
    case EEase::OutQuart:
        return 1.f - std::pow(1.f - t, 4.f);
    case EEase::InOutQuart:
        return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case EEase::InQuint:
        return t * t * t * t * t;
    case EEase::OutQuint:
        return 1.f - std::pow(1.f - t, 5.f);
    case EEase::InOutQuint:
        return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
    case EEase::InExpo:
        return std::exp2(10.f * t - 10.f);
    case EEase::OutExpo:
        return 1.f - std::exp2(-10.f * t);
    case EEase::InOutExpo:
        return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
    case EEase::InCirc:
        // The end checks above also keep the square roots of the circular curves from going
        // negative, which would give NaN.
        return 1.f - std::sqrt(1.f - t * t);
    case EEase::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case EEase::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                        : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case EEase::InBack:
        return (back + 1.f) * t * t * t - back * t * t;
    case EEase::OutBack: {
        const float u = t - 1.f;
        return 1.f + (back + 1.f) * u * u * u + back * u * u;
    }
    case EEase::InOutBack: {
        // The larger overshoot makes up for each half being scaled down by 2. With the default, s
        // is about 2.595 and t = 0.25 gives about -0.0997. Both halves give 0.5 in the middle.
        const float s = back * 1.525f;
        if (t < 0.5f) {
            return (4.f * t * t * ((s + 1.f) * 2.f * t - s)) / 2.f;
        }
        const float u = 2.f * t - 2.f;
        return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
    }
    case EEase::InElastic:
        return InElastic(t, parameter > 0.f ? parameter : 0.3f);
    case EEase::OutElastic:
        return OutElastic(t, parameter > 0.f ? parameter : 0.3f);
    case EEase::InOutElastic: {
        // Each half is the in or out curve squeezed into half the time.
        const float period = parameter > 0.f ? parameter : 0.45f;
        return t < 0.5f ? InElastic(2.f * t, period) / 2.f : (OutElastic(2.f * t - 1.f, period) + 1.f) / 2.f;
    }
    case EEase::InBounce:
        return 1.f - OutBounce(1.f - t);
    case EEase::OutBounce:
        return OutBounce(t);
    case EEase::InOutBounce:
        // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and gives 0.1171875.
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the named set, which is treated as linear.
    return t;
}

} // namespace Engine
