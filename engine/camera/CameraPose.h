// What a camera shot amounts to: where the eye is, where it looks and how wide, plus the curves
// that blend one shot into the next.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace Engine {

struct CameraPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f; // vertical, degrees
};

#define HATCHLING_EBLENDCURVE(X) X(Cut, 0) X(Linear, 1) X(EaseInOut, 2) X(EaseIn, 3) X(EaseOut, 4)
HATCHLING_ENUM(EBlendCurve, HATCHLING_EBLENDCURVE)

// Maps blend progress 0..1 onto the curve.
float EvaluateBlend(EBlendCurve curve, float t);

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight);

// A blend between two shots of the same subject: the eye swings around the pivot (turning the
// shorter way, radius and height eased) and keeps looking between the two shots' aims, so the
// subject stays in view even when one shot faces it from the front and the other from behind
// (a straight line would pass through it and look away on the way).
CameraPose OrbitBlendPoses(const CameraPose& from, const CameraPose& to, const Vec3& pivot, float weight);

// The rotation that looks along forward with the world's up kept up.
Quat LookRotation(const Vec3& forward);

} // namespace Engine
