// The hero's looks as its logic drives them: position, effects and the floating evolve bar.
#pragma once

#include "engine/core/Math.h"

namespace Game::Hero {

class IHeroView {
public:
    virtual ~IHeroView() = default;
    virtual Engine::Vec3 Position() const = 0;
    virtual Engine::Vec3 Right() const = 0;
    virtual void SetPosition(Engine::Vec3 position) = 0;
    virtual void SetRageState(bool state) = 0;
    virtual void PlayEvolveEffect() = 0;
    virtual void PlayIncreaseDamageEffect() = 0;
    virtual void PlayIncreaseEvolutionEffect() = 0;
    virtual void SwitchIceBridgeWalkEffect(bool play) = 0;
    virtual void PlayHurtEffect() = 0;
    virtual void PlayOverclockingEndedEffect() = 0;
    virtual void SetUiEvolveRate(float rate) = 0;
    virtual void SetUiEvolveSetMaxState(bool state) = 0;
    virtual void SetUiEvolveActive(bool active) = 0;
    virtual void SetUiEvolveHeight(float height) = 0;
};

} // namespace Game::Hero
