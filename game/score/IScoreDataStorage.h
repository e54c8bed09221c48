// The level's score: the multiplier a finish earns and the bonus money picked up on the way.
// The win screen pays AdditionalLevelScore + int(ScoreMultiplier × LevelMoneyReward).
#pragma once

#include "game/hero/IHeroScore.h"

namespace Game::Score {

class IScoreDataStorage : public Hero::IHeroScore {
public:
    virtual float ScoreMultiplier() const = 0;
    virtual void SetScoreMultiplier(float value) = 0;
};

} // namespace Game::Score
