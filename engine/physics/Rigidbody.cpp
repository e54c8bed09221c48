// Rigid body component: designer values, velocities and forces, forwarded to the Bullet body.
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// The Bullet body, built now if the component joined the world since the last step: game code
// often enables an object and pushes it in the same breath.
btRigidBody* BuiltBody(PhysicsWorld::Impl* impl, BodyRecord* record) {
    // Both are null while the component is outside a world, so callers must be ready for a null
    // result.
    if (!impl || !record) {
        return nullptr;
    }
    // Attachments come first: colliders enabled since the last step may not be assigned to a body
    // yet, and the compound is built from the assigned ones.
    if (!record->body || record->rebuild) {
        impl->ResolveAttachments();
        impl->RebuildBody(*record);
    }
    return record->body.get();
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void Rigidbody::OnEnable() {
    PhysicsWorld* world = GetServices().Find<PhysicsWorld>();
    if (!world) {
        Log::Warning("Physics: rigid body on '{0}' has no physics world to join", Object().Name());
        return;
    }
    _world = world;
    _world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world) {
        PhysicsWorld* world = _world;
        // Cleared before Remove, so anything that calls back into this component during the
        // removal, AddForce for instance, already finds it out of the world.
        _world = nullptr;
        world->Remove(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN fails too; 0, -2, NaN and infinity all leave the
    // old mass in place.
    if (!(mass > 0.f) || !std::isfinite(mass)) {
        Log::Error("Physics: mass {0} on '{1}' must be a positive number; kept {2}", mass, Object().Name(),
                   _mass);
        return;
    }
    _mass = mass;
    if (_world) {
        // Mass goes through a rebuild instead of PropertiesChanged, and at once, so an impulse
        // later in the same frame already meets the new mass.
        _world->MarkBodyDirty(*this);
        BuiltBody(_world->_impl.get(), _record);
    }
}

void Rigidbody::SetDrag(float drag) {
    // A negative rate would make exp(-drag * t) grow and speed the body up, so it becomes 0.
    _drag = std::max(drag, 0.f);
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.f);
    PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) {
        return;
    }
    // Without a built body the stored velocities are left as they were.
    if (_record && _record->body && !kinematic) {
        // Leaving kinematic mode starts from rest rather than from the speed of the last move.
        _velocity = Vec3(0.f);
        _angularVelocity = Vec3(0.f);
        _record->body->setLinearVelocity(btVector3(0, 0, 0));
        _record->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    _isKinematic = kinematic;
    // At once, so a force added right after the switch is not lost.
    if (_world) {
        _world->MarkBodyDirty(*this);
        BuiltBody(_world->_impl.get(), _record);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    PropertiesChanged();
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& constraints) {
    _constraints = constraints;
    PropertiesChanged();
}

void Rigidbody::SetCollisionDetection(ECollisionDetection mode) {
    _collisionDetection = mode;
    PropertiesChanged();
}

// Updates the existing Bullet body in place, with no rebuild. Without one, only the component's
// field has changed.
void Rigidbody::PropertiesChanged() {
    if (_world && _record && _record->body) {
        _world->_impl->ApplyBodyProperties(*_record);
    }
}

Vec3 Rigidbody::Velocity() const {
    // The solver changes the speed during a step, so Bullet's value wins over the stored one once
    // a body exists.
    if (_record && _record->body) {
        return FromBt(_record->body->getLinearVelocity());
    }
    return _isKinematic ? Vec3(0.f) : _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (_isKinematic || !Finite(velocity)) {
        return;
    }
    _velocity = velocity;
    if (btRigidBody* body = _record ? _record->body.get() : nullptr) {
        // The factor works per axis: with (1, 0, 1), a velocity of (3, 4, 0) reaches Bullet as (3,
        // 0, 0), while _velocity keeps all three components.
        body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    if (_record && _record->body) {
        return FromBt(_record->body->getAngularVelocity());
    }
    return _isKinematic ? Vec3(0.f) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (_isKinematic || !Finite(velocity)) {
        return;
    }
    _angularVelocity = velocity;
    if (btRigidBody* body = _record ? _record->body.get() : nullptr) {
        body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
    }
}

void Rigidbody::AddForce(const Vec3& force, EForceMode mode) {
    if (_isKinematic || !Finite(force) || !_world) {
        return;
    }
    btRigidBody* body = BuiltBody(_world->_impl.get(), _record);
    if (!body) {
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
    case EForceMode::Force:
        body->applyCentralForce(f);
        break;
    case EForceMode::Acceleration:
        // Bullet divides the force by the mass, so multiplying first cancels it: acceleration 5 on
        // mass 4 gives force 20, and 20 / 4 is 5 again.
        body->applyCentralForce(f * _mass);
        break;
    case EForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case EForceMode::VelocityChange:
        // Bullet's apply calls use the linear factor themselves but setLinearVelocity does not, so
        // it is applied here to keep frozen axes still.
        body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
        break;
    }
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  EForceMode mode) {
    if (!std::isfinite(strength) || !Finite(centre) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        return;
    }
    const Vec3 position = Position();
    const float distance = glm::length(position - centre);
    if (radius > 0.f && distance > radius) {
        return;
    }
    // At distance 4 of radius 10 the factor is 0.6, and at the radius itself it is 0. Testing the
    // radius first also avoids dividing by zero.
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    // Only the direction uses the lowered centre; the falloff keeps the real distance. With the
    // centre at the origin, a modifier of 4 and a body at (3, 0, 0), the push points along (0.6,
    // 0.8, 0).
    Vec3 direction = position - (centre - Vec3(0.f, upwardsModifier, 0.f));
    const float length = glm::length(direction);
    // A body right at the lowered centre has no direction; dividing by zero length would give NaN,
    // which AddForce drops.
    direction = length > 1e-6f ? direction / length : Vec3(0.f, 1.f, 0.f);
    AddForce(direction * (strength * falloff), mode);
}

Vec3 Rigidbody::Position() const {
    if (_record && _record->body) {
        // Once built, the body answers with Bullet's pose, so a transform moved by game code shows
        // up here only after the world has synced it.
        return FromBt(_record->body->getWorldTransform().getOrigin());
    }
    return Object().GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    if (_record && _record->body) {
        return FromBt(_record->body->getWorldTransform().getRotation());
    }
    return Object().GetTransform().Rotation();
}

} // namespace Engine
