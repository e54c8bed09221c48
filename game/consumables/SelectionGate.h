// The frame of a gate: passing it plays the gate's burst and removes the frame. What the gate
// gives comes from the items or food-gate sections placed in it.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/vocabulary/Enumerations.h"

namespace Engine {
class BoxCollider;
}

namespace Game::Consumables {

class SelectionGate final : public Engine::Component,
                            public Engine::IInjectable,
                            public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Effects::ISelectionGateEffectSpawner* spawner) { _selectionGateEffectSpawner = spawner; }

    template <class V> void Visit(V& v) { v("_gateType", _gateType); }

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    // The frame itself gives nothing; its items and sections carry the value.
    float HintValue(const Hero::IHeroFacade&) const override { return 0.f; }
    bool HintActive() const override;

protected:
    void Awake() override;

private:
    EGateType _gateType = EGateType::None;
    Engine::BoxCollider* _collider = nullptr;
    Effects::ISelectionGateEffectSpawner* _selectionGateEffectSpawner = nullptr;
};

} // namespace Game::Consumables
