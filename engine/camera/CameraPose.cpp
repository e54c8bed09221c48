// Blend curves and pose blending.
#include "engine/camera/CameraPose.h"

#include <cmath>

namespace Engine {

float EvaluateBlend(EBlendCurve curve, float t) {
    t = Clamp01(t);
    switch (curve) {
    case EBlendCurve::Cut:
        return 1.f;
    case EBlendCurve::Linear:
        return t;
    case EBlendCurve::EaseIn:
        return t * t;
    case EBlendCurve::EaseOut:
        return 1.f - (1.f - t) * (1.f - t);
    case EBlendCurve::EaseInOut:
    default:
        return t * t * (3.f - 2.f * t);
    }
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
    CameraPose out;
    out.position = glm::mix(from.position, to.position, weight);
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    out.fieldOfView = Lerp(from.fieldOfView, to.fieldOfView, weight);
    return out;
}

} // namespace Engine
