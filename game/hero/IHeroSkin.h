// One creature of the hero's chain as the rest of the hero sees it: its animator, hit event,
// effects, attachment points and scale.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/character/IAnimatorTarget.h"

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
};

} // namespace Game::Hero
