// A cheat listens to the merged value of its input action and acts on every press. An action
// that nothing drives (a key map without the developer keys) leaves the cheat absent.
#pragma once

#include "engine/core/Subscription.h"
#include "game/input/IInputState.h"
#include "game/vocabulary/Enumerations.h"

#include <functional>

namespace Game::Dev {

// The subscription notifies at once with the current value, so a key already held when the
// cheat subscribes fires straight away.
inline void SubscribeCheat(const Input::IInputState& inputState, EInputAction action,
                           Engine::SubscriptionBag& subscriptions, std::function<void()> effect) {
    const Engine::ObservableValue<bool>* button = inputState.Button(action);
    if (!button) {
        return;
    }
    subscriptions += button->Subscribe([effect = std::move(effect)](const bool& pressed) {
        if (pressed) {
            effect();
        }
    });
}

} // namespace Game::Dev
