// An enemy on the track: its contact with the hero (rage for the hero, health taken unless the
// hero is enraged, death) and its rag doll, flung backwards and to the side of the contact.
// The bot sees it through its hint: worth running into when enraged, else something to avoid.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/enemy/IEnemyView.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/vocabulary/Enumerations.h"

#include <vector>

namespace Game::Configs {
struct EnemyConfig;
}

namespace Game::Enemy {

class EnemyFSM;

class EnemyView final : public Engine::Component,
                        public Engine::IInjectable,
                        public IEnemyView,
                        public Gameplay::ITrackObjectHint {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    // A hero with more than this many times the contact's damage may run an enemy down for its
    // rage.
    static constexpr float HealthToSpare = 3.f;
    // Half the width of the enemy's body across the track.
    static constexpr float BodyHalfWidth = 0.7f;
    // A rag-doll part this far below the spot where the enemy died has fallen off the track and
    // out of sight under it: it leaves the game instead of falling, simulated, to the level's end.
    static constexpr float FallOutDepth = 10.f;
    // A rag doll whose main part has lain still this long is left as it lies: its parts keep
    // their pose and leave the simulation (the legs' tethers would otherwise keep them stirring,
    // swept against the world, for the rest of the level).
    static constexpr float RestSpeed = 0.3f;
    static constexpr float RestTime = 1.f;

    void Inject(Engine::Scope& scope) override;
    void Construct(EnemyFSM& enemyFsm, const Configs::EnemyConfig& enemyConfig);

    void EnableRagdoll() override;
    Engine::Rigidbody* RagdollMainBone() const override;
    void PlayDeath() override;
    Engine::Vec3 Position() const override;

    void OnCollisionEnter(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override { return Position(); }
    float HintHalfWidth() const override { return BodyHalfWidth; }
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override;

    EEnemyType EnemyType() const { return _enemyType; }
    bool IsDead() const;
    // The enemy saw the hero or touched it (the run report's "met").
    bool MetHero() const;
    Engine::Vec3 ContactNormal() const { return _contactNormal; }

    template <class V> void Visit(V& v) {
        v("_enemyType", _enemyType);
        v("_ragdollRbs", _ragdollRbs);
        v("_rootBone", _rootBone);
        v("_getDamageEffect", _getDamageEffect);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float Damage() const;
    void SettleRagdoll();
    int Rage() const;
    EnemyFSM* Fsm() const;

    EEnemyType _enemyType = EEnemyType::None;
    std::vector<Engine::ObjectRef>
        _ragdollRbs; // objects with the rag doll's bodies; the first is the main bone
    Engine::ObjectRef _rootBone;
    Engine::ObjectRef _getDamageEffect; // object with a ParticleFX
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Scope* _scope = nullptr;
    mutable EnemyFSM* _enemyFsm = nullptr;
    const Configs::EnemyConfig* _enemyConfig = nullptr;
    Engine::Vec3 _contactNormal{0.f};
    float _deathHeight = 0.f;
    float _stillFor = 0.f;
    int _partsInPlay = 0; // rag-doll parts still simulated, counted from the rag doll's start
    bool _touched = false;
};

} // namespace Game::Enemy
