// The hero's looks: where it is, its effects (evolution, upgrades, ice walk, overclocking end,
// the current skin's rage and hurt), the upgrade bounce and the floating evolve bar.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/configs/UpgradesConfig.h"
#include "game/hero/HeroEvolveBar.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroView.h"

#include <optional>

namespace Engine {
// Turns the hero logic's requests into scene changes. One-shot effects go through Play, which
// switches an object on and leaves a delayed call to switch it off; the two upgrade effects go
// through Bounce, which plays them when its scaling completes. Rage and hurt are passed to the
// builder's current skin, and the evolve calls to the bar component. Until Construct has run, the
// one-shot, upgrade and skin requests do nothing.
class Tweens;
}

namespace Game::Hero {

class HeroView final : public Engine::Component, public IHeroView, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    // Also switches off the five effect objects, so one saved as active does not show from the
    // start.
    void Construct(IHeroBuilder& heroBuilder, const Configs::UpgradesConfig& upgradesConfig,
                   Engine::Tweens& tweens);

    Engine::Vec3 Position() const override;
    Engine::Vec3 Right() const override;
    void SetPosition(Engine::Vec3 position) override;
    void SetRageState(bool state) override;
    void PlayEvolveEffect() override;
    void PlayIncreaseDamageEffect() override;
    void PlayIncreaseEvolutionEffect() override;
    void SwitchIceBridgeWalkEffect(bool play) override;
    void PlayHurtEffect() override;
    void PlayOverclockingEndedEffect() override;
    void SetUiEvolveRate(float rate) override;
    void SetUiEvolveSetMaxState(bool state) override;
    void SetUiEvolveActive(bool active) override;
    void SetUiEvolveHeight(float height) override;

    template <class V> void Visit(V& v) {
        v("_evolvutionEffect", _evolvutionEffect);
        v("_increaseDamageEffect", _increaseDamageEffect);
        v("_increaseRageEffect", _increaseRageEffect);
        v("_iceBridgeWalkEffect", _iceBridgeWalkEffect);
        v("_overclockingEndedEffect", _overclockingEndedEffect);
        v("_uiHeroEvolve", _uiHeroEvolve);
        v("_effectDuration", _effectDuration, {.min = 0});
    }

protected:
    void OnDisable() override;

private:
    void Play(Engine::ObjectRef& effect);
    // With a rest scale of 1 and a BounceScale of 0.2 the hero grows to 1.2 and returns. A call
    // during a playing bounce only plays its effect.
    void Bounce(Engine::ObjectRef& effect);
    // Looked up on each call; nullptr when no bar is set or its object lacks the component, and
    // callers then skip the request.
    HeroEvolveBar* Bar() const;

    IHeroBuilder* _heroBuilder = nullptr;
    const Configs::UpgradesConfig* _upgradesConfig = nullptr;
    Engine::Tweens* _tweens = nullptr;
    Engine::ObjectRef _evolvutionEffect;
    Engine::ObjectRef _increaseDamageEffect;
    Engine::ObjectRef _increaseRageEffect;
    Engine::ObjectRef _iceBridgeWalkEffect;
    Engine::ObjectRef _overclockingEndedEffect;
    Engine::ObjectRef _uiHeroEvolve;
    float _effectDuration = 1.f; // one-shot effects switch themselves off after this
    Engine::Tween _bounceTween;
    std::optional<Engine::Vec3> _restScale; // the hero's scale before its first bounce
    // Finished timers are erased at each Play.
    std::vector<Engine::Tween> _effectTimers;
};

} // namespace Game::Hero
