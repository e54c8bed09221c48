// Forwarding to the rigid body; a missing body is a template error.
#include "game/hero/HeroRigidbody.h"

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"

namespace Game::Hero {

// Lets the movement code drive the physics body through a small interface. Velocity, mass and the
// kinematic flag go through this lookup, which runs on each call and throws when the object has no
// Rigidbody. Position and axes come from the transform and gravity from the physics world, so
// those do not need the body.
Engine::Rigidbody& HeroRigidbody::Body() const {
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) {
        throw Engine::Error(
            Engine::Format("{0}: HeroRigidbody needs a Rigidbody on the same object", Object().Name()));
    }
    return *body;
}

Engine::Vec3 HeroRigidbody::Position() const {
    return GetTransform().Position();
}
Engine::Vec3 HeroRigidbody::Forward() const {
    return GetTransform().Forward();
}
Engine::Vec3 HeroRigidbody::Right() const {
    return GetTransform().Right();
}
Engine::Vec3 HeroRigidbody::Velocity() const {
    return Body().Velocity();
}
void HeroRigidbody::SetVelocity(Engine::Vec3 velocity) {
    Body().SetVelocity(velocity);
}
void HeroRigidbody::AddAcceleration(Engine::Vec3 acceleration) {
    // Acceleration mode leaves mass out, so a heavier hero is pushed just as fast.
    Body().AddForce(acceleration, Engine::EForceMode::Acceleration);
}
void HeroRigidbody::SetIsKinematic(bool isKinematic) {
    Body().SetIsKinematic(isKinematic);
}
bool HeroRigidbody::IsKinematic() const {
    return Body().IsKinematic();
}
float HeroRigidbody::Mass() const {
    return Body().Mass();
}
Engine::Vec3 HeroRigidbody::Gravity() const {
    auto* world = GetServices().Find<Engine::PhysicsWorld>();
    // Without a physics world the usual earth gravity stands in, so callers still get a downward
    // pull.
    return world ? world->Gravity() : Engine::Vec3(0.f, -9.81f, 0.f);
}

} // namespace Game::Hero
