// Food, a crystal, a diamond or a gate's item on the track: eaten when the hero runs into it,
// giving experience and rage (food, gate items) or bonus money (diamonds), then gone.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/configs/ConsumablesConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/vocabulary/Enumerations.h"

#include <optional>

namespace Game::Consumables {

class ConsumableItem final : public Engine::Component,
                             public Engine::IInjectable,
                             public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Effects::IConsumeEffectSpawner* consumeEffectSpawner,
                   const Configs::ConsumablesConfig& config);

    template <class V> void Visit(V& v) { v("_type", _type); }

    EConsumableItem Type() const { return _type; }

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override;

private:
    // What the item gives, by the table its type falls into; none on a configuration error.
    struct Gift {
        int rage = 0;
        int health = 0;
        int money = 0;
        bool bonus = false;  // money, not experience
        bool effect = false; // plays the pickup effect
    };
    std::optional<Gift> Lookup(bool report) const;

    EConsumableItem _type = EConsumableItem::ChickenLeg;
    Effects::IConsumeEffectSpawner* _consumeEffectSpawner = nullptr;
    const Configs::ConsumablesConfig* _consumablesConfig = nullptr;
};

} // namespace Game::Consumables
