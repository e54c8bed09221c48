// A circular saw that travels back and forth across the track, spinning: it cuts a hero out of
// rage (when its damage is above 0) and is smashed by a raging one.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/configs/TrapsConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"

namespace Game::Traps {

// Sits on the moving saw body that carries the trigger (contacts reach that object's components).
class SawTrap final : public Engine::Component,
                      public Engine::IInjectable,
                      public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig,
                   Effects::ISlowDownTrapDestroyEffectSpawner* destroyEffectSpawner);

    template <class V> void Visit(V& v) {
        v("_saw", _saw);
        v("_sawMoveTarget", _sawMoveTarget);
        v("_sawDisc", _sawDisc);
        v("_effectsContainer", _effectsContainer);
        v("_damageEffect", _damageEffect);
    }

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override { return 1.2f; }
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return Object().ActiveInHierarchy(); }

    bool IsForwardMove() const { return _isForwardMove; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTravelLegEnded();

    Engine::ObjectRef _saw;
    Engine::ObjectRef _sawMoveTarget;
    Engine::ObjectRef _sawDisc;
    Engine::ObjectRef _effectsContainer;
    Engine::ObjectRef _damageEffect; // object with a ParticleFX
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    Effects::ISlowDownTrapDestroyEffectSpawner* _destroyEffectSpawner = nullptr;
    Engine::Tween _tween;
    Engine::Tween _discTween;
    bool _isForwardMove = true;
};

} // namespace Game::Traps
