// Building the key values and following the keys each frame.
#include "game/input/Keyboard.h"

#include "engine/core/Error.h"

namespace Game::Input {

// Creates one value per action of the key map and points each key name at its action's value, so
// Tick can turn this frame's key edges into pressed states without looking at actions. It has to
// run before anyone walks State, which is empty until then.
void Keyboard::Initialize() {
    for (const auto& [action, keys] : _keyboardConfig.Keys) {
        // Each value has its own allocation, so the pointers in _state and _keys stay valid when
        // the vector grows.
        auto& value = *_values.emplace_back(std::make_unique<Engine::ObservableValue<bool>>(false));
        _state.emplace_back(action, &value);
        for (const auto& key : keys) {
            // A key can point at one value only; emplace leaves the existing entry alone and
            // reports false for a repeated name.
            if (!_keys.emplace(key.Name, &value).second) {
                throw Engine::Error(
                    Engine::Format("Key map: the key \"{0}\" is listed under two actions (the second: {1})",
                                   key.Name, Engine::ToString(action)));
            }
        }
    }
}

void Keyboard::Tick() {
    for (const auto& [key, value] : _keys) {
        if (_keySource.WentDown(key)) {
            *value = true;
        } else if (_keySource.WentUp(key)) {
            *value = false;
        }
    }
}

} // namespace Game::Input
