// One creature of the hero's chain as the rest of the hero sees it: its animator, hit event,
// effects, attachment points, scale and the room it takes.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/character/IAnimatorTarget.h"

namespace Engine {
class CapsuleCollider;
}

namespace Game::Hero {

class IHeroSkin {
public:
    virtual ~IHeroSkin() = default;
    // Fired when the attack animation's blow lands.
    virtual const Engine::Signal<>& OnHit() const = 0;
    virtual Character::IAnimatorTarget* Animator() = 0;
    virtual float SkinHeght() const = 0;
    // World position of the point at the creature's front.
    virtual Engine::Vec3 FightPoint() const = 0;
    virtual void SetRageEffectActive(bool active) = 0;
    virtual void PlayHurtEffect() = 0;
    virtual void SetSkinScale(float scale) = 0;
    // Fits an upright capsule around the creature at its current scale, in the capsule's own
    // object's space, so what touches the hero matches what the player sees.
    virtual void CopyCollider(Engine::CapsuleCollider& collider) = 0;
};

} // namespace Game::Hero
