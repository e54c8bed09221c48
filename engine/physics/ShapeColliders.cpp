// Box, sphere and capsule colliders: their shapes and setters.
#include "engine/physics/ShapeColliders.h"

#include <algorithm>

namespace Engine {

void BoxCollider::SetSize(const Vec3& size) {
    // Clamped per axis: (2, -1, 3) becomes (2, 0, 3).
    _size = glm::max(size, Vec3(0.f));
    ShapeChanged();
}

// Describes the box in local units; the object's scale is not applied here.
ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = EColliderShape::Box;
    shape.size = _size;
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.f);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = EColliderShape::Sphere;
    shape.radius = _radius;
    return shape;
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Not raised to twice the radius: height 1 with radius 0.6 is stored as given, so radius and
    // height can be set in either order.
    _height = std::max(height, 0.f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(EAxis direction) {
    _direction = direction;
    ShapeChanged();
}

// Fills just the fields a capsule uses; size keeps its default.
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = EColliderShape::Capsule;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

} // namespace Engine
