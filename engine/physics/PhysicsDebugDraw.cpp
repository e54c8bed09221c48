// Collider outlines as line segments, for a renderer's debug overlay.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

namespace {

constexpr Color kStatic{0.6f, 0.6f, 0.6f, 1.f};
constexpr Color kTrigger{0.2f, 0.9f, 0.3f, 1.f};
constexpr Color kDynamic{0.3f, 0.5f, 1.f, 1.f};
constexpr Color kKinematic{1.f, 0.85f, 0.2f, 1.f};
constexpr int kCircleSegments = 16;

// Draws a closed ring in the plane of u and v, which must be perpendicular unit vectors for it to
// be round with the given radius.
void Circle(const std::function<void(const DebugLine&)>& line, const Vec3& centre, const Vec3& u,
            const Vec3& v, float radius, const Color& color) {
    // A sixteenth of a turn, about 0.393 radians. With radius 1 the first segment runs from u to
    // about 0.924 u + 0.383 v.
    constexpr float kStep = 6.28318530718f / kCircleSegments;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = kStep * static_cast<float>(i);
        const float a1 = kStep * static_cast<float>(i + 1);
        line({centre + (u * std::cos(a0) + v * std::sin(a0)) * radius,
              centre + (u * std::cos(a1) + v * std::sin(a1)) * radius, color});
    }
}

} // namespace

// Outlines are worked out from the components and their transforms, not from Bullet's shapes. The
// callback runs inside the loop over the registered colliders, so it must not add or remove any.
void PhysicsWorld::DrawDebug(const std::function<void(const DebugLine&)>& line) const {
    for (const auto& record : _impl->colliders) {
        const Collider& collider = *record->collider;
        Color color = kStatic;
        // The trigger colour takes precedence, so a trigger that follows a body does not show the
        // body's colour.
        if (collider.IsTrigger()) {
            color = kTrigger;
        } else if (Rigidbody* body = collider.AttachedRigidbody()) {
            color = body->IsKinematic() ? kKinematic : kDynamic;
        }
        const Transform& t = collider.Object().GetTransform();
        // Mirrored objects have negative scale, which would turn half extents and radii negative.
        const Vec3 scale = glm::abs(t.LossyScale());
        const Quat rotation = t.Rotation();
        const Vec3 centre = t.TransformPoint(collider.Center());
        const Vec3 ax = rotation * Vec3(1, 0, 0);
        const Vec3 ay = rotation * Vec3(0, 1, 0);
        const Vec3 az = rotation * Vec3(0, 0, 1);
        const ColliderShape shape = collider.Shape();
        switch (shape.kind) {
        case EColliderShape::Box: {
            const Vec3 h = shape.size * scale * 0.5f;
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 lies at +x, -y, +z.
                corners[i] = centre + ax * (i & 1 ? h.x : -h.x) + ay * (i & 2 ? h.y : -h.y) +
                             az * (i & 4 ? h.z : -h.z);
            }
            for (int i = 0; i < 8; ++i) {
                for (int bit = 1; bit < 8; bit <<= 1) {
                    // Each corner is joined only to those with one more bit set, so the 12 edges
                    // are drawn once each.
                    if (!(i & bit)) {
                        line({corners[i], corners[i | bit], color});
                    }
                }
            }
            break;
        }
        case EColliderShape::Sphere: {
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with
            // scale (1, 2, 3) gives 1.5.
            const float r = shape.radius * std::max({scale.x, scale.y, scale.z});
            Circle(line, centre, ax, ay, r, color);
            Circle(line, centre, ay, az, r, color);
            Circle(line, centre, az, ax, r, color);
            break;
        }
        case EColliderShape::Capsule: {
            const int axis = static_cast<int>(shape.direction);
            const Vec3 axes[3] = {ax, ay, az};
            const Vec3 along = axes[axis];
            // The two cross axes follow in cyclic order; for a capsule along Y, u is z and v is x.
            const Vec3 u = axes[(axis + 1) % 3];
            const Vec3 v = axes[(axis + 2) % 3];
            const float r = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // The height includes both caps, so the radius is taken off each half. Unscaled,
            // height 2 and radius 0.5 leave 0.5; height 0.8 would go negative and is clamped to 0,
            // which draws a sphere.
            const float half = std::max(shape.height * scale[axis] * 0.5f - r, 0.f);
            const Vec3 top = centre + along * half;
            const Vec3 bottom = centre - along * half;
            Circle(line, top, u, v, r, color);
            Circle(line, bottom, u, v, r, color);
            Circle(line, top, u, along, r, color);
            Circle(line, bottom, u, along, r, color);
            for (const Vec3& side : {u, -u, v, -v}) {
                line({top + side * r, bottom + side * r, color});
            }
            break;
        }
        }
    }
}

} // namespace Engine
