// Blend curves and pose blending.
#include "engine/camera/CameraPose.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float EvaluateBlend(EBlendCurve curve, float t) {
    // Callers pass elapsed time over duration, which can overshoot on the last step; without the
    // clamp, 1.1 on the ease-in-out curve would give 0.968 instead of 1.
    t = Clamp01(t);
    switch (curve) {
    case EBlendCurve::Cut:
        // Full weight even at progress 0, so a cut never shows the old shot.
        return 1.f;
    case EBlendCurve::Linear:
        return t;
    case EBlendCurve::EaseIn:
        return t * t;
    case EBlendCurve::EaseOut:
        return 1.f - (1.f - t) * (1.f - t);
    case EBlendCurve::EaseInOut:
    default:
        // The slope is zero at both ends, so motion starts and stops gently: 0.25 gives 0.156, 0.5
        // gives 0.5.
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

Quat LookRotation(const Vec3& forward) {
    const float length = glm::length(forward);
    // Written as a negated test so that a NaN length also ends in the identity rotation instead of
    // being divided by.
    if (!(length > 1e-6f)) {
        return Quat(1.f, 0.f, 0.f, 0.f);
    }
    const Vec3 f = forward / length;
    Vec3 up(0.f, 1.f, 0.f);
    // Looking almost straight up or down, the cross product with world up would nearly vanish, so
    // Z stands in as the up hint.
    if (std::fabs(glm::dot(f, up)) > 0.999f) {
        up = Vec3(0.f, 0.f, 1.f);
    }
    // The columns are the rotated X, Y and Z axes, so +Z is the viewing direction, as AimNear
    // assumes.
    const Vec3 right = glm::normalize(glm::cross(up, f));
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

namespace {

// The point of a shot's line of sight nearest the pivot: what the shot aims at around it.
Vec3 AimNear(const CameraPose& pose, const Vec3& pivot) {
    const Vec3 forward = pose.rotation * Vec3(0.f, 0.f, 1.f);
    // The minimum of 0.1 keeps the aim point in front of the eye even when the pivot lies beside
    // or behind it.
    return pose.position + forward * std::max(glm::dot(pivot - pose.position, forward), 0.1f);
}

} // namespace

CameraPose OrbitBlendPoses(const CameraPose& from, const CameraPose& to, const Vec3& pivot, float weight) {
    constexpr float kPi = 3.14159265359f;
    const Vec3 a = from.position - pivot;
    const Vec3 b = to.position - pivot;
    const float radiusA = std::hypot(a.x, a.z);
    const float radiusB = std::hypot(b.x, b.z);
    if (radiusA < 1e-3f || radiusB < 1e-3f) {
        return BlendPoses(from, to, weight); // straight above the pivot: no direction to swing
    }
    // Yaw is measured from +Z towards +X, which is why sine gives x and cosine gives z below.
    const float yawA = std::atan2(a.x, a.z);
    float turn = std::atan2(b.x, b.z) - yawA;
    // From 170 to -170 degrees the plain difference is -340; the remainder turns it into +20.
    turn = std::remainder(turn, 2.f * kPi); // the shorter way round
    const float yaw = yawA + turn * weight;
    const float radius = Lerp(radiusA, radiusB, weight);
    CameraPose out;
    out.position = pivot + Vec3(std::sin(yaw) * radius, Lerp(a.y, b.y, weight), std::cos(yaw) * radius);
    const Vec3 aim = glm::mix(AimNear(from, pivot), AimNear(to, pivot), weight);
    out.rotation = LookRotation(aim - out.position);
    // The ends are the shots themselves, roll and noise included.
    if (weight <= 0.f) {
        out.rotation = from.rotation;
    } else if (weight >= 1.f) {
        out.rotation = to.rotation;
    }
    out.fieldOfView = Lerp(from.fieldOfView, to.fieldOfView, weight);
    return out;
}

} // namespace Engine
