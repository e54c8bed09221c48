// The part's pull towards its place on the anchor.
#include "game/character/RagdollTether.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Game::Character {

// Steers a loose part by setting its velocity in each physics step. Start records the part's
// offset in the anchor's space, RestPosition turns that offset back into a world position, and
// FixedUpdate heads there. Until Start has run with an anchor, no steering happens.
Engine::Rigidbody* RagdollTether::Body() const {
    return Object().GetComponent<Engine::Rigidbody>();
}

Engine::Rigidbody* RagdollTether::AnchorBody() const {
    return _anchor ? _anchor.Get()->GetComponent<Engine::Rigidbody>() : nullptr;
}

void RagdollTether::Start() {
    if (!_anchor) {
        return;
    }
    const Engine::Transform& anchor = _anchor.Get()->GetTransform();
    const Engine::Quat inverse = glm::inverse(anchor.Rotation());
    // Undoing the anchor's rotation makes the offset turn with the anchor later.
    _restOffset = inverse * (GetTransform().Position() - anchor.Position());
    _started = true;
}

Engine::Vec3 RagdollTether::RestPosition() const {
    if (!_anchor) {
        return GetTransform().Position();
    }
    const Engine::Transform& anchor = _anchor.Get()->GetTransform();
    return anchor.Position() + anchor.Rotation() * _restOffset;
}

void RagdollTether::FixedUpdate() {
    Engine::Rigidbody* body = Body();
    Engine::Rigidbody* anchor = AnchorBody();
    if (!_started || !body || !anchor || body->IsKinematic() || !body->InWorld()) {
        return;
    }
    // With the defaults a gap of 0.25 m gives 3 m/s; a gap of 1 m gives 12, which is scaled by 6 /
    // 12 down to 6.
    Engine::Vec3 correction = (RestPosition() - body->Position()) * _stiffness;
    const float length = glm::length(correction);
    if (length > _maxCorrection) {
        correction *= _maxCorrection / length;
    }
    body->SetVelocity(anchor->Velocity() + correction);
    body->SetAngularVelocity(anchor->AngularVelocity());
}

} // namespace Game::Character
