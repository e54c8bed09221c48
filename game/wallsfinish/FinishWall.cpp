/*
 * Breaks a wall when a collider tagged as the player enters its trigger. OnTriggerEnter filters
 * the contact and picks the hero's position; Break then swaps the wall's looks, announces the
 * wall's order number, plays the effects and hands over to Explode, which throws the stones.
 * _broken is tested only in OnTriggerEnter and set only in Break, so that pair is what limits the
 * trigger to one break. The stones' variation comes from the shared random generator if there is
 * one, otherwise from one the wall owns.
 */
#include "game/wallsfinish/FinishWall.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/configs/FinishesConfig.h"
#include "game/effects/ParticleFX.h"
#include "game/hero/IHeroFacade.h"
#include "game/score/MultiplierLabel.h"
#include "game/utilities/Tags.h"

namespace Game::WallsFinish {

// The configuration is optional: without it Explode works with a force and a vanishing time of
// zero.
void FinishWall::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::FinishesConfig>()) {
        Construct(*config);
    }
}

// Looks only at this object's own collider and keeps it for Break to switch off; Break tests it,
// so a wall without one still breaks.
void FinishWall::Awake() {
    _collider = Object().GetComponent<Engine::Collider>();
}

// Writes to the same label object that Break hides, so the value shows only while the wall stands.
void FinishWall::SetValue(float value) {
    Score::SetMultiplierLabel(_valueText, value);
}

void FinishWall::OnTriggerEnter(Engine::Collider& other) {
    if (_broken || !other.Object().CompareTag(Tags::Player)) {
        return;
    }
    // The tag is tested on the collider's own object, but the facade may sit on a parent. If there
    // is none, the collider's position stands in as the origin of the blast.
    auto* hero = other.Object().GetComponentInParent<Hero::IHeroFacade>();
    Break(hero ? hero->Position() : other.GetTransform().Position());
}

// Doesn't test _broken itself, so a caller other than the trigger must do so, or the event,
// effects and explosion run again.
void FinishWall::Break(Engine::Vec3 heroPosition) {
    // Before anything else: a second collider of the hero reported in the same step, or a
    // handler that reaches back here, finds the wall already broken.
    _broken = true;
    if (_visibleWall) {
        _visibleWall.Get()->SetActive(false);
    }
    if (_destroyableWall) {
        _destroyableWall.Get()->SetActive(true);
    }
    // Handlers run in the middle of the break: the looks are already swapped, but the label is
    // still shown, the collider still enabled and the stones not yet thrown. Any shared random
    // numbers a handler draws come before those of the stones.
    _onWallBroken.Fire(_order);
    for (Engine::ObjectRef& ref : _effects) {
        if (auto* fx = ref ? ref.Get()->GetComponent<Effects::ParticleFX>() : nullptr) {
            fx->Play(true);
        }
    }
    if (_valueText) {
        _valueText.Get()->SetActive(false);
    }
    if (_collider) {
        _collider->SetEnabled(false);
    }
    Explode(heroPosition);
    if (auto* haptics = GetServices().Find<Engine::Haptics>()) {
        haptics->LightPulse();
    }
}

// The shared generator is looked up on every call and wins whenever it exists. The wall's own is
// made on first need and then kept, so its sequence continues instead of restarting. Its seed is
// the order plus one: wall 0 uses 1 and wall 3 uses 4, so walls of different order don't share a
// seed.
Engine::Random& FinishWall::Draws() {
    if (auto* shared = GetServices().Find<Engine::Random>()) {
        return *shared;
    }
    if (!_ownDraws) {
        _ownDraws = std::make_unique<Engine::Random>(uint64_t(_order) + 1);
    }
    return *_ownDraws;
}

void FinishWall::Explode(Engine::Vec3 heroPosition) {
    // With no configuration the base force is zero, yet the jitter added below can still nudge the
    // stones a little.
    const float force = _finishesConfig ? _finishesConfig->ExplodeForce : 0.f;
    const float vanish = _finishesConfig ? _finishesConfig->VanishDuration : 0.f;
    // The centre lies behind the hero along z, by kExplosionBackOffset, so that stones in front
    // are driven forwards.
    const Engine::Vec3 centre = heroPosition + Engine::Vec3(0.f, 0.f, -kExplosionBackOffset);
    Engine::Random& random = Draws();
    auto* tweens = GetServices().Find<Engine::Tweens>();
    for (Engine::ObjectRef& ref : _stones) {
        // An empty reference is skipped before the draws and uses up none, so the number of
        // entries that resolve does affect the sequence.
        if (!ref) {
            continue;
        }
        // Four draws per stone, whether or not it has a body, so the sequence of the run does not
        // depend on how a template is built.
        const float r0 = random.Range(-kJitter, kJitter);
        // Each draw has its own statement because C++ doesn't fix the order in which function
        // arguments are evaluated; drawing inside the calls below could give a different sequence
        // with another compiler.
        const float r1 = random.Range(-kJitter, kJitter);
        const float r2 = random.Range(-kJitter, kJitter);
        const float r3 = random.Range(-kJitter, kJitter);
        Engine::GameObject* stone = ref.Get();
        if (auto* body = stone->GetComponent<Engine::Rigidbody>()) {
            // Released before the push, as forces don't move a kinematic body.
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            // r0 varies the strength and r1 to r3 shift the centre, separately for each stone, so
            // neighbours don't fly off in one uniform pattern.
            body->AddExplosionForce(force + r0, centre + Engine::Vec3(r1, r2, r3), kExplosionRadius,
                                    kUpwardsModifier, Engine::EForceMode::VelocityChange);
        }
        if (tweens) {
            // Linked to the stone because the completion callback keeps a raw pointer to it.
            tweens->Scale(stone->GetTransform(), kVanishedScale, vanish)
                .SetEase(Engine::EEase::OutSine)
                .OnComplete([stone] { stone->SetActive(false); })
                .SetLink(*stone);
        } else {
            // With no tween service nothing would hide the stone later, so it disappears at once.
            stone->SetActive(false);
        }
    }
}

} // namespace Game::WallsFinish
