// Plays an enemy's clips on the animated model found in its hierarchy.
#pragma once

#include "game/character/CharacterAnimator.h"

namespace Game::Enemy {

class EnemyAnimator final : public Character::CharacterAnimator {
public:
    // target may be null: an enemy without a model plays nothing.
    explicit EnemyAnimator(Character::IAnimatorTarget* target) : _target(target) {}

protected:
    Character::IAnimatorTarget* Animator() override { return _target; }

private:
    Character::IAnimatorTarget* _target;
};

} // namespace Game::Enemy
