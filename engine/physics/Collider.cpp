// Collider registration with the world service and the shared designer values.
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

namespace Engine {

void Collider::OnEnable() {
    PhysicsWorld* world = GetServices().Find<PhysicsWorld>();
    if (!world) {
        Log::Warning("Physics: collider on '{0}' has no physics world to join", Object().Name());
        return;
    }
    _world = world;
    _world->Add(*this);
}

void Collider::OnDisable() {
    if (_world) {
        PhysicsWorld* world = _world;
        _world = nullptr;
        world->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) {
        return;
    }
    _isTrigger = trigger;
    // A trigger and a solid collider are different things to Bullet: leave and join again, which
    // ends the current contacts of the old kind.
    if (_world && _record) {
        PhysicsWorld* world = _world;
        world->Remove(*this);
        if (_world) {
            world->Add(*this);
        }
    }
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) {
        _world->MarkShapeDirty(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!_record || !_world) {
        return nullptr;
    }
    const PhysicsDetail::BodyRecord* body =
        _record->needsResolve ? _world->_impl->FindBodyFor(*this) : _record->body;
    return body ? body->rigidbody : nullptr;
}

} // namespace Engine
