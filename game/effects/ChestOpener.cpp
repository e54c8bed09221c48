// Only a won level opens the chest.
#include "game/effects/ChestOpener.h"

#include "engine/anim/Animator.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelEvents.h"

namespace Game::Effects {

// Injection stores the level events and Start subscribes to them, so Construct must have run
// before Start; in a scope without LevelEvents the chest just stays shut.
void ChestOpener::Inject(Engine::Scope& scope) {
    if (auto* events = scope.TryResolve<Core::LevelEvents>()) {
        Construct(*events);
    }
}

void ChestOpener::Start() {
    if (!_levelEvents) {
        return;
    }
    _levelEnded = _levelEvents->OnLevelEnded.Subscribe([this](bool won) {
        if (!won || !_animator) {
            return;
        }
        if (auto* animator = _animator.Get()->GetComponent<Engine::Animator>()) {
            animator->Play("Open");
        }
    });
}

void ChestOpener::OnDestroy() {
    // The handler captures this, so the subscription must end with the component.
    _levelEnded = {};
}

} // namespace Game::Effects
