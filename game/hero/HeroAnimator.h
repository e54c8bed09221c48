// The hero's animation wrapper: plays on the current skin's animator and keeps its run blend
// and per-creature run speed up to date.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/character/CharacterAnimator.h"
#include "game/configs/AnimationConfig.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroMovementController.h"

#include <functional>

namespace Game::Hero {

class HeroAnimator final : public Character::CharacterAnimator,
                           public Engine::IInitializable,
                           public Engine::IDisposable {
public:
    // The movement controller is asked for when first needed: it is bound after this one.
    HeroAnimator(std::function<IHeroMovementController&()> heroMovementController, IHeroBuilder& heroBuilder,
                 const Configs::AnimationConfig& animationConfig)
        : _heroMovementController(std::move(heroMovementController)), _heroBuilder(heroBuilder),
          _animationConfig(animationConfig) {}

    void PlayRun(float speedRate) override;
    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

protected:
    Character::IAnimatorTarget* Animator() override;

private:
    void ApplyRunSpeed();

    std::function<IHeroMovementController&()> _heroMovementController;
    IHeroBuilder& _heroBuilder;
    const Configs::AnimationConfig& _animationConfig;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Hero
