// The damage traps met by a running hero in a physics scene: what each takes and gives, in and
// out of rage, that each acts once, and that a hero its own damage killed stays dead.
#include "TrackTestRig.h"
#include "game/traps/DamagePlaneTrap.h"
#include "game/traps/SawTrap.h"
#include "game/traps/SlowDownTrap.h"

#include <gtest/gtest.h>

namespace Game::TrackTest {
namespace {

using Engine::Json;

// One object with a box collider and one component, as a template writes it.
Json BoxObject(const char* name, Engine::Vec3 position, Engine::Vec3 size, bool trigger, Json component,
               Json children = Json::array()) {
    // The same string serves as name and id, so a component field such as "_finishPosition" can
    // point at another object by the string given here. Positions of children count from their
    // parent: with a saw placed at x -2, a child at x 1 stands at x -1 in the scene.
    return Json{
        {"name", name},
        {"id", name},
        {"position", {position.x, position.y, position.z}},
        {"components",
         {{{"$type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}}, component}},
        {"children", children}};
}

// A bare transform without components, enough for a landing place, a travel target or a part that
// is only turned.
Json Point(const char* name, Engine::Vec3 position) {
    return Json{{"name", name}, {"id", name}, {"position", {position.x, position.y, position.z}}};
}

// Each row meets one trap size with a fresh rig, so health starts from 50 and rage from 0 again.
// The first two rows pay in experience and earn rage. The third is already raging, so it loses no
// experience and gains no points, but the trap breaks there too.
TEST(SlowDownTrap, HitTakesScaledExperienceUnlessRagingGivesTruncatedRageAndBreaksOnce) {
    struct Case {
        const char* size;
        bool rage;
        float health; // after the hit: 50 at start, damage times 1.5
        int ragePoints;
    };
    for (const Case& c : std::vector<Case>{{"Small", false, 42.5f, 4},  // 5 * 1.5; int(1.5 * 3) = 4
                                           {"Medium", false, 39.5f, 7}, // 7 * 1.5; int(1.5 * 5) = 7
                                           {"Large", true, 50.f, 0}}) { // raging: rage lengthens the rage
        TrackRig rig;
        // Raised by hand before the run, so that finding it false afterwards proves that breaking
        // the trap cleared it.
        rig.trapData.SetIsSlowDownTrapActive(true);
        Engine::GameObject& o = rig.Build(
            BoxObject("Thorns", {0.f, 0.5f, 6.f}, {4.f, 1.f, 1.f}, false,
                      {{"$type", "SlowDownTrap"}, {"TrapSize", c.size}, {"_effectType", "ThornSmall"}}));
        rig.Start();
        if (c.rage) {
            rig.facade->SwitchRageState(true);
        }
        // The collider is solid and spans z 5.5 to 6.5 across the hero's path, so reaching z 8
        // already depends on the trap giving way.
        ASSERT_TRUE(rig.RunTo(8.f)) << c.size;
        EXPECT_FLOAT_EQ(rig.Health(), c.health) << c.size;
        EXPECT_EQ(rig.Rage(), c.ragePoints) << c.size;
        EXPECT_FALSE(o.ActiveSelf());
        EXPECT_FALSE(o.GetComponent<Traps::SlowDownTrap>()->HintActive());
        EXPECT_FALSE(rig.trapData.IsSlowDownTrapActive());
        // Exactly one entry shows that the trap broke once, even though the hero went on running
        // through the place where it stood.
        ASSERT_EQ(rig.spawns.broken.size(), 1u);
        EXPECT_EQ(rig.spawns.broken[0].second, ESlowDownEffect::ThornSmall);
        EXPECT_FLOAT_EQ(rig.spawns.broken[0].first.z, 6.f);
    }
}

// The trap is first built by the rig and then handed a second data store through Initialize. The
// first run meets a config without the needed size, the second meets the same trap with the entry
// restored.
TEST(SlowDownTrap, InitializeWiresARunTimeCopyAndAMissingSizeLeavesTheTrapStanding) {
    TrackRig rig;
    // Only the rage table loses its Large entry. Health staying at 50 therefore shows that the
    // whole hit is dropped, not that the damage is taken and just the rage left out.
    rig.configs.traps.SlowDownTrapRage.erase(ETrapSize::Large);
    Engine::GameObject& o = rig.Build(BoxObject("Ice", {0.f, 0.5f, 6.f}, {4.f, 1.f, 1.f}, false,
                                                {{"$type", "SlowDownTrap"}, {"TrapSize", "Large"}}));
    auto& trap = *o.GetComponent<Traps::SlowDownTrap>();
    Traps::TrapDataStorage otherData;
    otherData.SetIsSlowDownTrapActive(true);
    trap.Initialize(rig.spawns, otherData, rig.configs.traps);
    EXPECT_EQ(trap.TrapSize(), ETrapSize::Large);
    rig.Start();
    // The capture has to exist before the hero reaches the trap, or the message naming the missing
    // table would be missed.
    Engine::ScopedLogCapture log;
    rig.Seconds(2.f);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_FLOAT_EQ(rig.Health(), 50.f);
    EXPECT_TRUE(log.Contains("SlowDownTrapRage"));

    // The entry is added without another Initialize and still takes effect, so the trap has to see
    // later changes to the config it was given.
    rig.configs.traps.SlowDownTrapRage[ETrapSize::Large] = 2;
    // The hero goes back in front of the trap, so that the same trap object is met a second time.
    rig.hero->GetTransform().SetPosition({0.f, 1.f, 0.f});
    ASSERT_TRUE(rig.RunTo(8.f));
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_FALSE(otherData.IsSlowDownTrapActive()); // the store given by Initialize
}

// A lava or acid bed 40 long across the lane, from z 2 to 42.
Json PlaneObject(const char* type) {
    // The collider is a trigger, so the hero runs through the bed instead of stopping against it.
    // Its centre height of 0.25 is also the height at which splashes are expected.
    return BoxObject("Plane", {0.f, 0.25f, 22.f}, {8.f, 0.5f, 40.f}, true,
                     {{"$type", "DamagePlaneTrap"}, {"_type", type}});
}

// Hits are found by watching the splash list grow from frame to frame. The hero crosses the whole
// bed once, waits outside it, and is then put back at the start to show that the countdown was
// paused and not restarted.
TEST(DamagePlaneTrap, HitsOnEntryThenEveryDelayStopsOnExitAndKeepsItsCountdown) {
    TrackRig rig;
    Engine::GameObject& plane = rig.Build(PlaneObject("Acid"));
    auto& trap = *plane.GetComponent<Traps::DamagePlaneTrap>();
    rig.Start();
    std::vector<int> hitFrames;
    float firstHitZ = 0.f;
    int frame = 0;
    // The run ends at z 46, beyond the bed's far edge at 42, so the hero has left the trigger by
    // then. The limit of 900 frames only keeps a hero that never gets there from looping forever.
    for (; frame < 900 && rig.hero->GetTransform().Position().z < 46.f; ++frame) {
        const size_t before = rig.spawns.splashes.size();
        rig.Frame();
        if (rig.spawns.splashes.size() > before) {
            if (hitFrames.empty()) {
                firstHitZ = rig.hero->GetTransform().Position().z;
            }
            hitFrames.push_back(frame);
        }
    }
    ASSERT_GE(hitFrames.size(), 4u);
    EXPECT_LT(firstHitZ, 3.f); // the first hit lands as the hero steps in
    // The checks count frames: 30 frames stand for 0.5 s at 60 frames a second. One frame of slack
    // covers a delay that ends between two frames.
    for (size_t i = 1; i < hitFrames.size(); ++i) {
        EXPECT_NEAR(hitFrames[i] - hitFrames[i - 1], 30, 1) << i; // every 0.5 s
    }
    const int hits = int(hitFrames.size());
    // Each hit costs 4 experience and gives 1 rage point, so 8 hits would leave 18 health and 8
    // rage. Health, rage and splashes must all agree on the same number of hits.
    EXPECT_FLOAT_EQ(rig.Health(), 50.f - 4.f * float(hits)); // no multipliers on plane hits
    EXPECT_EQ(rig.Rage(), hits);
    EXPECT_EQ(rig.spawns.splashes[0].second, EDamagePlaneTrap::Acid);
    EXPECT_FLOAT_EQ(rig.spawns.splashes[0].first.y, 0.25f); // at the plane's own height
    EXPECT_NEAR(rig.spawns.splashes[0].first.z, firstHitZ, 0.3f);

    // What is left of the delay when the hero leaves. It must be clearly above 0, or the wait
    // measured below could not be told from a hit at the edge.
    const float left = trap.DealtDamageDelay();
    ASSERT_GT(left, 0.05f);
    rig.Seconds(1.f);
    EXPECT_EQ(int(rig.spawns.splashes.size()), hits); // nothing outside
    // The countdown stands still while nobody is on the bed: after a whole second outside, the
    // same value is left.
    EXPECT_FLOAT_EQ(trap.DealtDamageDelay(), left);

    // Back in: the next hit waits for what was left of the countdown, not a fresh one.
    rig.hero->GetTransform().SetPosition({0.f, 1.f, 0.f});
    int framesToHit = 0;
    // The limit of 120 frames ends the loop if no further hit comes, and the count after it then
    // fails.
    while (int(rig.spawns.splashes.size()) == hits && framesToHit < 120) {
        rig.Frame();
        ++framesToHit;
    }
    EXPECT_EQ(int(rig.spawns.splashes.size()), hits + 1);
    // The bound grows with the remaining time: with 0.3 s left it is 2 + 10 * 0.5 * 0.3 = 3.5, so
    // a hit right at the edge at z 2 would fail.
    EXPECT_GT(rig.hero->GetTransform().Position().z, 2.f + 10.f * 0.5f * left); // not at the edge
}

// Both halves depend on the order of steps inside one hit. Rage is granted before experience is
// taken, so a hit that enrages the hero costs nothing. Death is checked before the splash, so a
// killing hit shows none.
TEST(DamagePlaneTrap, RageFromTheHitSparesExperienceAndAKillingHitStopsWithoutEffect) {
    TrackRig rig;
    // One hit gives one rage point, so with a threshold of 1 the very first hit starts the rage.
    rig.configs.gameplay.RageAmountToEnrage = 1;
    rig.Build(PlaneObject("Lava"));
    rig.Start();
    ASSERT_TRUE(rig.RunTo(3.f));
    rig.Frame();
    EXPECT_TRUE(rig.facade->InRage());
    EXPECT_FLOAT_EQ(rig.Health(), 50.f);

    TrackRig dying;
    dying.Build(PlaneObject("Lava"));
    dying.Start();
    // This leaves 3 of 50, less than the 4 that a hit costs.
    dying.facade->DecreaseExperience(47.f);
    dying.Seconds(4.f);
    EXPECT_TRUE(dying.facade->IsDead());
    EXPECT_TRUE(dying.spawns.splashes.empty());
    // Health is not held at 0: 3 - 4 = -1. A second hit during the four seconds would have made it
    // -5.
    EXPECT_FLOAT_EQ(dying.Health(), -1.f); // one hit only
}

// The target is a sibling of the blade, not its child, because a child would move along with the
// blade and never be reached. The disc and the sparks are children, so they travel with it. The
// blade starts at the given x and its target lies 1 further on.
Json SawObject(Engine::Vec3 at) {
    return Json{{"name", "Saw"},
                {"position", {at.x, at.y, at.z}},
                {"children",
                 {BoxObject("Blade", {0.f, 0.75f, 0.f}, {2.f, 1.5f, 0.3f}, true,
                            {{"$type", "SawTrap"},
                             {"_saw", "Blade"},
                             {"_sawMoveTarget", "Target"},
                             {"_sawDisc", "Disc"},
                             {"_effectsContainer", "Sparks"}},
                            {Point("Disc", {0.f, 0.f, 0.f}), Point("Sparks", {0.f, 0.f, 0.f})}),
                  Point("Target", {1.f, 0.75f, 0.f})}}};
}

// The three rows are a plain hit, a hit while raging and a hit with no damage configured. The last
// one gives no rage points either, so rage is earned only when the saw really takes something.
TEST(SawTrap, CutsAHeroOutOfRageBreaksForARagingOneAndDoesNothingWithoutDamage) {
    struct Case {
        bool rage;
        float damage;
        float health;
        int ragePoints;
        bool sawStays;
    };
    for (const Case& c : std::vector<Case>{
             {false, 9.f, 41.f, 2, true}, {true, 9.f, 50.f, 0, false}, {false, 0.f, 50.f, 0, true}}) {
        TrackRig rig;
        rig.configs.traps.OtherTrapsDamage[ETrapType::Saw] = c.damage;
        // The blade is 2 wide and its centre travels from x -0.5 to 0.5. It covers x 0 at both
        // ends of that path, so the hero is met wherever the blade happens to be.
        Engine::GameObject& saw = rig.Build(SawObject({-0.5f, 0.f, 6.f}));
        auto* trap = saw.GetComponentInChildren<Traps::SawTrap>(true);
        ASSERT_NE(trap, nullptr);
        Engine::GameObject* bladeObject = &trap->Object();
        rig.Start();
        if (c.rage) {
            rig.facade->SwitchRageState(true);
        }
        ASSERT_TRUE(rig.RunTo(8.f));
        EXPECT_FLOAT_EQ(rig.Health(), c.health);
        EXPECT_EQ(rig.Rage(), c.ragePoints);
        EXPECT_EQ(bladeObject->ActiveSelf(), c.sawStays);
        // A saw that stays spawns no break effect, so the effect and the disappearance have to go
        // together.
        EXPECT_EQ(rig.spawns.broken.size(), c.sawStays ? 0u : 1u);
        if (!rig.spawns.broken.empty()) {
            EXPECT_EQ(rig.spawns.broken[0].second, ESlowDownEffect::Saw);
        }
    }
}

// The saw stands at z 40, well away from the hero, and the rig is never started: the blade moves
// without a running game. The three waits add up to 6 s, one leg of 3 s out and one back.
TEST(SawTrap, TravelsToItsTargetAndBackReversingItsSpinAndTurningItsSparks) {
    TrackRig rig;
    Engine::GameObject& saw = rig.Build(SawObject({-2.f, 0.f, 40.f}));
    auto& trap = *saw.GetComponentInChildren<Traps::SawTrap>(true);
    Engine::Transform& blade = trap.GetTransform();
    // The order of the children follows SawObject: the disc first, then the sparks.
    Engine::Transform& disc = *blade.Children()[0];
    Engine::Transform& sparks = *blade.Children()[1];
    rig.Seconds(1.5f);
    EXPECT_NEAR(blade.Position().x, -1.5f, 0.1f); // halfway in 3 s, linear
    EXPECT_GT(std::abs(disc.LocalEulerAngles().x) + std::abs(disc.LocalEulerAngles().y), 1.f);
    EXPECT_TRUE(trap.IsForwardMove());
    // 3.1 s have now passed, just beyond the turning point at 3 s, so both the direction and the
    // sparks must have flipped.
    rig.Seconds(1.6f);
    EXPECT_FALSE(trap.IsForwardMove());
    EXPECT_NEAR(std::abs(sparks.LocalEulerAngles().y), 180.f, 0.5f);
    rig.Seconds(2.9f);
    EXPECT_NEAR(blade.Position().x, -2.f, 0.15f); // back at its start after the second leg
}

// Rage alone does not help against a wall: the second row still loses 6 and is stunned. Only rage
// together with a destroyable wall breaks it, and then the hero pays nothing and is not stunned.
TEST(WallRepulsiveTrap, ThrowsBackAndStunsLeavesAStunnedHeroAloneAndBreaksWhenDestroyable) {
    struct Case {
        bool rage;
        bool destroyable;
        float health;
        bool stunned;
        bool wallStays;
    };
    for (const Case& c : std::vector<Case>{{false, false, 44.f, true, true},
                                           {true, false, 44.f, true, true},
                                           {true, true, 50.f, false, false}}) {
        TrackRig rig;
        Engine::GameObject& o =
            rig.Build(BoxObject("Wall", {0.f, 1.f, 6.f}, {4.f, 2.f, 0.5f}, false,
                                {{"$type", "WallRepulsiveTrap"}, {"_destroyable", c.destroyable}}));
        rig.Start();
        if (c.rage) {
            rig.facade->SwitchRageState(true);
        }
        bool everStunned = false;
        // Both start outside the track, so the first sample replaces them.
        float lowestZ = 100.f, highestZ = -100.f;
        for (int i = 0; i < 150; ++i) {
            rig.Frame();
            everStunned = everStunned || rig.facade->InStun();
            highestZ = std::max(highestZ, rig.hero->GetTransform().Position().z);
            // The lowest z counts only from the stun on. Counted from the beginning it would be
            // the hero's starting place, and the check for being thrown back would pass without
            // any throw.
            if (everStunned) {
                lowestZ = std::min(lowestZ, rig.hero->GetTransform().Position().z);
            }
        }
        // One hit however long the hero pushes against the wall: 6 experience.
        EXPECT_FLOAT_EQ(rig.Health(), c.health) << c.rage << c.destroyable;
        EXPECT_EQ(everStunned, c.stunned);
        EXPECT_EQ(o.ActiveSelf(), c.wallStays);
        if (c.stunned) {
            EXPECT_LT(lowestZ, highestZ - 1.f); // thrown back
        }
        if (!c.wallStays) {
            ASSERT_EQ(rig.spawns.broken.size(), 1u);
            EXPECT_EQ(rig.spawns.broken[0].second, ESlowDownEffect::LavaBallSmall);
        }
    }
}

// Both traps hurt the hero and then move him. The move must not follow when the hurt was fatal,
// because a stun or a jump would take the state machine out of Dead.
TEST(WallRepulsiveAndSpringboard, AHeroTheirOwnDamageKilledStaysDead) {
    for (const char* trap : {"WallRepulsiveTrap", "SpringboardTrap"}) {
        TrackRig rig;
        const bool wall = std::string(trap) == "WallRepulsiveTrap";
        rig.Build(Json{
            {"name", "Trap"},
            {"children",
             {BoxObject("Trap", {0.f, wall ? 1.f : 0.5f, 5.f}, {4.f, wall ? 2.f : 1.f, 0.5f}, !wall,
                        wall ? Json{{"$type", trap}} : Json{{"$type", trap}, {"_finishPosition", "Landing"}}),
              Point("Landing", {0.f, 0.f, 20.f})}}});
        rig.Start();
        // From 50 this leaves 5 before the wall's 6 and 1 before the springboard's 2, so either
        // hit ends at -1.
        rig.facade->DecreaseExperience(wall ? 45.f : 49.f); // 6 and 2 left: the trap's damage kills
        rig.Seconds(3.f);
        EXPECT_TRUE(rig.facade->IsDead()) << trap;
        EXPECT_EQ(rig.fsm->State(), EHeroState::Dead) << trap;
        // The trap stands at z 5 and the landing point at z 20, so a jump carried out in spite of
        // the death would end far beyond 10.
        EXPECT_LT(rig.hero->GetTransform().Position().z, 10.f) << trap; // no jump to the landing
    }
}

// Both passes expect the same 48, the 2 that a jump costs. This differs from the bed and the saw,
// which spare a raging hero.
TEST(SpringboardTrap, ThrowsTheHeroToItsLandingPointAtItsCostRagingOrNot) {
    for (bool rage : {false, true}) {
        TrackRig rig;
        rig.Build(Json{{"name", "Springboard"},
                       {"children",
                        {BoxObject("Board", {0.f, 0.5f, 5.f}, {3.f, 1.f, 1.f}, true,
                                   {{"$type", "SpringboardTrap"}, {"_finishPosition", "Landing"}}),
                         Point("Landing", {0.f, 0.f, 15.f})}}});
        rig.Start();
        if (rage) {
            rig.facade->SwitchRageState(true);
        }
        float highest = 0.f;
        bool jumped = false;
        // Height and state are sampled in every frame, since the hero is on his way down again by
        // the time he reaches the landing point.
        for (int i = 0; i < 240 && rig.hero->GetTransform().Position().z < 15.f; ++i) {
            rig.Frame();
            highest = std::max(highest, rig.hero->GetTransform().Position().y);
            jumped = jumped || rig.fsm->State() == EHeroState::Jump;
        }
        EXPECT_TRUE(jumped);
        EXPECT_GT(highest, 2.5f);                    // well off the ground
        EXPECT_FLOAT_EQ(rig.Health(), 48.f) << rage; // the cost does not care about rage
        // The loop stops as soon as z reaches 15, when the hero may still be in the air. Half a
        // second lets him come down to his standing height of 1.
        rig.Seconds(0.5f);
        EXPECT_NEAR(rig.hero->GetTransform().Position().y, 1.f, 0.2f); // landed
    }
}

// Scene gravity is switched off, so any speed comes from the addon alone: -10 for one second gives
// about -10. The stone is placed far from the track so that it meets nothing while falling.
TEST(GravityAddon, PullsANonKinematicBodyHarderAndLeavesAKinematicOneAlone) {
    TrackRig rig;
    rig.physics.SetGravity({0.f, 0.f, 0.f});
    Engine::GameObject& stone = rig.Build(Json{{"name", "Stone"},
                                               {"position", {30.f, 50.f, 0.f}},
                                               {"components",
                                                {{{"$type", "SphereCollider"}},
                                                 {{"$type", "Rigidbody"}},
                                                 {{"$type", "GravityAddon"}, {"_addon", -10.f}}}}});
    auto& body = *stone.GetComponent<Engine::Rigidbody>();
    rig.Seconds(1.f);
    EXPECT_NEAR(body.Velocity().y, -10.f, 0.5f);
    // The body was falling at about 10 when it became kinematic, so an unchanged height shows that
    // neither the old speed nor the addon moves it.
    body.SetIsKinematic(true);
    const float y = stone.GetTransform().Position().y;
    rig.Seconds(0.5f);
    EXPECT_FLOAT_EQ(stone.GetTransform().Position().y, y);
}

} // namespace
} // namespace Game::TrackTest
