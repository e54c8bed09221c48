// Keys from the configurable key map: every key of an action drives the action's one value.
#pragma once

#include "engine/di/Lifecycle.h"
#include "game/configs/KeyboardConfig.h"
#include "game/input/IKeyboard.h"
#include "game/input/IPointerSource.h"

#include <map>
#include <memory>
#include <string>

namespace Game::Input {

class Keyboard final : public IKeyboard, public Engine::IInitializable, public Engine::ITickable {
public:
    Keyboard(const Configs::KeyboardConfig& keyboardConfig, IKeySource& keys)
        : _keyboardConfig(keyboardConfig), _keySource(keys) {}

    const std::vector<std::pair<EInputAction, Engine::ObservableValue<bool>*>>& State() const override {
        return _state;
    }

    // Fails when one key is listed under two actions.
    void Initialize() override;
    void Tick() override;

private:
    const Configs::KeyboardConfig& _keyboardConfig;
    IKeySource& _keySource;
    std::vector<std::unique_ptr<Engine::ObservableValue<bool>>> _values;
    std::vector<std::pair<EInputAction, Engine::ObservableValue<bool>*>> _state;
    std::map<std::string, Engine::ObservableValue<bool>*> _keys;
};

} // namespace Game::Input
