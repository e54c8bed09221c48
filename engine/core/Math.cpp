// Euler conversions for designer-facing rotation fields.
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace Engine {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    // Yaw (y) * pitch (x) * roll (z): z is applied first to a vector.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
    float yaw = 0.f, pitch = 0.f, roll = 0.f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
    return glm::degrees(Vec3(pitch, yaw, roll));
}

} // namespace Engine
