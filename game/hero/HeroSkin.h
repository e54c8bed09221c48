// The root component of a skin template: the creature's animator, hit event, rage and hurt
// effects, attachment points and the model that grows with the evolve bar.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/character/CharacterAnimatorEventCatcher.h"
#include "game/hero/IHeroSkin.h"

namespace Game::Hero {

class HeroSkin final : public Engine::Component, public IHeroSkin {
public:
    const Engine::Signal<>& OnHit() const override;
    Character::IAnimatorTarget* Animator() override;
    float SkinHeght() const override;
    Engine::Vec3 FightPoint() const override;
    void SetRageEffectActive(bool active) override;
    void PlayHurtEffect() override;
    void SetSkinScale(float scale) override;

    template <class V> void Visit(V& v) {
        v("_model", _model, {.required = true});
        v("_rageEffect", _rageEffect);
        v("_hurtEffect", _hurtEffect);
        v("_topPoint", _topPoint, {.required = true});
        v("_fightPoint", _fightPoint, {.required = true});
        v("_eventCatcher", _eventCatcher);
        v("_hurtEffectDuration", _hurtEffectDuration, {.min = 0});
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { _animatorEvents.Release(); }

private:
    Engine::ObjectRef _model;
    Engine::ObjectRef _rageEffect;
    Engine::ObjectRef _hurtEffect;
    Engine::ObjectRef _topPoint;
    Engine::ObjectRef _fightPoint;
    Engine::ObjectRef _eventCatcher; // the object that carries the event catcher
    float _hurtEffectDuration = 0.4f;
    float _hurtLeft = 0.f;
    Engine::Vec3 _startScale{1.f};
    Engine::Signal<> _noHits;
    Engine::Subscription _animatorEvents; // the animator's "Hit" to the event catcher
};

} // namespace Game::Hero
