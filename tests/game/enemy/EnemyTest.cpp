// The shipped track enemy over real physics and the real hero services: its search on a delay,
// the chase to where it saw the hero, the contact's rage and damage, and its death.
#include "game/configs/EnemyConfig.h"
#include "game/enemy/EnemyFSM.h"
#include "game/enemy/EnemyView.h"
#include "tests/game/traps/TrackTestRig.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

namespace Game::EnemyTest {
namespace {

using namespace Game::TrackTest;
using Enemy::EEnemyState;

constexpr int kHeroLayer = 8;

struct EnemyRig : TrackRig {
    Configs::EnemyConfig enemy;
    Engine::GameObject* root = nullptr;
    Enemy::EnemyView* view = nullptr;
    Enemy::EnemyFSM* fsm = nullptr;

    EnemyRig() {
        enemy.DamageMultiplier = 1.f;
        enemy.EnemyDamage = {{EEnemyType::Vraptormon, 6.f}};
        enemy.RageMultiplier = 1.5f;
        enemy.EnemyRage = {{EEnemyType::Vraptormon, 5}};
        enemy.DefaultSpeed = 6.f;
        enemy.TimeToMaxSpeed = 0.5f;
        enemy.RotationSpeed = 8.f;
        enemy.SearchRadius = 12.f;
        enemy.SearchTimeDelay = 0.5f;
        enemy.PowerOnPlayerContact = 5.f;
        configs.hero.LayerMask = 1 << kHeroLayer;
        scope.BindReference(enemy);
        scope.BindReference(configs.hero);
    }
    // The hero at (x, z) on its own layer, then the shipped raptor at (0, enemyZ).
    void Place(float heroX, float heroZ, float enemyZ, bool startLevel) {
        Start(heroZ, false);
        hero->SetLayer(kHeroLayer);
        hero->GetTransform().SetPosition({heroX, 1.f, heroZ});
        root = &Template("prefabs/enemies/Raptor.json", {0.f, 0.f, enemyZ});
        view = root->GetComponent<Enemy::EnemyView>();
        fsm = root->GetComponent<Engine::ObjectContext>()->GetScope()->TryResolve<Enemy::EnemyFSM>();
        ASSERT_TRUE(view && fsm);
        if (startLevel) {
            events.OnLevelStarted.Fire();
        }
    }
    // Keeps the hero where it is: it stands instead of running.
    void HoldHero() {
        if (fsm_hero().State() != EHeroState::Idle) {
            fsm_hero().Enter(EHeroState::Idle);
        }
        body->SetIsKinematic(true);
    }
    HeroFSM& fsm_hero() { return *TrackRig::fsm; }
    Engine::Vec3 EnemyPosition() const { return root->GetTransform().Position(); }
};

TEST(Enemy, SearchesOnlyAfterItsDelayAndWaitsForTheStartToMove) {
    EnemyRig rig;
    rig.Place(0.f, 0.f, 10.f, false);
    rig.HoldHero();
    rig.Seconds(0.45f);
    EXPECT_EQ(rig.fsm->State(), EEnemyState::Idle); // the delay runs down before the first search
    rig.Seconds(0.1f);
    EXPECT_EQ(rig.fsm->State(), EEnemyState::Chase);
    // Seen before the start: it does not move until the level starts.
    const Engine::Vec3 before = rig.EnemyPosition();
    rig.Seconds(1.f);
    EXPECT_NEAR(glm::length(rig.EnemyPosition() - before), 0.f, 0.05f);
    rig.events.OnLevelStarted.Fire();
    rig.HoldHero();
    rig.Seconds(0.5f);
    EXPECT_LT(rig.EnemyPosition().z, before.z - 0.5f);
    EXPECT_GT(rig.fsm->ForwardVelocity(), 0.f);
}

TEST(Enemy, ChasesToTheSeenPointStopsWithinAUnitAndSearchesAgainAfterItsDelay) {
    EnemyRig rig;
    rig.Place(4.f, 0.f, 10.f, true);
    rig.HoldHero();
    rig.Seconds(0.55f);
    ASSERT_EQ(rig.fsm->State(), EEnemyState::Chase);
    const Engine::Vec3 seen = rig.fsm->TargetPosition();
    EXPECT_NEAR(seen.x, 4.f, 0.01f);
    EXPECT_NEAR(seen.z, 0.f, 0.01f);
    // The hero leaves; the enemy runs on to the point where it saw it.
    rig.hero->GetTransform().SetPosition({40.f, 1.f, 0.f});
    int frames = 0;
    while (rig.fsm->State() == EEnemyState::Chase && frames < 600) {
        rig.Frame();
        ++frames;
    }
    ASSERT_EQ(rig.fsm->State(), EEnemyState::Idle);
    Engine::Vec3 gap = rig.EnemyPosition() - seen;
    gap.y = 0.f;
    EXPECT_LT(glm::length(gap), 1.f);
    EXPECT_FALSE(rig.fsm->HasTarget());
    // Back in Idle it searches again only after its delay, and finds no one in reach.
    EXPECT_NEAR(rig.fsm->SearchDelay(), 0.5f, 0.02f);
    rig.Seconds(1.f);
    EXPECT_EQ(rig.fsm->State(), EEnemyState::Idle);
}

TEST(Enemy, AContactGivesRageFirstTakesHealthUnlessEnragedAndKillsTheEnemyOnce) {
    struct Case {
        bool enraged;
        float healthLost;
    };
    for (const Case& c : {Case{false, 6.f}, Case{true, 0.f}}) {
        EnemyRig rig;
        rig.Place(0.f, 0.f, 8.f, true);
        if (c.enraged) {
            rig.configs.gameplay.RageAmountToEnrage = 100;
            rig.fsm_hero().SetRageState(true);
        }
        const float health = rig.Health();
        ASSERT_TRUE(rig.RunTo(9.f, 600));
        rig.Seconds(0.1f);
        EXPECT_EQ(rig.fsm->State(), EEnemyState::Dead) << c.enraged;
        EXPECT_NEAR(health - rig.Health(), c.healthLost, 1e-3) << c.enraged;
        if (!c.enraged) {
            EXPECT_EQ(rig.Rage(), 7); // 5 x 1.5, truncated
        }
        // The rag doll is out and flung aside; the body's own collider is off.
        auto* bone = rig.view->RagdollMainBone();
        ASSERT_NE(bone, nullptr);
        EXPECT_TRUE(bone->Object().ActiveInHierarchy());
        EXPECT_FALSE(bone->IsKinematic());
        rig.Seconds(0.3f);
        EXPECT_GT(std::abs(bone->Position().x), 0.05f);
        // A dead enemy ignores any later contact.
        const int rage = rig.Rage();
        const float after = rig.Health();
        Engine::Collision again;
        again.collider = rig.hero->GetComponent<Engine::CapsuleCollider>();
        rig.view->OnCollisionEnter(again);
        EXPECT_EQ(rig.Rage(), rage);
        EXPECT_FLOAT_EQ(rig.Health(), after);
    }
}

TEST(Enemy, ARagDollLeavesTheSimulationOnceItLiesStillOrHasFallenOffTheTrack) {
    for (const bool overTheVoid : {false, true}) {
        EnemyRig rig;
        rig.Place(0.f, 0.f, 8.f, true);
        ASSERT_TRUE(rig.RunTo(9.f, 600));
        rig.HoldHero();
        ASSERT_EQ(rig.fsm->State(), EEnemyState::Dead);
        if (overTheVoid) {
            rig.SetFloor(200.f, 300.f); // nothing under the rag doll any more
        }
        std::vector<Engine::Rigidbody*> parts;
        for (auto* body : rig.root->GetComponentsInChildren<Engine::Rigidbody>()) {
            if (body != rig.root->GetComponent<Engine::Rigidbody>()) {
                parts.push_back(body);
            }
        }
        ASSERT_EQ(parts.size(), 3u) << "main bone and two legs";
        // Flung and tumbling: still simulated.
        rig.Seconds(0.2f);
        for (auto* part : parts) {
            EXPECT_TRUE(part->InWorld()) << part->Object().Name() << " void " << overTheVoid;
        }
        rig.Seconds(4.f);
        for (auto* part : parts) {
            const std::string what =
                part->Object().Name() + (overTheVoid ? " over the void" : " on the floor");
            EXPECT_FALSE(part->InWorld()) << what;
            for (auto* collider : part->Object().GetComponentsInChildren<Engine::Collider>(true)) {
                EXPECT_FALSE(collider->InWorld()) << what;
            }
            if (overTheVoid) {
                // Gone under the track, not frozen in mid-air where it could be seen.
                EXPECT_FALSE(part->Object().ActiveSelf()) << what;
                EXPECT_LT(part->Object().GetTransform().Position().y, -Enemy::EnemyView::FallOutDepth)
                    << what;
            } else {
                // Left lying where it came to rest, on the floor, and shown.
                EXPECT_TRUE(part->Object().ActiveInHierarchy()) << what;
                EXPECT_GT(part->Object().GetTransform().Position().y, -0.5f) << what;
            }
        }
        if (!overTheVoid) {
            // Its pose stands from then on.
            const Engine::Vec3 lying = parts.front()->Object().GetTransform().Position();
            rig.Seconds(1.f);
            EXPECT_EQ(parts.front()->Object().GetTransform().Position(), lying);
        }
    }
}

TEST(Enemy, ALostLevelCallsTheEnemiesOffForGoodAndAWonOneDoesNot) {
    for (const bool won : {true, false}) {
        EnemyRig rig;
        rig.Place(0.f, 0.f, 10.f, true);
        rig.HoldHero();
        rig.Seconds(0.55f);
        ASSERT_EQ(rig.fsm->State(), EEnemyState::Chase);
        rig.events.EndLevel(won);
        EXPECT_EQ(rig.fsm->State(), won ? EEnemyState::Chase : EEnemyState::Idle);
        if (!won) {
            rig.Seconds(2.f);
            EXPECT_EQ(rig.fsm->State(), EEnemyState::Idle);
        }
    }
}

TEST(Enemy, TheBotSeesAnEnemyAsWorthRunningDownOnlyWhenItCanAffordIt) {
    EnemyRig rig;
    rig.Place(0.f, 0.f, 30.f, false);
    EXPECT_TRUE(rig.view->HintActive());
    // The stage health of the test hero is far above three blows.
    EXPECT_GT(rig.view->HintValue(*rig.facade), 0.f);
    rig.facade->DecreaseExperience(rig.facade->GetCurrentStageHealth() - 10.f);
    EXPECT_FLOAT_EQ(rig.view->HintValue(*rig.facade), -6.f);
    rig.fsm_hero().SetRageState(true);
    EXPECT_FLOAT_EQ(rig.view->HintValue(*rig.facade), 7.f);
}

} // namespace
} // namespace Game::EnemyTest
