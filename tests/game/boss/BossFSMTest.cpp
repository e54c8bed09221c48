// The boss fight against the real hero services: the battle's start, the boss's rhythm, health
// that stops at 0, the final blow's power and cap, and the win timed from the throw.
#include "game/boss/BossFSM.h"
#include "game/boss/BossDataStorage.h"
#include "game/boss/IBossView.h"
#include "tests/game/hero/HeroTestRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Game::BossTest {
namespace {

using namespace Game::HeroTest;
using Boss::BossFSM;
using Boss::EBossState;

struct FakeBossView final : Boss::IBossView {
    EBossType type = EBossType::Raptormon;
    Engine::Signal<> heroDetected;
    Engine::Signal<> ragdollThrow;
    int attacks = 0;
    int hurtAnimations = 0;
    int hurtEffects = 0;
    int stops = 0;
    std::vector<float> deaths;
    EBossType BossType() const override { return type; }
    Engine::Signal<>& OnHeroDetected() override { return heroDetected; }
    Engine::Signal<>& OnRagdollThrow() override { return ragdollThrow; }
    float MoveSpeed() const override { return 0.f; }
    Engine::Transform* CameraTarget() const override { return nullptr; }
    void PlayDeathAnimation(float hitPower) override { deaths.push_back(hitPower); }
    void PlayReceiveDamage(bool onlyEffect) override {
        ++hurtEffects;
        hurtAnimations += onlyEffect ? 0 : 1;
    }
    void PlayAttack() override { ++attacks; }
    void Stop() override { ++stops; }
};

struct BossRig {
    HeroRig hero;
    FakeBossView view;
    Engine::Signal<> modelHit;
    std::optional<Boss::BossDataStorage> health;
    std::unique_ptr<BossFSM> fsm;
    std::vector<float> blinks;
    std::vector<bool> ended;
    Engine::Subscription endWatch;

    explicit BossRig(float bossHealth = 80.f) {
        auto& f = hero.configs.finishes;
        f.BossHealthPoints = bossHealth;
        f.BossAttackSpeed = 2.f;
        f.BossDamage = 10.f;
        f.BossMinFinalBlowPower = 10.f;
        f.BossMaxFinalBlowPower = 900.f;
        f.MaxLightningPercent = 30.f;
        f.BossHeroDamageMultiplier = 1.f;
        f.BossEvolutionBonusMultiplier = 1.f;
        f.FlyTime = 4.f;
        f.TimeToWinOnBossDeath = 8.f;
        f.TimeInBlinking = 3.0;
        hero.Start();
        health.emplace(f);
        fsm = std::make_unique<BossFSM>(Boss::BossFSMDependencies{
            view, *health, *hero.data, hero.events, &hero.cameras, *hero.facade, f, modelHit, hero.time,
            hero.timers, nullptr, [this](float v) { blinks.push_back(v); }});
        fsm->Initialize();
        endWatch = hero.events.OnLevelEnded.Subscribe([this](bool won) { ended.push_back(won); });
    }
    ~BossRig() { fsm->Dispose(); }

    void Frame() {
        hero.Frame();
        fsm->Tick();
    }
    void Seconds(float seconds) {
        for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i) {
            Frame();
        }
    }
    // The hero's blow as the hero's machine deals it.
    void HeroHits(int damage) { hero.facade->OnDealtEnemyDamage().Fire(damage); }
};

TEST(BossFight, HitsBeforeTheBattleDoNothingAndDetectionStartsIt) {
    BossRig rig;
    int battles = 0;
    auto watch = rig.hero.events.OnBattleStarted.Subscribe([&] { ++battles; });
    rig.HeroHits(30);
    EXPECT_FLOAT_EQ(rig.health->HealthPoints().Value(), 80.f);
    rig.view.heroDetected.Fire();
    EXPECT_EQ(rig.fsm->State(), EBossState::FightIdle);
    rig.view.heroDetected.Fire(); // a second entry of the trigger starts nothing
    EXPECT_EQ(battles, 1);
}

TEST(BossFight, HealthStopsAtZeroAndTheThirdHitThrowsTheRagdoll) {
    BossRig rig;
    rig.view.heroDetected.Fire();
    rig.HeroHits(30);
    EXPECT_FLOAT_EQ(rig.health->HealthPoints().Value(), 50.f);
    EXPECT_EQ(rig.fsm->State(), EBossState::FightIdle); // through Hurt
    rig.HeroHits(30);
    EXPECT_FLOAT_EQ(rig.health->HealthPoints().Value(), 20.f);
    EXPECT_FLOAT_EQ(rig.health->HealthRate().Value(), 0.25f);
    EXPECT_EQ(rig.view.hurtAnimations, 2);
    EXPECT_TRUE(rig.view.deaths.empty());
    rig.HeroHits(30);
    EXPECT_FLOAT_EQ(rig.health->HealthPoints().Value(), 0.f);
    EXPECT_FLOAT_EQ(rig.health->HealthRate().Value(), 0.f);
    ASSERT_EQ(rig.view.deaths.size(), 1u);
    EXPECT_EQ(rig.view.hurtEffects, 3); // the last one as an effect only
    EXPECT_EQ(rig.view.hurtAnimations, 2);
    // A blow that lands before the throw event does not throw it again.
    rig.HeroHits(30);
    EXPECT_EQ(rig.view.deaths.size(), 1u);
    rig.view.ragdollThrow.Fire();
    EXPECT_EQ(rig.fsm->State(), EBossState::Dead);
    EXPECT_EQ(rig.hero.cameras.current.Value(), EVirtualCamera::Boss);
    rig.HeroHits(30);
    EXPECT_EQ(rig.view.deaths.size(), 1u);
}

