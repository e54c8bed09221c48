// The hero's physics step: acceleration, borders, the jump arc, the wall push-back, the battle
// stop and temporary speeds.
#include "HeroTestRig.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

// Steps the hero's physics by hand and checks the speeds and positions that come out. FixedStep
// advances the movement by one physics step, while the restore timers of an inverted speed run on
// Frame. The movement follows the state machine: Move accelerates and steers, Idle brakes, Jump
// and WallStun fly their own course and hand back to Move, and Dead stops at once.
TEST(HeroMovementController, AcceleratesByAStepPerPhysicsStepAndStopsAtTheRate) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.FixedStep();
    EXPECT_NEAR(rig.movement->ForwardVelocity(), 0.1f, 1e-5);
    // At 0.1 per step the full speed of 10 takes 100 steps, so the remaining ones show that it is
    // not exceeded.
    for (int i = 0; i < 150; ++i) {
        rig.FixedStep();
    }
    EXPECT_FLOAT_EQ(rig.movement->ForwardVelocity(), 10.f);
    EXPECT_FLOAT_EQ(rig.movement->SpeedRate().Value(), 1.f);
    rig.fsm->Enter(EHeroState::Idle);
    rig.FixedStep();
    EXPECT_NEAR(rig.movement->ForwardVelocity(), 9.9f, 1e-4);
    // Dead resets at once.
    rig.events.OnLevelEnded.Fire(false);
    EXPECT_FLOAT_EQ(rig.movement->ForwardVelocity(), 0.f);
}

TEST(HeroMovementController, BorderStopsOnlyOutwardSteering) {
    struct Case {
        float x;
        float input;
        float expectedSideSpeed;
    };
    // The border lies at 6 on both sides. Standing on it stops steering outward but not back
    // inward, and at 5.9 both directions are still free.
    const std::vector<Case> cases = {{6.f, 5.f, 0.f},  {6.f, -5.f, -5.f}, {-6.f, -5.f, 0.f},
                                     {-6.f, 5.f, 5.f}, {0.f, 3.f, 3.f},   {5.9f, 5.f, 5.f}};
    for (const Case& c : cases) {
        HeroRig rig;
        rig.Start();
        rig.events.OnLevelStarted.Fire();
        rig.body.position.x = c.x;
        rig.input.fixed = {c.input, 0.f};
        rig.movement->FixedTick();
        EXPECT_FLOAT_EQ(rig.body.velocity.x, c.expectedSideSpeed) << c.x << " " << c.input;
    }
    // Steering only while running.
    HeroRig idle;
    // The level start is not fired here, so the hero is not running and the steering input has no
    // effect.
    idle.Start();
    idle.input.fixed = {5.f, 0.f};
    idle.movement->FixedTick();
    EXPECT_FLOAT_EQ(idle.body.velocity.x, 0.f);
}

TEST(HeroMovementController, JumpFliesTheArcAndShakesOnLanding) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->Jump({0.f, 0.f, 12.f});
    EXPECT_EQ(rig.fsm->State(), EHeroState::Jump);
    // The flight of 12 takes 2 seconds. To land at the starting height the upward speed must be g
    // * T / 2 = 6 * 2 / 2 = 6, and the top is then 6 * 6 / (2 * 6) = 3.
    EXPECT_FLOAT_EQ(rig.movement->JumpTimeDuration(), 2.f);
    EXPECT_FLOAT_EQ(rig.movement->JumpVerticalSpeed(), 6.f);
    EXPECT_FLOAT_EQ(rig.movement->JumpGravityMagnitude(), 6.f);
    rig.facade->Jump({0.f, 0.f, 50.f}); // ignored while flying
    EXPECT_FLOAT_EQ(rig.movement->JumpTimeDuration(), 2.f);
    float top = 0.f;
    int steps = 0;
    // The step limit turns a jump that never lands into a failed check instead of an endless loop.
    while (rig.fsm->State() == EHeroState::Jump && steps < 1000) {
        rig.FixedStep();
        top = std::max(top, rig.body.position.y);
        ++steps;
    }
    // 2 seconds in 100 steps make a step of 0.02, so the landing error worked out below is 6 * 2 *
    // 0.02 / 2 = 0.12, just inside the tolerance.
    EXPECT_EQ(steps, 100);
    EXPECT_NEAR(top, 3.f, 0.1f);
    // Each step flies with the speed at its start: the landing is high by g * T * dt / 2.
    EXPECT_NEAR(rig.body.position.y, 0.f, 0.13f);
    EXPECT_NEAR(rig.body.position.z, 12.f, 0.1f);
    EXPECT_EQ(rig.cameras.shakes, std::vector<float>{0.3f});
}

