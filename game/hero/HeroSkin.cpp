// Effects are authored objects switched on and off; the hurt flash switches itself off again.
#include "game/hero/HeroSkin.h"

#include "engine/anim/Animator.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Hero {

void HeroSkin::Awake() {
    // The engine's animator reports the attack's "Hit" event on OnEvent; the event catcher is
    // what the state machine waits on, so the one is passed on to the other here.
    if (_eventCatcher) {
        Engine::GameObject& catcherObject = *_eventCatcher.Get();
        auto* animator = catcherObject.GetComponent<Engine::Animator>();
        auto* catcher = catcherObject.GetComponent<Character::CharacterAnimatorEventCatcher>();
        if (animator && catcher) {
            _animatorEvents = animator->OnEvent.Subscribe([catcher](const std::string& name) {
                if (name == "Hit") {
                    catcher->Hit();
                }
            });
        }
    }
    Measure();
    for (Engine::ObjectRef* effect : {&_rageEffect, &_hurtEffect}) {
        if (*effect) {
            effect->Get()->SetActive(false);
        }
    }
}

void HeroSkin::Update() {
    if (_hurtLeft > 0.f) {
        _hurtLeft -= GetServices().Get<Engine::Time>().DeltaTime();
        if (_hurtLeft <= 0.f && _hurtEffect) {
            _hurtEffect.Get()->SetActive(false);
        }
    }
}

const Engine::Signal<>& HeroSkin::OnHit() const {
    if (_eventCatcher) {
        if (auto* catcher = _eventCatcher.Get()->GetComponent<Character::CharacterAnimatorEventCatcher>()) {
            return catcher->OnHit;
        }
    }
    return _noHits;
}

Character::IAnimatorTarget* HeroSkin::Animator() {
    return _model ? _model.Get()->GetComponentInChildren<Character::IAnimatorTarget>(true) : nullptr;
}

float HeroSkin::SkinHeght() const {
    return _topPoint ? _topPoint.Get()->GetTransform().LocalPosition().y : 0.f;
}

Engine::Vec3 HeroSkin::FightPoint() const {
    return _fightPoint ? _fightPoint.Get()->GetTransform().Position() : GetTransform().Position();
}

void HeroSkin::SetRageEffectActive(bool active) {
    if (_rageEffect) {
        _rageEffect.Get()->SetActive(active);
    }
}

void HeroSkin::PlayHurtEffect() {
    if (_hurtEffect) {
        _hurtEffect.Get()->SetActive(true);
        _hurtLeft = _hurtEffectDuration;
    }
}

void HeroSkin::Measure() {
    if (_measured) {
        return;
    }
    _measured = true;
    if (!_model) {
        return;
    }
    Engine::Transform& model = _model.Get()->GetTransform();
    _startScale = model.LocalScale();
    // The parts' boxes (a mesh's size is its full extent on each axis) in the skin's own space.
    const Engine::Mat4 toSkin = GetTransform().WorldToLocal();
    Engine::Vec3 low(std::numeric_limits<float>::max());
    Engine::Vec3 high(std::numeric_limits<float>::lowest());
    bool any = false;
    for (Engine::MeshRenderer* part : model.Object().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Mat4 toSkinFromPart = toSkin * part->GetTransform().LocalToWorld();
        const Engine::Vec3 half = part->Mesh().size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                     corner & 4 ? half.z : -half.z};
            const Engine::Vec3 p{toSkinFromPart * Engine::Vec4(local, 1.f)};
            low = glm::min(low, p);
            high = glm::max(high, p);
            any = true;
        }
    }
    if (!any) {
        return;
    }
    // Feet dipping into the track at rest do not pull the capsule under it.
    low.y = std::max(low.y, 0.f);
    // The width is what gates and traps beside the creature touch; a long tail or neck would
    // otherwise make the capsule far wider than the creature.
    _restRadius = 0.5f * (high.x - low.x);
    _restHeight = std::max(high.y - low.y, 2.f * _restRadius);
    _restCenter = {0.5f * (low.x + high.x), low.y + 0.5f * _restHeight, 0.5f * (low.z + high.z)};
}

void HeroSkin::CopyCollider(Engine::CapsuleCollider& collider) {
    Measure();
    const float grow =
        _model && _startScale.x > 0.f ? _model.Get()->GetTransform().LocalScale().x / _startScale.x : 1.f;
    // The centre grows with the model too, so the capsule keeps standing on the track instead
    // of reaching under it.
    const Engine::Mat4 toCollider = collider.GetTransform().WorldToLocal() * GetTransform().LocalToWorld();
    collider.SetDirection(Engine::EAxis::Y);
    collider.SetRadius(_restRadius * grow);
    collider.SetHeight(_restHeight * grow);
    collider.SetCenter(Engine::Vec3(toCollider * Engine::Vec4(_restCenter * grow, 1.f)));
}

void HeroSkin::SetSkinScale(float scale) {
    Measure();
    if (std::isfinite(scale) && _model) {
        _model.Get()->GetTransform().SetLocalScale(_startScale * scale);
    }
}

} // namespace Game::Hero
