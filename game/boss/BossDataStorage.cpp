// Boss health and its rate.
#include "game/boss/BossDataStorage.h"

#include "game/configs/FinishesConfig.h"

namespace Game::Boss {

BossDataStorage::BossDataStorage(const Configs::FinishesConfig& finishesConfig)
    : _fullHealth(finishesConfig.BossHealthPoints), _healthPoints(finishesConfig.BossHealthPoints) {
    // The configuration keeps the full health at 1 or more, so the rate never divides by 0.
    _rateFollower = _healthPoints.Subscribe([this](float points) { _healthRate = points / _fullHealth; });
}

} // namespace Game::Boss
