// The hero's states and timed conditions: rage, attacks and hits, overclocking, final states.
#include "HeroTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game::HeroTest {
namespace {

TEST(HeroFSM, RageStartsAtTheThresholdAndFoodExtendsItUpToItsLength) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->IncreaseRage(60);
    EXPECT_FLOAT_EQ(rig.data->RageRate().Value(), 0.6f);
    EXPECT_FALSE(rig.fsm->InRageState.Value());
    // 60 + 40 reaches the threshold of 100. Starting the rage spends the points, so the gauge
    // reads 0 while the remaining time counts.
    rig.facade->IncreaseRage(40);
    EXPECT_TRUE(rig.fsm->InRageState.Value());
    EXPECT_EQ(rig.data->RagePoints().Value(), 0);
    EXPECT_FLOAT_EQ(rig.fsm->RageStateDuration(), 5.f);
    EXPECT_TRUE(rig.builder.Skin().rageEffect);
    EXPECT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 20.f);
    for (int i = 0; i < 120; ++i) { // two seconds
        rig.Frame();
    }
    EXPECT_NEAR(rig.fsm->RageStateDuration(), 3.f, 1e-3);
    rig.facade->IncreaseRage(10); // + one second
    EXPECT_NEAR(rig.fsm->RageStateDuration(), 4.f, 1e-3);
    rig.facade->IncreaseRage(100); // capped
    EXPECT_FLOAT_EQ(rig.fsm->RageStateDuration(), 5.f);
    // Five seconds are 300 frames; the extra one keeps rounding in the summed frame times from
    // leaving a sliver of rage.
    for (int i = 0; i < 301; ++i) {
        rig.Frame();
    }
    EXPECT_FALSE(rig.fsm->InRageState.Value());
    EXPECT_FLOAT_EQ(rig.data->RageRate().Value(), 0.f);
    EXPECT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 10.f);
}

TEST(HeroFSM, RageSwitchedOffRemotelyNeverStartsButARunningOneEnds) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    // The rage has to be running before the remote switch goes off, since no new one can be
    // started afterwards.
    rig.fsm->SetRageState(true);
    ASSERT_TRUE(rig.fsm->InRageState.Value());
    rig.remote.rage = false;
    rig.facade->SwitchRageState(true);
    rig.facade->IncreaseRage(500);
    EXPECT_EQ(rig.data->RagePoints().Value(), 0);
    // The remote switch blocks starting and collecting, but a request to end the rage still goes
    // through.
    rig.facade->SwitchRageState(false);
    EXPECT_FALSE(rig.fsm->InRageState.Value());
    rig.facade->SwitchRageState(true);
    EXPECT_FALSE(rig.fsm->InRageState.Value());
}

TEST(HeroFSM, AttacksOnlyInTheBossFightAndHitsFillTheGauge) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.input.Press(EInputAction::Attack); // on the track: ignored
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
    rig.fsm->Enter(EHeroState::Idle);      // the battle stop
    rig.input.Press(EInputAction::Attack); // before the boss noticed the hero: ignored
    EXPECT_EQ(rig.fsm->State(), EHeroState::Idle);
    // Standing in Idle is not enough to attack; this event is the second condition.
    rig.events.OnBattleStarted.Fire();
    std::vector<int> dealt;
    auto sub = rig.facade->OnDealtEnemyDamage().Subscribe([&](int d) { dealt.push_back(d); });
    rig.data->HeroDamage() = 20;
    rig.input.Press(EInputAction::Attack);
    EXPECT_EQ(rig.fsm->State(), EHeroState::WaitHit);
    // The press only starts the strike. Damage is dealt and the gauge gains 30 when the skin
    // signals the blow, which also returns the hero to Idle.
    rig.builder.Skin().hit.Fire();
    EXPECT_EQ(rig.fsm->State(), EHeroState::Idle);
    EXPECT_FLOAT_EQ(rig.data->BattlePower().Value(), 30.f);
    EXPECT_EQ(dealt, std::vector<int>{20});
    rig.input.Press(EInputAction::Attack); // inside AttackDelay: ignored
    EXPECT_EQ(rig.fsm->State(), EHeroState::Idle);
    for (int i = 0; i < 31; ++i) {
        rig.Frame();
    }
    // 90 + 30 would be 120, so the gauge must stop at its full value of 100.
    rig.data->BattlePower() = 90.f;
    rig.input.Press(EInputAction::Attack);
    rig.builder.Skin().hit.Fire();
    EXPECT_FLOAT_EQ(rig.data->BattlePower().Value(), 100.f);
    // After the win no hit counts.
    rig.events.OnLevelEnded.Fire(true);
    rig.builder.Skin().hit.Fire();
    // The two entries come from the two blows struck before the win.
    EXPECT_EQ(dealt.size(), 2u);
}

