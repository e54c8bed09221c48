// The hero machine's skeleton: starts in Idle and has one enter action per state that does
// something on entry; every transition comes from an event or a call of Enter.
#pragma once

#include "game/hero/EHeroState.h"
#include "game/utilities/SimpleFsmBase.h"

namespace Game::Hero {

class HeroFSMBase : public Utilities::SimpleFsmBase<EHeroState> {
protected:
    HeroFSMBase() {
        StartInDefaultState();
        AddOnEnterAction(EHeroState::Idle, [this] { OnEnter_Idle(); });
        AddOnEnterAction(EHeroState::Evolve, [this] { OnEnter_Evolve(); });
        AddOnEnterAction(EHeroState::Dead, [this] { OnEnter_Dead(); });
        AddOnEnterAction(EHeroState::Win, [this] { OnEnter_Win(); });
        AddOnEnterAction(EHeroState::Attack, [this] { OnEnter_Attack(); });
        AddOnEnterAction(EHeroState::Overclocking, [this] { OnEnter_Overclocking(); });
        AddOnEnterAction(EHeroState::WallStun, [this] { OnEnter_WallStun(); });
    }
    EHeroState DefaultState() const override { return EHeroState::Idle; }

    virtual void OnEnter_Idle() = 0;
    virtual void OnEnter_Evolve() = 0;
    virtual void OnEnter_Dead() = 0;
    virtual void OnEnter_Win() = 0;
    virtual void OnEnter_Attack() = 0;
    virtual void OnEnter_Overclocking() = 0;
    virtual void OnEnter_WallStun() = 0;
};

} // namespace Game::Hero
