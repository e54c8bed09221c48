// A springboard: it costs what the traps table says and throws the hero to its landing point,
// raging or not.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/configs/TrapsConfig.h"
#include "game/gameplay/ITrackObjectHint.h"

namespace Game::Traps {

class SpringboardTrap final : public Engine::Component,
                              public Engine::IInjectable,
                              public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig) { _trapsConfig = &trapsConfig; }

    template <class V> void Visit(V& v) { v("_finishPosition", _finishPosition); }

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return Object().ActiveInHierarchy(); }

private:
    Engine::ObjectRef _finishPosition;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
};

} // namespace Game::Traps