TEST(HeroFSM, InTheBattleAStrikeWhoseBlowNeverCameIsStruckAgainAfterTheDelay) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.fsm->Enter(EHeroState::Idle); // the battle stop
    rig.events.OnBattleStarted.Fire();
    // Attack animations are counted because the state cannot show a second strike: it is WaitHit
    // both before and after.
    const auto attacks = [&rig] {
        return std::count(rig.animator.played.begin(), rig.animator.played.end(),
                          Character::ECharacterAnimation::Attack);
    };
    rig.input.Press(EInputAction::Attack);
    ASSERT_EQ(rig.fsm->State(), EHeroState::WaitHit);
    const auto animations = attacks();
    rig.input.Press(EInputAction::Attack); // inside AttackDelay: ignored
    EXPECT_EQ(attacks(), animations);
    for (int i = 0; i < 31; ++i) {
        rig.Frame();
    }
    rig.input.Press(EInputAction::Attack); // still waiting for the blow, but the delay is over
    EXPECT_EQ(rig.fsm->State(), EHeroState::WaitHit);
    EXPECT_EQ(attacks(), animations + 1);
    // A dead hero strikes no more.
    rig.events.OnLevelEnded.Fire(false);
    // The delay is allowed to run out, so that only the Dead state can be what refuses the next
    // press.
    for (int i = 0; i < 31; ++i) {
        rig.Frame();
    }
    rig.input.Press(EInputAction::Attack);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Dead);
}

TEST(HeroFSM, OverclockingRunsInRealSecondsAndPausesAtTimeScaleZero) {
    struct Case {
        bool pressDown;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
        HeroRig rig;
        rig.Start();
        rig.events.OnLevelStarted.Fire();
        std::vector<bool> ended;
        auto sub = rig.facade->OnOverclockingEnded().Subscribe([&](bool s) { ended.push_back(s); });
        rig.facade->SetOverclockingBehavior();
        EXPECT_FLOAT_EQ(rig.time.TimeScale(), 0.5f);
        // The countdown must ignore the slowed clock: at time scale 0.5 these frames are only 1.25
        // seconds of game time, yet 2.5 are expected.
        for (int i = 0; i < 150; ++i) { // 2.5 real seconds
            rig.Frame();
        }
        // An advertisement: time stands still, and so does the countdown.
        rig.time.SetTimeScale(0.f);
        // Ten real seconds pass here, far more than the countdown has left, so it would end if it
        // did not stop at scale 0.
        for (int i = 0; i < 600; ++i) {
            rig.Frame();
        }
        EXPECT_NEAR(rig.fsm->TimeInOverclocking(), 2.5f, 1e-3);
        EXPECT_TRUE(ended.empty());
        rig.time.SetTimeScale(0.5f);
        // Pressing Down before the time is up is what turns the reported result from false to
        // true.
        if (c.pressDown) {
            rig.input.Press(EInputAction::Down);
        }
        // 2.5 seconds and 151 more frames come to just over five, where the overclocking ends.
        for (int i = 0; i < 151; ++i) {
            rig.Frame();
        }
        EXPECT_EQ(ended, std::vector<bool>{c.expected});
        EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
        EXPECT_NE(std::find(rig.view.calls.begin(), rig.view.calls.end(), "overclocking ended"),
                  rig.view.calls.end());
    }
}

TEST(HeroFSM, DeadAndWinAreFinal) {
    for (bool won : {false, true}) {
        HeroRig rig;
        rig.Start();
        rig.events.OnLevelStarted.Fire();
        rig.events.OnLevelEnded.Fire(won);
        const EHeroState final = won ? EHeroState::Win : EHeroState::Dead;
        ASSERT_EQ(rig.fsm->State(), final);
        rig.facade->SetWallStun();
        rig.facade->Jump({0.f, 0.f, 12.f});
        rig.facade->SetOverclockingBehavior();
        // The opposite result is fired as well: a win must not revive a dead hero, nor a loss undo
        // a win.
        rig.events.OnLevelEnded.Fire(!won);
        EXPECT_EQ(rig.fsm->State(), final) << won;
    }
}

TEST(HeroFSM, LethalBossHitEndsTheLevelThenPlaysOnlyTheHurtEffect) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    std::vector<bool> ended;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ended.push_back(won); });
    const int hurtBefore = rig.builder.Skin().hurtEffects;
    rig.facade->TakeDamage(30.f);
    EXPECT_EQ(rig.animator.played.back(), Character::ECharacterAnimation::Hurt);
    // The first hit leaves the hero alive and this one does not. It still adds a hurt effect on
    // the skin, but Die must remain the last animation played.
    rig.facade->TakeDamage(80.f);
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(rig.fsm->State(), EHeroState::Dead);
    EXPECT_EQ(rig.animator.played.back(), Character::ECharacterAnimation::Die);
    EXPECT_EQ(rig.builder.Skin().hurtEffects, hurtBefore + 2);
}

TEST(HeroFSM, WinRoarsAfterTheDelay) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.fsm->SetRageState(true);
    rig.events.OnLevelEnded.Fire(true);
    EXPECT_FALSE(rig.builder.Skin().rageEffect);
    // Winning removes the visible effect only; the rage state itself is still on.
    EXPECT_TRUE(rig.fsm->InRageState.Value());
    for (int i = 0; i < 29; ++i) {
        rig.Frame();
    }
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(rig.animator.played.empty() ||
                rig.animator.played.back() != Character::ECharacterAnimation::Win);
    // 29 frames were too early and 31 are enough, which places the roar about half a second after
    // the win.
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.animator.played.back(), Character::ECharacterAnimation::Win);
}

} // namespace
} // namespace Game::HeroTest
