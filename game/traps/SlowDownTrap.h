// A slow-down trap (thorns, lava ball, ice...) of one size class: a hit costs the hero
// experience unless it rages, gives rage either way, and breaks the trap with its effect.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/configs/TrapsConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/traps/ITrapDataStorage.h"
#include "game/vocabulary/ETrapSize.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Traps {

class SlowDownTrap final : public Engine::Component,
                           public Engine::IInjectable,
                           public Gameplay::ITrackObjectHint {
public:
    // A trap placed in a chunk gets its collaborators from the level scope; one made while the
    // level runs (an environment's variant) is given them here.
    void Initialize(Effects::ISlowDownTrapDestroyEffectSpawner& destroyEffectSpawner,
                    ITrapDataStorage& trapDataStorage, const Configs::TrapsConfig& trapsConfig);
    void Inject(Engine::Scope& scope) override;

    ETrapSize TrapSize() const { return _trapSize; }
    ESlowDownEffect EffectType() const { return _effectType; }

    template <class V> void Visit(V& v) {
        v("TrapSize", _trapSize);
        v("_effectType", _effectType);
    }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override;

private:
    ETrapSize _trapSize = ETrapSize::Small;
    ESlowDownEffect _effectType = ESlowDownEffect::None;
    Effects::ISlowDownTrapDestroyEffectSpawner* _destroyEffectSpawner = nullptr;
    ITrapDataStorage* _trapDataStorage = nullptr;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    bool _isActive = false; // only while a hit is being handled
};

} // namespace Game::Traps
