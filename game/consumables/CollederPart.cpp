// Reports contacts with the hero, nothing more.
#include "game/consumables/CollederPart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/utilities/Tags.h"

namespace Game::Consumables {

// Turns a solid collision or a trigger entry with an object tagged as the player into the same
// argument-free signal, so listeners cannot tell the two apart; a collision that carries no
// collider is ignored.
void CollederPart::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.collider && collision.collider->Object().CompareTag(Tags::Player)) {
        _onPlayerCollision.Fire();
    }
}

void CollederPart::OnTriggerEnter(Engine::Collider& other) {
    if (other.Object().CompareTag(Tags::Player)) {
        _onPlayerCollision.Fire();
    }
}

} // namespace Game::Consumables
