// Food, a crystal, a diamond or a gate's item on the track: eaten when the hero runs into it,
// giving experience and rage (food, gate items) or bonus money (diamonds), then gone.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/configs/ConsumablesConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/vocabulary/Enumerations.h"

#include <optional>
#include <string>

namespace Game::Consumables {

class ConsumableItem final : public Engine::Component,
                             public Engine::IInjectable,
                             public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Effects::IConsumeEffectSpawner* consumeEffectSpawner,
                   const Configs::ConsumablesConfig& config);

    template <class V> void Visit(V& v) {
        v("_type", _type);
        v("_valueText", _valueText);
    }

    EConsumableItem Type() const { return _type; }

    // What the item's own label says it gives: the signed experience ("+15", "-12"), or the
    // money of a diamond; empty on a configuration error.
    std::string ValueText() const;

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override;

protected:
    void Start() override;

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
    // A text that shows what the item gives (a gate's sign), written from the tables so the
    // sign can never promise something else than the item pays.
    Engine::ObjectRef _valueText;
    Effects::IConsumeEffectSpawner* _consumeEffectSpawner = nullptr;
    const Configs::ConsumablesConfig* _consumablesConfig = nullptr;
};

} // namespace Game::Consumables
