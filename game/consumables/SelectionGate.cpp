// Any collider sets a gate off (no tag test): only the hero runs through gates.
#include "game/consumables/SelectionGate.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Consumables {

void SelectionGate::Awake() {
    _collider = Object().GetComponent<Engine::BoxCollider>();
}

void SelectionGate::Inject(Engine::Scope& scope) {
    Construct(scope.TryResolve<Effects::ISelectionGateEffectSpawner>());
}

void SelectionGate::OnTriggerEnter(Engine::Collider&) {
    if (_selectionGateEffectSpawner) {
        // The centre offset is added as it stands, without the gate's rotation or scale.
        const Engine::Vec3 centre = _collider ? _collider->Center() : Engine::Vec3(0.f);
        _selectionGateEffectSpawner->Spawn(GetTransform().Position() + centre, _gateType);
    }
    Object().SetActive(false);
}

Engine::Vec3 SelectionGate::HintPosition() const {
    return GetTransform().Position() + (_collider ? _collider->Center() : Engine::Vec3(0.f));
}

float SelectionGate::HintHalfWidth() const {
    return _collider ? 0.5f * _collider->Size().x * GetTransform().LossyScale().x : 1.f;
}

bool SelectionGate::HintActive() const {
    return Object().ActiveInHierarchy();
}

} // namespace Game::Consumables
