// Effects are authored objects switched on and off; the hurt flash switches itself off again.
#include "game/hero/HeroSkin.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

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
    if (_model) {
        _startScale = _model.Get()->GetTransform().LocalScale();
    }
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

void HeroSkin::SetSkinScale(float scale) {
    if (std::isfinite(scale) && _model) {
        _model.Get()->GetTransform().SetLocalScale(_startScale * scale);
    }
}

} // namespace Game::Hero
