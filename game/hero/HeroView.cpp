// Effects are authored objects under the hero: a one-shot effect is switched on and off again
// after its duration; the upgrade bounce scales the hero there and back twice.
#include "game/hero/HeroView.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game::Hero {

void HeroView::Inject(Engine::Scope& scope) {
    Construct(scope.Resolve<IHeroBuilder>(), scope.Resolve<Configs::UpgradesConfig>(),
              GetServices().Get<Engine::Tweens>());
}

void HeroView::Construct(IHeroBuilder& heroBuilder, const Configs::UpgradesConfig& upgradesConfig,
                         Engine::Tweens& tweens) {
    _heroBuilder = &heroBuilder;
    _upgradesConfig = &upgradesConfig;
    _tweens = &tweens;
    for (Engine::ObjectRef* effect : {&_evolvutionEffect, &_increaseDamageEffect, &_increaseRageEffect,
                                      &_iceBridgeWalkEffect, &_overclockingEndedEffect}) {
        if (*effect) {
            effect->Get()->SetActive(false);
        }
    }
}

void HeroView::OnDisable() {
    _bounceTween.Kill();
    for (Engine::Tween& timer : _effectTimers) {
        timer.Kill();
    }
    _effectTimers.clear();
}

Engine::Vec3 HeroView::Position() const {
    return GetTransform().Position();
}

Engine::Vec3 HeroView::Right() const {
    return GetTransform().Right();
}

void HeroView::SetPosition(Engine::Vec3 position) {
    GetTransform().SetPosition(position);
}

void HeroView::SetRageState(bool state) {
    if (IHeroSkin* skin = _heroBuilder ? _heroBuilder->Current().Value() : nullptr) {
        skin->SetRageEffectActive(state);
    }
}

void HeroView::Play(Engine::ObjectRef& effect) {
    if (!effect || !_tweens) {
        return; // an absent effect is skipped
    }
    Engine::GameObject* object = effect.Get();
    // Restarting: off and on again, so a running effect plays from its beginning.
    object->SetActive(false);
    object->SetActive(true);
    std::erase_if(_effectTimers, [](const Engine::Tween& t) { return !t.IsActive(); });
    _effectTimers.push_back(
        _tweens->DelayedCall(_effectDuration, [object] { object->SetActive(false); }).SetLink(*object));
}

void HeroView::Bounce(Engine::ObjectRef& effect) {
    if (_bounceTween.IsActive() && _bounceTween.IsPlaying()) {
        Play(effect);
        return;
    }
    if (!_tweens || !_upgradesConfig) {
        return;
    }
    const float grow = _upgradesConfig->BounceScale;
    Engine::Transform& hero = GetTransform();
    const Engine::EEase ease =
        Engine::EnumFromName<Engine::EEase>(_upgradesConfig->BounceEase.Name).value_or(Engine::EEase::Linear);
    Engine::ObjectRef* target = &effect;
    // Always from the hero's own size: a bounce cut short (paused under an advertisement, then
    // overtaken by the next purchase) used to leave the hero a little bigger each time, until a
    // few purchases in a row had it reaching through the track into the water at the start.
    if (!_restScale) {
        _restScale = hero.LocalScale();
    }
    _bounceTween.Kill();
    hero.SetLocalScale(*_restScale);
    _bounceTween = _tweens->Scale(hero, *_restScale + Engine::Vec3(grow), _upgradesConfig->BounceDuration)
                       .SetLoops(2, Engine::ELoopType::Yoyo)
                       .SetEase(ease)
                       .SetLink(Object())
                       .OnComplete([this, target] { Play(*target); });
}

void HeroView::PlayEvolveEffect() {
    Play(_evolvutionEffect);
}

void HeroView::PlayIncreaseDamageEffect() {
    Bounce(_increaseDamageEffect);
}

void HeroView::PlayIncreaseEvolutionEffect() {
    Bounce(_increaseRageEffect);
}

void HeroView::SwitchIceBridgeWalkEffect(bool play) {
    if (_iceBridgeWalkEffect) {
        _iceBridgeWalkEffect.Get()->SetActive(play);
    }
}

void HeroView::PlayHurtEffect() {
    if (IHeroSkin* skin = _heroBuilder ? _heroBuilder->Current().Value() : nullptr) {
        skin->PlayHurtEffect();
    }
}

void HeroView::PlayOverclockingEndedEffect() {
    Play(_overclockingEndedEffect);
}

HeroEvolveBar* HeroView::Bar() const {
    return _uiHeroEvolve ? _uiHeroEvolve.Get()->GetComponent<HeroEvolveBar>() : nullptr;
}

void HeroView::SetUiEvolveRate(float rate) {
    if (HeroEvolveBar* bar = Bar()) {
        bar->SetRate(rate);
    }
}

void HeroView::SetUiEvolveSetMaxState(bool state) {
    if (HeroEvolveBar* bar = Bar()) {
        bar->SetMaxState(state);
    }
}

void HeroView::SetUiEvolveActive(bool active) {
    if (HeroEvolveBar* bar = Bar()) {
        bar->SetActive(active);
    }
}

void HeroView::SetUiEvolveHeight(float height) {
    if (HeroEvolveBar* bar = Bar()) {
        bar->SetHeight(height);
    }
}

} // namespace Game::Hero