TEST(HeroMovementController, WallStunThrowsBackThenRunsWithoutTheRemoteMultiplier) {
    HeroRig rig;
    rig.Start();
    // The multiplier is set before `ready`, whose change is what makes the movement take it up: 10
    // * 2 = 20.
    rig.remote.speed = 2.f;
    rig.remote.ready = true;
    ASSERT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 20.f);
    rig.events.OnLevelStarted.Fire();
    rig.facade->SetWallStun();
    EXPECT_FLOAT_EQ(rig.body.velocity.z, -35.f);
    EXPECT_TRUE(rig.facade->InStun());
    int steps = 0;
    while (rig.fsm->State() == EHeroState::WallStun && steps < 5000) {
        rig.FixedStep();
        ++steps;
    }
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
    EXPECT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 10.f);
}

TEST(HeroMovementController, AWedgedHeroLeavesTheWallStun) {
    // Friction holds the thrown-back hero at rest: every physics step ends with it standing still.
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->SetWallStun();
    for (int step = 0; step < 10 && rig.fsm->State() == EHeroState::WallStun; ++step) {
        // Clearing the speed before each step imitates the friction, so the stun cannot rely on
        // seeing the hero slow down gradually.
        rig.body.velocity.z = 0.f;
        rig.FixedStep();
    }
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
}

TEST(HeroMovementController, BattleStopStartsAtTheBrakingDistance) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    rig.facade->SetBattleTarget({0.f, 0.f, 30.f});
    // The distance counts from the skin's fight point, not from the hero: 30 - 19.9 = 10.1 is
    // still too far to brake, while 9.9 below is near enough.
    rig.builder.Skin().fightPoint = {0.f, 0.f, 19.9f};
    rig.FixedStep();
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
    rig.builder.Skin().fightPoint = {0.f, 0.f, 20.1f};
    rig.FixedStep();
    EXPECT_EQ(rig.fsm->State(), EHeroState::Idle);
    EXPECT_FLOAT_EQ(rig.movement->CurrentMaxSpeed(), 0.f);
}

TEST(HeroMovementController, InvertedSpeedDrivesAwayUntilTheTimersRestore) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    for (int i = 0; i < 50; ++i) {
        rig.FixedStep();
    }
    const float before = rig.movement->ForwardVelocity();
    // 10 and 2 are the speed and acceleration to return to once the second given last has passed;
    // 61 frames cover it.
    rig.facade->InvertSpeed(10.f, 2.f, 1.f);
    rig.FixedStep();
    EXPECT_LT(rig.movement->ForwardVelocity(), before);
    for (int i = 0; i < 61; ++i) {
        rig.Frame();
    }
    EXPECT_FLOAT_EQ(rig.movement->CurrentSpeed(), 10.f);
    EXPECT_FLOAT_EQ(rig.movement->CurrentAcceleration(), 2.f);
}

TEST(HeroMovementController, StopHeroFreezesAndRestartsFromRest) {
    HeroRig rig;
    rig.Start();
    rig.events.OnLevelStarted.Fire();
    for (int i = 0; i < 20; ++i) {
        rig.FixedStep();
    }
    rig.facade->StopHero(true);
    EXPECT_TRUE(rig.body.kinematic);
    EXPECT_FLOAT_EQ(rig.movement->ForwardVelocity(), 0.f);
    rig.facade->StopHero(false);
    EXPECT_FALSE(rig.body.kinematic);
    // The hero had about 2 of speed before the stop. A single step's 0.1 shows that none of it
    // came back.
    rig.FixedStep();
    EXPECT_NEAR(rig.movement->ForwardVelocity(), 0.1f, 1e-5);
}

} // namespace
} // namespace Game::HeroTest
