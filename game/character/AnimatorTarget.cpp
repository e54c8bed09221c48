// Forwarding to the engine animator; a model without one plays nothing.
#include "game/character/AnimatorTarget.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Game::Character {

void AnimatorTarget::PlayState(std::string_view state) {
    if (auto* animator = Object().GetComponent<Engine::Animator>()) {
        animator->Play(std::string(state));
    }
}

void AnimatorTarget::SetFloat(std::string_view parameter, float value) {
    if (auto* animator = Object().GetComponent<Engine::Animator>()) {
        animator->SetFloat(std::string(parameter), value);
    }
}

void AnimatorTarget::StopPlayback() {
    // The death state plays right after; stopping means no cross-fade from the run.
    if (auto* animator = Object().GetComponent<Engine::Animator>()) {
        animator->Play(animator->CurrentState(), 0.f);
    }
}

void AnimatorTarget::SetAnimatorEnabled(bool enabled) {
    if (auto* animator = Object().GetComponent<Engine::Animator>()) {
        animator->SetEnabled(enabled);
    }
}

} // namespace Game::Character
