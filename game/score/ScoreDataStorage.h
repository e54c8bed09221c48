// One per level scope, so a new level starts at multiplier 1 and no bonus money.
#pragma once

#include "game/score/IScoreDataStorage.h"

namespace Game::Score {

class ScoreDataStorage final : public IScoreDataStorage {
public:
    float ScoreMultiplier() const override { return _scoreMultiplier; }
    void SetScoreMultiplier(float value) override { _scoreMultiplier = value; }
    Engine::ObservableValue<int>& AdditionalLevelScore() override { return _additionalLevelScore; }

private:
    float _scoreMultiplier = 1.0f;
    Engine::ObservableValue<int> _additionalLevelScore{0};
};

} // namespace Game::Score
