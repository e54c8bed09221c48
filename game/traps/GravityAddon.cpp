// Mass-independent, so every piece falls alike whatever its mass.
#include "game/traps/GravityAddon.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Game::Traps {

void GravityAddon::Start() {
    _rigidbody = Object().GetComponent<Engine::Rigidbody>();
}

void GravityAddon::FixedUpdate() {
    if (!_rigidbody || _rigidbody->IsKinematic()) {
        return;
    }
    _rigidbody->AddForce({0.f, _addon, 0.f}, Engine::EForceMode::Acceleration);
}

} // namespace Game::Traps
