// The registered level controllers in registration order. While two levels overlap during a
// change, the newer one answers.
#pragma once

#include "game/core/ILevelControllerProxy.h"

#include <algorithm>
#include <vector>

namespace Game::Core {

class LevelControllerProxy final : public ILevelControllerProxy {
public:
    void Add(Core::ILevelController& controller) override { _controllers.push_back(&controller); }
    void Remove(Core::ILevelController& controller) override {
        auto it = std::find(_controllers.begin(), _controllers.end(), &controller);
        if (it != _controllers.end()) {
            _controllers.erase(it);
        }
    }
    Core::ILevelController* LevelController() const override {
        return _controllers.empty() ? nullptr : _controllers.back();
    }

private:
    std::vector<Core::ILevelController*> _controllers;
};

} // namespace Game::Core
