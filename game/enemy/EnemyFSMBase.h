// The enemy machine's frame: it starts in Idle (without running Idle's enter action) and has
// enter actions for Dead and Idle.
#pragma once

#include "game/enemy/EEnemyState.h"
#include "game/utilities/SimpleFsmBase.h"

namespace Game::Enemy {

class EnemyFSMBase : public Utilities::SimpleFsmBase<EEnemyState> {
protected:
    EnemyFSMBase() {
        StartInDefaultState();
        AddOnEnterAction(EEnemyState::Dead, [this] { OnEnter_Dead(); });
        AddOnEnterAction(EEnemyState::Idle, [this] { OnEnter_Idle(); });
    }
    EEnemyState DefaultState() const override { return EEnemyState::Idle; }

    virtual void OnEnter_Dead() = 0;
    virtual void OnEnter_Idle() = 0;
};

} // namespace Game::Enemy
