// The hero behind a collider that touched a finish or the water: only an object tagged "Player"
// counts, and the hero is reached through its facade component.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hero/HeroFacade.h"
#include "game/utilities/Tags.h"

namespace Game::Finish {

// Whether the collider is the hero's (not an enemy, not a thrown body).
inline bool IsHero(const Engine::Collider& other) {
    return other.Object().CompareTag(Tags::Player);
}

// The facade of the hero behind a hero's collider: on the hero's root or above the tagged part.
inline Hero::IHeroFacade* HeroOf(const Engine::Collider& other) {
    return other.Object().GetComponentInParent<Hero::HeroFacade>();
}

} // namespace Game::Finish
