// A simulated body on a scene object. Colliders on the object and its children (down to the
// next body) make its shape; its centre of mass is the object's origin. The world writes the
// body's pose back to the transform after each step, and moving the transform moves the body.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyRecord;
}

// Force: mass-dependent, over the next step. Acceleration: mass-independent, over the next step.
// Impulse: mass-dependent, at once. VelocityChange: mass-independent, at once.
#define HATCHLING_EFORCEMODE(X) X(Force, 0) X(Acceleration, 1) X(Impulse, 2) X(VelocityChange, 3)
HATCHLING_ENUM(EForceMode, HATCHLING_EFORCEMODE)

// Continuous modes stop a fast body tunnelling through solid colliders (its path is swept when
// it moves more than half its size in a step). Triggers are swept for every dynamic body anyway.
#define HATCHLING_ECOLLISIONDETECTION(X) X(Discrete, 0) X(Continuous, 1) X(ContinuousSpeculative, 2)
HATCHLING_ENUM(ECollisionDetection, HATCHLING_ECOLLISIONDETECTION)

struct AxisFlags {
    bool x = false;
    bool y = false;
    bool z = false;
    template <class V> void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
    bool operator==(const AxisFlags&) const = default;
};

struct RigidbodyConstraints {
    AxisFlags freezePosition; // world axes
    AxisFlags freezeRotation; // world axes
    template <class V> void Visit(V& v) {
        v("freezePosition", freezePosition);
        v("freezeRotation", freezeRotation);
    }
    bool operator==(const RigidbodyConstraints&) const = default;
};

class Rigidbody final : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Share of the velocity lost per second, as an exponential rate: v(t) = v0 * exp(-drag * t).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    const RigidbodyConstraints& Constraints() const { return _constraints; }
    void SetConstraints(const RigidbodyConstraints& constraints);
    ECollisionDetection CollisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(ECollisionDetection mode);

    // World units per second. A kinematic body reports the speed its transform moved at and
    // ignores the setters.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Ignored while kinematic or not in a world.
    void AddForce(const Vec3& force, EForceMode mode = EForceMode::Force);
    // Pushes the body away from centre with strength falling linearly from full at the centre to
    // nothing at radius (radius <= 0: no falloff). The push direction is taken from a centre
    // lowered by upwardsModifier, which lifts bodies; a body at the centre is pushed straight up.
    void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.f,
                           EForceMode mode = EForceMode::Force);

    Vec3 Position() const;
    Quat Rotation() const;
    bool InWorld() const { return _record != nullptr; }

    template <class V> void Visit(V& v) {
        v("mass", _mass, {.min = 0.0001});
        v("drag", _drag, {.min = 0});
        v("angularDrag", _angularDrag, {.min = 0});
        v("useGravity", _useGravity);
        v("isKinematic", _isKinematic);
        v("constraints", _constraints);
        v("collisionDetection", _collisionDetection);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void PropertiesChanged();

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints;
    ECollisionDetection _collisionDetection = ECollisionDetection::Discrete;
    Vec3 _velocity{0.f}; // kept while out of a world
    Vec3 _angularVelocity{0.f};
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::BodyRecord* _record = nullptr;
};

} // namespace Engine
