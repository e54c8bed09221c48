// Contact, rag doll and death fling of a track enemy.
#include "game/enemy/EnemyView.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/configs/EnemyConfig.h"
#include "game/effects/ParticleFX.h"
#include "game/enemy/EnemyFSM.h"
#include "game/trackobjects/TrackContact.h"

#include <glm/geometric.hpp>

namespace Game::Enemy {

void EnemyView::Inject(Engine::Scope& scope) {
    // The machine needs this view to be built, so it is taken from the scope when first needed.
    _scope = &scope;
    _enemyConfig = scope.TryResolve<Configs::EnemyConfig>();
}

void EnemyView::Construct(EnemyFSM& enemyFsm, const Configs::EnemyConfig& enemyConfig) {
    _enemyFsm = &enemyFsm;
    _enemyConfig = &enemyConfig;
}

EnemyFSM* EnemyView::Fsm() const {
    if (!_enemyFsm && _scope) {
        _enemyFsm = _scope->TryResolve<EnemyFSM>();
    }
    return _enemyFsm;
}

void EnemyView::Awake() {
    _rigidbody = Object().GetComponent<Engine::Rigidbody>();
}

Engine::Vec3 EnemyView::Position() const {
    return GetTransform().Position();
}

Engine::Rigidbody* EnemyView::RagdollMainBone() const {
    if (_ragdollRbs.empty() || !_ragdollRbs.front()) {
        return nullptr;
    }
    return _ragdollRbs.front().Get()->GetComponent<Engine::Rigidbody>();
}

bool EnemyView::IsDead() const {
    EnemyFSM* fsm = Fsm();
    return fsm && fsm->State() == EEnemyState::Dead;
}

bool EnemyView::MetHero() const {
    EnemyFSM* fsm = Fsm();
    return _touched || (fsm && fsm->EverChased());
}

float EnemyView::Damage() const {
    auto it = _enemyConfig->EnemyDamage.find(_enemyType);
    return it == _enemyConfig->EnemyDamage.end() ? 0.f : it->second * _enemyConfig->DamageMultiplier;
}

int EnemyView::Rage() const {
    auto it = _enemyConfig->EnemyRage.find(_enemyType);
    return it == _enemyConfig->EnemyRage.end() ? 0 : int(_enemyConfig->RageMultiplier * float(it->second));
}

void EnemyView::OnCollisionEnter(const Engine::Collision& collision) {
    EnemyFSM* fsm = Fsm();
    if (!fsm || !_enemyConfig || IsDead()) {
        return;
    }
    Hero::IHeroFacade* hero = TrackObjects::PlayerFacade(collision);
    if (!hero) {
        return;
    }
    _touched = true;
    // Rage first: a contact whose rage starts the rage state costs no health.
    hero->IncreaseRage(Rage());
    const float damage = Damage();
    if (damage > 0.f && !hero->InRage()) {
        hero->DecreaseExperience(damage);
    }
    if (!collision.contacts.empty()) {
        _contactNormal = collision.contacts.front().normal;
    }
    if (_getDamageEffect) {
        if (auto* fx = _getDamageEffect.Get()->GetComponent<Effects::ParticleFX>()) {
            fx->Play(true);
        }
    }
    fsm->Enter(EEnemyState::Dead);
    TrackObjects::LightHapticPulse(*this);
}

void EnemyView::EnableRagdoll() {
    _deathHeight = GetTransform().Position().y;
    _partsInPlay = int(_ragdollRbs.size());
    _stillFor = 0.f;
    if (_rootBone) {
        _rootBone.Get()->SetActive(true);
    }
    if (_rigidbody) {
        _rigidbody->SetCollisionDetection(Engine::ECollisionDetection::ContinuousSpeculative);
        _rigidbody->SetIsKinematic(true);
    }
    // The body's own shape goes: the hero runs on through the falling rag doll's spot.
    for (Engine::Collider* collider : Object().GetComponents<Engine::Collider>()) {
        collider->SetEnabled(false);
    }
    for (const Engine::ObjectRef& ref : _ragdollRbs) {
        if (!ref) {
            continue;
        }
        if (auto* body = ref.Get()->GetComponent<Engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            body->SetCollisionDetection(Engine::ECollisionDetection::Continuous);
        }
    }
}

void EnemyView::PlayDeath() {
    Engine::Rigidbody* bone = RagdollMainBone();
    if (!bone || !_enemyConfig) {
        return;
    }
    const Engine::Vec3 side =
        _contactNormal.x > 0.f ? Engine::Vec3(1.f, 0.f, 0.f) : Engine::Vec3(-1.f, 0.f, 0.f);
    const Engine::Vec3 forward = _rigidbody ? _rigidbody->GetTransform().Forward() : GetTransform().Forward();
    Engine::Vec3 direction = side - forward;
    if (glm::dot(direction, direction) < 1e-6f) {
        direction = side;
    }
    bone->AddForce(glm::normalize(direction) * _enemyConfig->PowerOnPlayerContact,
                   Engine::EForceMode::Impulse);
}

void EnemyView::FixedUpdate() {
    if (_partsInPlay == 0) {
        return;
    }
    // Parts flung off the track fall for the rest of the level; under it nobody sees them, and
    // each of them would still be swept against the world every step.
    int inPlay = 0;
    for (const Engine::ObjectRef& ref : _ragdollRbs) {
        Engine::GameObject* part = ref ? ref.Get() : nullptr;
        if (!part || !part->ActiveSelf()) {
            continue;
        }
        if (part->GetTransform().Position().y < _deathHeight - FallOutDepth) {
            part->SetActive(false);
            continue;
        }
        ++inPlay;
    }
    _partsInPlay = inPlay;
    if (_partsInPlay == 0) {
        return;
    }
    Engine::Rigidbody* main = RagdollMainBone();
    if (!main || !main->InWorld() || glm::length(main->Velocity()) > RestSpeed) {
        _stillFor = 0.f;
        return;
    }
    _stillFor += Engine::Time::kFixedDeltaTime;
    if (_stillFor >= RestTime) {
        SettleRagdoll();
    }
}

void EnemyView::SettleRagdoll() {
    for (const Engine::ObjectRef& ref : _ragdollRbs) {
        if (!ref) {
            continue;
        }
        Engine::GameObject& part = *ref.Get();
        // Colliders first: without their body they would turn into static obstacles for a step.
        for (Engine::Collider* collider : part.GetComponentsInChildren<Engine::Collider>()) {
            collider->SetEnabled(false);
        }
        if (auto* body = part.GetComponent<Engine::Rigidbody>()) {
            body->SetEnabled(false);
        }
    }
    _partsInPlay = 0;
}

float EnemyView::HintValue(const Hero::IHeroFacade& hero) const {
    if (!_enemyConfig) {
        return 0.f;
    }
    // An enraged hero gains the rage and loses nothing. Otherwise the contact costs health for
    // rage: worth it while the hero has health to spare, to be avoided when the blow would hurt.
    if (hero.InRage()) {
        return float(Rage());
    }
    const float damage = Damage();
    if (damage <= 0.f) {
        return float(Rage());
    }
    return hero.GetCurrentStageHealth() > HealthToSpare * damage ? 0.5f : -damage;
}

bool EnemyView::HintActive() const {
    return Object().ActiveInHierarchy() && !IsDead();
}

} // namespace Game::Enemy
