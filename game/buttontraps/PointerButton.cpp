// The button's colour comes from the traps' ButtonColors; a colour missing there keeps the
// template's look.
#include "game/buttontraps/PointerButton.h"

#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::ButtonTraps {

namespace {

// Dresses a floor button in its colour's material, bobs its arrow and turns the hero's first step
// on it into a cost, a press animation and a signal. The config has to arrive through Inject or
// Construct before Start, which reads it to pick the material. OnTriggerEnter then charges the
// hero, latches the button and fires the press with _isActive. The hint methods judge the button
// from that same flag and config.
Engine::MeshRenderer* RendererOf(const Engine::ObjectRef& ref) {
    return ref ? ref.Get()->GetComponent<Engine::MeshRenderer>() : nullptr;
}

} // namespace

void PointerButton::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config);
    }
}

void PointerButton::Start() {
    auto* library = GetServices().Find<Engine::MaterialLibrary>();
    if (_trapsConfig) {
        auto colour = _trapsConfig->ButtonColors.find(_color);
        if (colour != _trapsConfig->ButtonColors.end()) {
            // Stored before the library check, so Material() gives the path even where no
            // MaterialLibrary is found.
            _material = colour->second;
            if (library) {
                Engine::MaterialPtr material =
                    library->LoadOrFallback(_material, Object().Name() + "/ButtonColors");
                if (auto* pointer = RendererOf(_pointerRenderer)) {
                    pointer->SetSharedMaterial(material);
                    // The tint goes into this renderer's property block because the cap is given
                    // the same material and must not be tinted with it.
                    pointer->PropertyBlock().SetColor("_Color", _trapsConfig->DownWallTrapArrowColor);
                }
                if (auto* cap = RendererOf(_buttonRenderer)) {
                    cap->SetSharedMaterial(material);
                }
            }
        }
    }
    if (_pointer) {
        _pointer.Get()->SetActive(_isActive);
    }
    if (_isActive) {
        StartPointerAnimation();
    }
}

void PointerButton::StartPointerAnimation() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!_pointer || !tweens) {
        return;
    }
    Engine::Transform& pointer = _pointer.Get()->GetTransform();
    // With the default height and duration, an arrow at y = 1 rises to 1.5 in 0.6 seconds, sinks
    // back in the next 0.6, and repeats without end.
    _pointerTween =
        tweens->MoveY(pointer, pointer.Position().y + _pointerUpAnimationHeight, _pointerUpAnimationDuration)
            .SetLoops(-1, Engine::ELoopType::Yoyo)
            .SetLink(*_pointer.Get());
}

void PointerButton::OnDestroy() {
    _pointerTween.Kill();
    _pressTween.Kill();
}

void PointerButton::OnTriggerEnter(Engine::Collider& other) {
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(other.Object());
    if (!hero || _isActivated || !_trapsConfig) {
        return;
    }
    const auto rage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsRage, ETrapType::Button, "OtherTrapsRage", *this);
    // Both amounts are looked up before either is applied: a missing entry leaves the hero
    // untouched and the button unpressed.
    const auto damage =
        TrackObjects::Lookup(_trapsConfig->OtherTrapsDamage, ETrapType::Button, "OtherTrapsDamage", *this);
    if (!rage || !damage) {
        return;
    }
    hero->IncreaseRage(*rage);
    hero->DecreaseExperience(*damage);
    // Latched before Fire, so a contact that arrives while listeners run can't charge the hero
    // again.
    _isActivated = true;
    if (auto* tweens = GetServices().Find<Engine::Tweens>(); tweens && _button) {
        Engine::Transform& cap = _button.Get()->GetTransform();
        _pressTween =
            tweens->MoveY(cap, cap.Position().y - _buttonPressAnimationDepth, _buttonPressAnimationDuration)
                .SetEase(Engine::EEase::Linear)
                .SetLink(*_button.Get());
    }
    _onButtonPress.Fire(_isActive);
}

Engine::Vec3 PointerButton::HintPosition() const {
    return GetTransform().Position();
}

float PointerButton::HintHalfWidth() const {
    auto* box = Object().GetComponent<Engine::BoxCollider>();
    // Half the box's world width: a box 2 wide under an x scale of 1.5 gives 0.5 * 2 * 1.5 = 1.5.
    return box ? 0.5f * box->Size().x * GetTransform().LossyScale().x : 0.75f;
}

float PointerButton::HintValue(const Hero::IHeroFacade&) const {
    // The right button opens the way (missing it loses the level); a wrong one only costs.
    if (_isActive) {
        return 50.f;
    }
    if (!_trapsConfig) {
        return 0.f;
    }
    auto damage = _trapsConfig->OtherTrapsDamage.find(ETrapType::Button);
    // Negated because it is a cost: a damage of 10 becomes a hint of -10.
    return damage == _trapsConfig->OtherTrapsDamage.end() ? 0.f : -damage->second;
}

} // namespace Game::ButtonTraps
