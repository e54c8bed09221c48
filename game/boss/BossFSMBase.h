// The boss machine's frame: it starts in Idle and has enter actions for Dead, Hurt and Attack.
#pragma once

#include "game/boss/EBossState.h"
#include "game/utilities/SimpleFsmBase.h"

namespace Game::Boss {

class BossFSMBase : public Utilities::SimpleFsmBase<EBossState> {
protected:
    BossFSMBase() {
        StartInDefaultState();
        AddOnEnterAction(EBossState::Dead, [this] { OnEnter_Dead(); });
        AddOnEnterAction(EBossState::Hurt, [this] { OnEnter_Hurt(); });
        AddOnEnterAction(EBossState::Attack, [this] { OnEnter_Attack(); });
    }
    EBossState DefaultState() const override { return EBossState::Idle; }

    virtual void OnEnter_Dead() = 0;
    virtual void OnEnter_Hurt() = 0;
    virtual void OnEnter_Attack() = 0;
};

} // namespace Game::Boss
