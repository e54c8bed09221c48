// A lava or acid surface: while a live hero stands in it, it hits once per hit delay (rage,
// then experience unless that rage put the hero into rage) and splashes where the hero stands.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/configs/TrapsConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Traps {

class DamagePlaneTrap final : public Engine::Component,
                              public Engine::IInjectable,
                              public Gameplay::ITrackObjectHint {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig,
                   Effects::IDamagePlaneTrapEffectSpawner* effectSpawner);

    template <class V> void Visit(V& v) { v("_type", _type); }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return Object().ActiveInHierarchy(); }

    // Seconds until the next hit (for tools and tests).
    float DealtDamageDelay() const { return _dealtDamageDelay; }

protected:
    void Update() override;

private:
    void Hit();

    EDamagePlaneTrap _type = EDamagePlaneTrap::Lava;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    Effects::IDamagePlaneTrapEffectSpawner* _effectSpawner = nullptr;
    float _dealtDamageDelay = 0.f; // not reset on entry or exit
    Hero::IHeroFacade* _hero = nullptr;
    bool _isActive = false;
};

} // namespace Game::Traps
