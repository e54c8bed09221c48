// Clip names as the authored animator controllers spell them.
#include "game/character/CharacterAnimator.h"

namespace Game::Character {

// Plays clips on whatever model Animator() returns at that moment; the pointer is fetched anew for
// each request and not stored, so a swapped model is picked up by the next call. Idle is no state
// of its own but the run blend at SpeedRate 0, so Play ends in PlayRun there.
void CharacterAnimator::Play(ECharacterAnimation clip) {
    IAnimatorTarget* animator = Animator();
    if (!animator) {
        return;
    }
    switch (clip) {
    case ECharacterAnimation::None:
        animator->PlayState("None");
        break;
    case ECharacterAnimation::Idle:
        PlayRun(0.f);
        break;
    case ECharacterAnimation::Die:
        // Has to precede Death: a stop issued afterwards would act on the new request.
        animator->StopPlayback();
        animator->PlayState("Death");
        break;
    case ECharacterAnimation::Win:
        animator->PlayState("Win");
        break;
    case ECharacterAnimation::Attack:
        animator->PlayState("Attack");
        break;
    case ECharacterAnimation::Hurt:
        animator->PlayState("Hurt");
        break;
    case ECharacterAnimation::Run:
        // The run blend follows the speed rate instead.
        break;
    }
}

void CharacterAnimator::PlayRun(float speedRate) {
    if (IAnimatorTarget* animator = Animator()) {
        animator->SetFloat("SpeedRate", speedRate);
    }
}

void CharacterAnimator::SetActive(bool state) {
    if (IAnimatorTarget* animator = Animator()) {
        animator->SetAnimatorEnabled(state);
    }
}

} // namespace Game::Character
