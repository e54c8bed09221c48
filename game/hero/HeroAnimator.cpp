// Run speed per creature and the run blend on skin changes.
#include "game/hero/HeroAnimator.h"

namespace Game::Hero {

// Sends animation to whichever skin is current and refreshes the run settings when the speed rate,
// the skin or the configured speeds change. The animator is looked up on each use and may be null,
// in which case ApplyRunSpeed does nothing.
Character::IAnimatorTarget* HeroAnimator::Animator() {
    IHeroSkin* skin = _heroBuilder.Current().Value();
    return skin ? skin->Animator() : nullptr;
}

void HeroAnimator::ApplyRunSpeed() {
    if (Character::IAnimatorTarget* animator = Animator()) {
        auto it = _animationConfig.RunAnimSpeed.find(_heroBuilder.CurrentSkinData().Type);
        animator->SetFloat("RunSpeed", it == _animationConfig.RunAnimSpeed.end() ? 0.f : it->second);
    }
}

void HeroAnimator::PlayRun(float speedRate) {
    ApplyRunSpeed();
    CharacterAnimator::PlayRun(speedRate);
}

void HeroAnimator::Initialize() {
    _lifetimeDisposables +=
        _heroMovementController().SpeedRate().Subscribe([this](float rate) { PlayRun(rate); });
    // The new skin may bring another animator, so the present rate is played again on it.
    _lifetimeDisposables += _heroBuilder.Current().Subscribe(
        [this](IHeroSkin*) { PlayRun(_heroMovementController().SpeedRate().Value()); });
    _lifetimeDisposables += _animationConfig.UpdateSpeeds.Subscribe([this] { ApplyRunSpeed(); });
}

} // namespace Game::Hero
