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

} // namespace Engine