TEST(BossFight, ThrowPowerGrowsWithTheGaugeAndIsCappedPerBossType) {
    struct Case {
        EBossType type;
        int heroDamage;
        int evolution;
        float battlePower;
        float expected;
    };
    // (900 - 10) x gauge factor x (damage + evolution) + 10, then the boss's cap.
    const std::vector<Case> cases{
        {EBossType::Stegomon, 1, 0, 0.f, 900.f},                 // below the cap
        {EBossType::Stegomon, 1, 0, 50.f, 890.f * 1.15f + 10.f}, // half a gauge: x1.15
        {EBossType::Stegomon, 1, 1, 100.f, 1660.f},              // 2324 capped
        {EBossType::Stegomon, 10, 0, 0.f, 1660.f},               // 8910 capped
        {EBossType::Raptormon, 10, 0, 0.f, 2000.f},
        {EBossType::Anchilosauro, 10, 0, 0.f, 3000.f},
        {EBossType::Triceramon, 10, 0, 0.f, 4000.f},
        {EBossType::Tyranomon, 10, 0, 0.f, 2800.f},
        {EBossType::None, 10, 0, 0.f, 3000.f},
    };
    for (const Case& c : cases) {
        BossRig rig;
        rig.view.type = c.type;
        rig.hero.data->HeroDamage() = c.heroDamage;
        rig.hero.data->EvolutionNumber() = c.evolution;
        rig.hero.data->BattlePower() = c.battlePower;
        rig.view.heroDetected.Fire();
        rig.HeroHits(80);
        ASSERT_EQ(rig.view.deaths.size(), 1u) << Engine::ToString(c.type);
        EXPECT_NEAR(rig.view.deaths.front(), c.expected, 0.05f)
            << Engine::ToString(c.type) << " " << c.battlePower;
        EXPECT_FLOAT_EQ(rig.fsm->ThrowPower(), rig.view.deaths.front());
    }
}

TEST(BossFight, TheBossStrikesEveryIntervalCountedInFightIdleOnly) {
    BossRig rig;
    rig.Seconds(5.f); // still Idle: no strikes before the battle
    EXPECT_EQ(rig.view.attacks, 0);
    rig.view.heroDetected.Fire();
    rig.Seconds(1.9f);
    EXPECT_EQ(rig.view.attacks, 0);
    rig.Seconds(0.2f);
    ASSERT_EQ(rig.view.attacks, 1);
    EXPECT_EQ(rig.fsm->State(), EBossState::WaitHit);
    // Waiting for its blow to land does not count towards the next strike.
    rig.Seconds(3.f);
    EXPECT_EQ(rig.view.attacks, 1);
    const float before = rig.hero.data->BattleHealthPoints().Value();
    rig.modelHit.Fire();
    EXPECT_FLOAT_EQ(rig.hero.data->BattleHealthPoints().Value(), before - 10.f);
    EXPECT_EQ(rig.fsm->State(), EBossState::FightIdle);
    rig.Seconds(1.9f);
    EXPECT_EQ(rig.view.attacks, 1);
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.view.attacks, 2);
    // Hurt while waiting for its blow: that strike is lost.
    rig.HeroHits(5);
    EXPECT_EQ(rig.fsm->State(), EBossState::FightIdle);
    const float after = rig.hero.data->BattleHealthPoints().Value();
    rig.modelHit.Fire();
    EXPECT_FLOAT_EQ(rig.hero.data->BattleHealthPoints().Value(), after);
}

TEST(BossFight, TheLevelIsWonTimedFromTheThrowEventNotFromTheBlow) {
    BossRig rig;
    rig.view.heroDetected.Fire();
    rig.HeroHits(80);
    rig.Seconds(2.f); // the rag doll is still on its way to the throw event
    EXPECT_TRUE(rig.ended.empty());
    rig.view.ragdollThrow.Fire();
    rig.Seconds(3.9f);
    EXPECT_EQ(rig.view.stops, 0);
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.view.stops, 1); // the rag doll freezes after FlyTime
    rig.Seconds(3.8f);            // 7.9 s after the throw
    EXPECT_TRUE(rig.blinks.empty());
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.blinks, std::vector<float>{1.f});
    rig.Seconds(2.8f);
    EXPECT_TRUE(rig.ended.empty());
    rig.Seconds(0.3f); // 11.1 s after the throw
    EXPECT_EQ(rig.ended, std::vector<bool>{true});
    EXPECT_EQ(rig.fsm->State(), EBossState::None);
}

TEST(BossFight, ALethalBlowEndsTheLevelLostAndTheBossStandsDown) {
    BossRig rig;
    rig.hero.data->BattleHealthPoints() = 10.f;
    rig.view.heroDetected.Fire();
    rig.Seconds(2.1f);
    rig.modelHit.Fire();
    EXPECT_EQ(rig.ended, std::vector<bool>{false});
    EXPECT_EQ(rig.fsm->State(), EBossState::Idle);
    rig.HeroHits(30); // a stood-down boss takes no more damage
    EXPECT_FLOAT_EQ(rig.health->HealthPoints().Value(), 80.f);
    rig.Seconds(5.f);
    EXPECT_EQ(rig.view.attacks, 1);
}

} // namespace
} // namespace Game::BossTest
