// The level's boss health, full at creation; the rate follows the points from the first value.
#pragma once

#include "engine/core/Subscription.h"
#include "game/boss/IBossDataStorage.h"

namespace Game::Configs {
struct FinishesConfig;
}

namespace Game::Boss {

class BossDataStorage final : public IBossDataStorage {
public:
    explicit BossDataStorage(const Configs::FinishesConfig& finishesConfig);

    Engine::ObservableValue<float>& HealthPoints() override { return _healthPoints; }
    Engine::ObservableValue<float>& HealthRate() override { return _healthRate; }

private:
    float _fullHealth;
    Engine::ObservableValue<float> _healthPoints;
    Engine::ObservableValue<float> _healthRate;
    Engine::Subscription _rateFollower;
};

} // namespace Game::Boss
