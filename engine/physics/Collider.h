// Base of the collider components (box, sphere, capsule). A collider with no enabled rigid body
// on its object or above it is static; with one, solid colliders become part of that body's shape
// and triggers follow it. Contacts go to every component of the collider's object and of its
// body's object. Layers: a body's solid colliders block and touch on the layer of the body's
// object (Bullet sees them as one object); triggers and queries use each collider's own object.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct ColliderRecord;
}

#define HATCHLING_EAXIS(E) E(X, 0) E(Y, 1) E(Z, 2)
HATCHLING_ENUM(EAxis, HATCHLING_EAXIS)

#define HATCHLING_ECOLLIDERSHAPE(X) X(Box, 0) X(Sphere, 1) X(Capsule, 2)
HATCHLING_ENUM(EColliderShape, HATCHLING_ECOLLIDERSHAPE)

// The shape in the collider's own space before the object's scale is applied.
struct ColliderShape {
    EColliderShape kind = EColliderShape::Box;
    Vec3 size{1.f};             // box: full edge lengths
    float radius = 0.5f;        // sphere and capsule
    float height = 2.f;         // capsule: total length including both caps
    EAxis direction = EAxis::Y; // capsule axis
};

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    virtual ColliderShape Shape() const = 0;

    // The enabled body this collider belongs to, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Registered with a world right now (active, enabled, and a world service exists).
    bool InWorld() const { return _record != nullptr; }
    // Creation order among the colliders of a world; queries and contacts are ordered by it.
    uint64_t Id() const { return _id; }

protected:
    template <class V> void VisitCollider(V& v) {
        v("isTrigger", _isTrigger);
        v("center", _center);
    }
    // Derived setters call this so the world rebuilds the shape before the next step.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    Vec3 _center{0.f};
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::ColliderRecord* _record = nullptr;
    uint64_t _id = 0;
};

} // namespace Engine
