// The section pays once: its own box collider is switched off on the first pass.
#include "game/consumables/FoodGateSection.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Consumables {

// Pays a food count times the per-food values through the hero's facade, and describes the same
// offer to whoever reads the track hints. Start writes the count and icon onto the panel, and
// OnTriggerEnter makes the payment. The box collider's enabled state is the only record of that
// payment, and HintActive reads it to drop a spent panel.
void FoodGateSection::Inject(Engine::Scope& scope) {
    Construct(scope.TryResolve<Effects::ISelectionGateEffectSpawner>());
}

std::string FoodGateSection::CountText(int foodCount) {
    return foodCount >= 1 ? Engine::Format("+{0}", foodCount) : Engine::Format("{0}", foodCount);
}

void FoodGateSection::Start() {
    if (_foodText) {
        if (auto* text = _foodText.Get()->GetComponent<Engine::TextLabel>()) {
            text->Text = CountText(_foodCount);
        }
    }
    auto* library = GetServices().Find<Engine::MaterialLibrary>();
    if (_icon && library && !_neededIcon.empty()) {
        if (auto* renderer = _icon.Get()->GetComponent<Engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(
                library->LoadOrFallback(_neededIcon, Object().Name() + "/_neededIcon"));
        }
    }
}

void FoodGateSection::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    auto* collider = Object().GetComponent<Engine::BoxCollider>();
    if (!hero || (collider && !collider->Enabled())) {
        return;
    }
    // Switched off ahead of the payment, so a later entry stops at the Enabled test above.
    if (collider) {
        collider->SetEnabled(false);
    }
    // Rage comes first, then experience. With a count of -2, _rage 4 and _health 5 the hero gets
    // -8 and -10.
    hero->ConsumeItem(_rage * _foodCount, _foodCount * _health);
    if (_effectSpawner) {
        _effectSpawner->Spawn(hero->Transform().Position(), EGateType::FoodGate);
    }
}

Engine::Vec3 FoodGateSection::HintPosition() const {
    auto* collider = Object().GetComponent<Engine::BoxCollider>();
    return GetTransform().Position() + (collider ? collider->Center() : Engine::Vec3(0.f));
}

float FoodGateSection::HintHalfWidth() const {
    auto* collider = Object().GetComponent<Engine::BoxCollider>();
    return collider ? 0.5f * collider->Size().x * GetTransform().LossyScale().x : 1.f;
}

float FoodGateSection::HintValue(const Hero::IHeroFacade&) const {
    // Rage counts half as much as experience: a count of 3 with _health 10 and _rage 4 gives 3 *
    // (10 + 2) = 36.
    return float(_foodCount) * (float(_health) + 0.5f * float(_rage));
}

bool FoodGateSection::HintActive() const {
    auto* collider = Object().GetComponent<Engine::BoxCollider>();
    return Object().ActiveInHierarchy() && (!collider || collider->Enabled());
}

} // namespace Game::Consumables
