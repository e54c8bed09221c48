// The root component of a skin template: the creature's animator, hit event, rage and hurt
// effects, attachment points, the model that grows with the evolve bar and the capsule that
// fits around it.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/character/CharacterAnimatorEventCatcher.h"
#include "game/hero/IHeroSkin.h"

namespace Game::Hero {

class HeroSkin final : public Engine::Component, public IHeroSkin {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    const Engine::Signal<>& OnHit() const override;
    Character::IAnimatorTarget* Animator() override;
    float SkinHeght() const override;
    Engine::Vec3 FightPoint() const override;
    void SetRageEffectActive(bool active) override;
    void PlayHurtEffect() override;
    void SetSkinScale(float scale) override;
    void CopyCollider(Engine::CapsuleCollider& collider) override;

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
    // The model's start scale and the creature's extent at rest, taken once: at the skin's first
    // activation, or earlier when it is scaled or measured while still inactive (its Awake has
    // not run then, and a scale set before it would otherwise be taken for the start scale).
    void Measure();

    Engine::ObjectRef _model;
    Engine::ObjectRef _rageEffect;
    Engine::ObjectRef _hurtEffect;
    Engine::ObjectRef _topPoint;
    Engine::ObjectRef _fightPoint;
    Engine::ObjectRef _eventCatcher; // the object that carries the event catcher
    float _hurtEffectDuration = 0.4f;
    float _hurtLeft = 0.f;
    Engine::Vec3 _startScale{1.f};
    bool _measured = false;
    // Upright capsule around the model's parts at rest and start scale, in the skin's space.
    float _restRadius = 0.5f;
    float _restHeight = 1.f;
    Engine::Vec3 _restCenter{0.f, 0.5f, 0.f};
    Engine::Signal<> _noHits;
    Engine::Subscription _animatorEvents; // the animator's "Hit" to the event catcher
};

} // namespace Game::Hero
