// Lifetime token of tween targets.
#include "engine/tween/TweenTargetGuard.h"

#include "engine/scene/GameObject.h"

namespace Engine {

// Turns the shared token dead when the guard is destroyed or gets OnDestroy, so holders of the
// token learn it without touching the object.
TweenTargetGuard::~TweenTargetGuard() {
    _token->alive = false;
}

void TweenTargetGuard::OnDestroy() {
    _token->alive = false;
}

// Reusing an existing guard gives all callers for one object the same token.
std::shared_ptr<TweenTargetToken> TweenTargetGuard::TokenOf(GameObject& object) {
    if (auto* guard = object.GetComponent<TweenTargetGuard>()) {
        return guard->Token();
    }
    return object.AddComponent<TweenTargetGuard>().Token();
}

} // namespace Engine
