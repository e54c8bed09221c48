// The table a type is found in decides what it is: MeatHealth first (food), then DiamondPrise
// (money); anything else is a gate item.
#include "game/consumables/ConsumableItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Consumables {

void ConsumableItem::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::ConsumablesConfig>()) {
        Construct(scope.TryResolve<Effects::IConsumeEffectSpawner>(), *config);
    }
}

void ConsumableItem::Construct(Effects::IConsumeEffectSpawner* consumeEffectSpawner,
                               const Configs::ConsumablesConfig& config) {
    _consumeEffectSpawner = consumeEffectSpawner;
    _consumablesConfig = &config;
}

std::optional<ConsumableItem::Gift> ConsumableItem::Lookup(bool report) const {
    if (!_consumablesConfig) {
        return std::nullopt;
    }
    const Configs::ConsumablesConfig& c = *_consumablesConfig;
    auto missing = [&](const char* table) -> std::optional<Gift> {
        if (report) {
            Engine::Log::Error("{0}: ConsumablesConfig.{1} has no entry for {2}", Object().Name(), table,
                               Engine::ToString(_type));
        }
        return std::nullopt;
    };
    if (auto health = c.MeatHealth.find(_type); health != c.MeatHealth.end()) {
        auto rage = c.MeatRage.find(_type);
        if (rage == c.MeatRage.end()) {
            return missing("MeatRage");
        }
        return Gift{.rage = rage->second, .health = health->second, .effect = true};
    }
    if (auto money = c.DiamondPrise.find(_type); money != c.DiamondPrise.end()) {
        return Gift{.money = money->second, .bonus = true, .effect = true};
    }
    auto rage = c.GateItemRage.find(_type);
    if (rage == c.GateItemRage.end()) {
        return missing("GateItemRage");
    }
    auto health = c.GateItemHealth.find(_type);
    if (health == c.GateItemHealth.end()) {
        return missing("GateItemHealth");
    }
    return Gift{.rage = rage->second, .health = health->second};
}

std::string ConsumableItem::ValueText() const {
    const std::optional<Gift> gift = Lookup(false);
    if (!gift) {
        return {};
    }
    const int value = gift->bonus ? gift->money : gift->health;
    return value >= 1 ? Engine::Format("+{0}", value) : Engine::Format("{0}", value);
}

void ConsumableItem::Start() {
    if (!_valueText) {
        return;
    }
    auto* text = _valueText.Get()->GetComponent<Engine::TextLabel>();
    if (!text) {
        Engine::Log::Error("{0}: _valueText has no TextLabel", Object().Name());
        return;
    }
    // A gap in the tables is reported when the item is eaten; the sign just shows nothing.
    text->Text = ValueText();
}

void ConsumableItem::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    if (!hero) {
        return;
    }
    const std::optional<Gift> gift = Lookup(true);
    if (!gift) {
        return; // a configuration error: the item stays where it is
    }
    if (gift->bonus) {
        hero->ConsumeBonusItem(gift->money);
    } else {
        hero->ConsumeItem(gift->rage, gift->health);
    }
    if (gift->effect && _consumeEffectSpawner) {
        _consumeEffectSpawner->Spawn(GetTransform().Position(), _type);
    }
    TrackObjects::LightHapticPulse(*this);
    Object().SetActive(false);
}

Engine::Vec3 ConsumableItem::HintPosition() const {
    return GetTransform().Position();
}

float ConsumableItem::HintHalfWidth() const {
    if (auto* sphere = Object().GetComponent<Engine::SphereCollider>()) {
        return sphere->Radius() * GetTransform().LossyScale().x;
    }
    // A gate's item spans the gate's opening.
    if (auto* box = Object().GetComponent<Engine::BoxCollider>()) {
        return 0.5f * box->Size().x * GetTransform().LossyScale().x;
    }
    return 0.5f;
}

float ConsumableItem::HintValue(const Hero::IHeroFacade&) const {
    const std::optional<Gift> gift = Lookup(false);
    if (!gift) {
        return 0.f;
    }
    // Experience and money both count, rage at half. A gate item that takes experience away is
    // a loss whatever rage it gives: losing health can lose the level.
    if (gift->health < 0) {
        return float(gift->health);
    }
    return float(gift->health) + float(gift->money) + 0.5f * float(gift->rage);
}

bool ConsumableItem::HintActive() const {
    return Object().ActiveInHierarchy();
}

} // namespace Game::Consumables
