// Trigger and collision hooks: once per entry and exit, at speed, with the right details, and
// safe when colliders go away in the middle of it.
#include "PhysicsFixture.h"

using namespace PhysicsTest;

namespace {
// These tests drive a physics world step by step and compare the hook calls that Listener
// components wrote down with exact expected lists, so a missing, doubled or flickering event fails
// just like a wrong one. Each test places colliders, moves or drops a body, steps at 0.02 s, then
// reads the lists from one or both sides of the touch. Switcher turns a collider off from inside
// its own enter hook, which makes the world handle a change while it is still delivering events.
// Tests that loop over cases build a new scene per case, so no touch carries over to the next.
struct Switcher : Component {
    Collider* target = nullptr;
    bool switchOnEnter = true;
    void OnTriggerEnter(Collider&) override {
        if (switchOnEnter && target) {
            target->SetEnabled(false);
        }
    }
};
} // namespace

// A thin trigger (0.2 deep) and a ball of radius 0.5: below 60 units per second the ball is seen
// inside at a step; faster, it skips the trigger between two steps and the sweep of its path
// catches it. 1500 units per second is 30 units per step, far past any gameplay speed.
TEST_F(PhysicsFixture, TriggerFiresOncePerEntryAndExitAtAnySpeed) {
    // The ball meets the gate while its centre is within 0.1 + 0.5 of z = 10, a window 1.2 units
    // long. At 59 it moves 1.18 per step and must land inside; at 61 it moves 1.22 and can step
    // over, so the values sit on both sides of that limit.
    for (float speed : {2.f, 20.f, 59.f, 61.f, 150.f, 1500.f}) {
        Scene run(services, "run");
        GameObject& gate = run.CreateObject("gate");
        gate.GetTransform().SetPosition({0, 0, 10});
        gate.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});
        gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto& gateEars = gate.AddComponent<Listener>();
        GameObject& hero = run.CreateObject("hero");
        hero.AddComponent<SphereCollider>().SetRadius(0.5f);
        auto& body = hero.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& heroEars = hero.AddComponent<Listener>();
        body.SetVelocity({0, 0, speed});
        // Enough steps to travel at least 40 units, well past the gate at 10. At speed 2 that is
        // about 1000 steps of 0.04; at 1500 it is 1 + 2 = 3 steps of 30. The extra two cover the
        // fraction lost in the cast.
        const int steps = static_cast<int>(40.f / (speed * 0.02f)) + 2;
        for (int i = 0; i < steps; ++i) {
            physics.Step(0.02f);
        }
        EXPECT_EQ(gateEars.events, (std::vector<std::string>{"TriggerEnter:hero", "TriggerExit:hero"}))
            << speed;
        EXPECT_EQ(heroEars.events, (std::vector<std::string>{"TriggerEnter:gate", "TriggerExit:gate"}))
            << speed;
        // Back through the gate: a second entry is a new entry.
        body.SetVelocity({0, 0, -speed});
        // The same number of steps at the opposite velocity brings the ball back to about its
        // start, so it crosses the whole gate again.
        for (int i = 0; i < steps; ++i) {
            physics.Step(0.02f);
        }
        EXPECT_EQ(heroEars.Count("TriggerEnter"), 2) << speed;
        EXPECT_EQ(heroEars.Count("TriggerExit"), 2) << speed;
    }
}

TEST_F(PhysicsFixture, CollisionHooksReachBothSidesWithContactsAndDoNotFlickerAtRest) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    floor.SetTag("Ground");
    auto& floorEars = floor.AddComponent<Listener>();
    GameObject& crate = scene.CreateObject("crate");
    crate.GetTransform().SetPosition({0, 2, 0});
    // The collider sits on the child and the Rigidbody on the parent, so the test can tell the
    // touching collider's object from the body's object: the floor must hear "part", not "crate".
    GameObject& part = scene.CreateObject("part", &crate.GetTransform()); // a child collider
    part.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    auto& crateEars = crate.AddComponent<Listener>();
    auto& partEars = part.AddComponent<Listener>();

    Steps(150); // falls and comes to rest
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    // Comparing the whole list also proves that no exit or second entry came during the 150 steps,
    // including those spent at rest.
    EXPECT_EQ(floorEars.events, (std::vector<std::string>{"CollisionEnter:part"}));
    EXPECT_EQ(crateEars.events, (std::vector<std::string>{"CollisionEnter:floor"}))
        << "the body's object hears too";
    EXPECT_EQ(partEars.events, (std::vector<std::string>{"CollisionEnter:floor"}));
    const Collision& hit = crateEars.collisions.at(0);
    EXPECT_TRUE(hit.collider->Object().CompareTag("Ground"));
    EXPECT_EQ(hit.thisCollider, part.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the floor is static";
    // An assert, not an expect, because the next lines index contacts[0].
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 1e-3f) << "pointing from the floor to the crate";
    EXPECT_LT(hit.relativeVelocity.y, -3.f) << "it fell about 1.5 units";
    // The floor gets the same touch seen from its side, so the normal is turned round and the
    // rigidbody is the crate's, even though the collider belongs to the child.
    EXPECT_NEAR(floorEars.collisions.at(0).contacts[0].normal.y, -1.f, 1e-3f);
    EXPECT_EQ(floorEars.collisions.at(0).rigidbody, &body);

    // The floor's top is at y = 0, so the crate is now far above it. Two steps are too short for
    // it to fall back and add a new entry.
    crate.GetTransform().SetPosition({0, 5, 0}); // lifted off
    Steps(2);
    EXPECT_EQ(floorEars.Count("CollisionExit"), 1);
    EXPECT_EQ(crateEars.Count("CollisionExit"), 1);
}

TEST_F(PhysicsFixture, SwitchingATriggerOffInItsOwnEnterEndsTheContactOnceAndNeverReenters) {
    GameObject& trap = Box("trap", {0, 0, 0}, {2, 2, 2}, true);
    auto& trapEars = trap.AddComponent<Listener>();
    auto& switcher = trap.AddComponent<Switcher>();
    switcher.target = trap.GetComponent<BoxCollider>();
    // Without gravity the ball stays at the trap's centre, so the overlap lasts for the whole test
    // and only the enabled flag can start or end the touch.
    GameObject& hero = Ball("hero", {0, 0, 0}, 0.5f, false);
    auto& heroEars = hero.AddComponent<Listener>();
    Steps(5);
    EXPECT_EQ(trapEars.events, (std::vector<std::string>{"TriggerEnter:hero", "TriggerExit:hero"}));
    // The trap's hooks ran first and switched it off: the hero never heard of the entry, so it
    // gets no exit either.
    EXPECT_TRUE(heroEars.events.empty());
    Steps(5);
    EXPECT_EQ(trapEars.events.size(), 2u) << "no spurious entry later";

    // Must be cleared before the collider comes back on; otherwise the new entry would switch the
    // trap off again before the hero hears of it.
    switcher.switchOnEnter = false;
    trap.GetComponent<BoxCollider>()->SetEnabled(true); // back on while the hero is inside
    Steps(3);
    EXPECT_EQ(heroEars.events, (std::vector<std::string>{"TriggerEnter:trap"}));
}

TEST_F(PhysicsFixture, DeactivatingOrDestroyingAnObjectEndsItsContacts) {
    // One way of ending a touch, with a name for the failure message. Each is run against the same
    // overlap.
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject&)> end;
    };
    const Case cases[] = {
        {"deactivate", [](Scene&, GameObject& o) { o.SetActive(false); }},
        {"disable collider",
         [](Scene&, GameObject& o) { o.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"destroy",
         [](Scene& s, GameObject& o) {
             // ProcessDestroyed follows at once so that the removal is complete before the events
             // are checked, without waiting for a frame.
             s.Destroy(o);
             s.ProcessDestroyed();
         }},
    };
    for (const Case& c : cases) {
        Scene run(services, "run");
        GameObject& zone = run.CreateObject("zone");
        zone.AddComponent<BoxCollider>().SetSize({4, 4, 4});
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto& zoneEars = zone.AddComponent<Listener>();
        GameObject& hero = run.CreateObject("hero");
        hero.AddComponent<SphereCollider>();
        hero.AddComponent<Rigidbody>().SetUseGravity(false);
        physics.Step(0.02f);
        ASSERT_EQ(zoneEars.events, (std::vector<std::string>{"TriggerEnter:hero"})) << c.what;
        // No step runs between this call and the check, so the exit has to be sent by the change
        // itself. The hero is not used after this point, since one case has destroyed it.
        c.end(run, hero);
        EXPECT_EQ(zoneEars.events, (std::vector<std::string>{"TriggerEnter:hero", "TriggerExit:hero"}))
            << c.what;
        // Two further steps must add nothing: neither a second exit nor a new entry.
        physics.Step(0.02f);
        physics.Step(0.02f);
        EXPECT_EQ(zoneEars.events.size(), 2u) << c.what;
    }
}

TEST_F(PhysicsFixture, KinematicBodiesMovedByTheirTransformEnterTriggersAndPushNothingBack) {
    GameObject& zone = Box("zone", {0, 0, 5}, {2, 2, 2}, true);
    auto& zoneEars = zone.AddComponent<Listener>();
    // Ball leaves gravity on here, so a final y of 0 shows that the kinematic body ignores it.
    GameObject& mover = Ball("mover", {0, 0, 0}, 0.5f);
    auto& body = *mover.GetComponent<Rigidbody>();
    body.SetIsKinematic(true);
    // Were this velocity applied, it would add 2 units per step and the final position would not
    // be exactly 5.
    body.SetVelocity({0, 0, 100});
    for (int i = 1; i <= 5; ++i) {
        // The zone spans z 4 to 6. At i = 3 the ball reaches only 3.5; at i = 4 it is inside, and
        // it stays inside at 5, hence one entry and no exit.
        mover.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        physics.Step(0.02f);
    }
    EXPECT_EQ(zoneEars.events, (std::vector<std::string>{"TriggerEnter:mover"}));
    EXPECT_EQ(mover.GetTransform().Position(), Vec3(0, 0, 5)) << "no gravity, set velocity ignored";
    EXPECT_NEAR(body.Velocity().z, 50.f, 1e-2f) << "one unit per 0.02 s step";
    EXPECT_NEAR(body.Position().z, 5.f, 1e-5f);
}

TEST_F(PhysicsFixture, ABodyMadeOfSeveralCollidersReportsThePartThatTouched) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& floorEars = floor.AddComponent<Listener>();
    GameObject& cart = scene.CreateObject("cart");
    cart.GetTransform().SetPosition({0, 3, 0});
    GameObject& left = scene.CreateObject("left", &cart.GetTransform());
    left.GetTransform().SetLocalPosition({-2, 0, 0});
    left.AddComponent<BoxCollider>();
    GameObject& right = scene.CreateObject("right", &cart.GetTransform());
    right.GetTransform().SetLocalPosition({2, -1, 0}); // hangs lower, lands alone
    auto& wheel = right.AddComponent<SphereCollider>();
    auto& body = cart.AddComponent<Rigidbody>();
    RigidbodyConstraints level;
    // The cart rests on a wheel that is off to one side. Free to turn, it would tip over and the
    // left box could land too, adding a second entry.
    level.freezeRotation = {true, true, true};
    body.SetConstraints(level);
    auto& cartEars = cart.AddComponent<Listener>();
    Steps(100);
    // The wheel's centre is 1 below the cart and rests 0.5 above the floor, which puts the cart at
    // 1.5 and leaves the left box clear of the ground.
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.05f) << "resting on the wheel";
    EXPECT_EQ(floorEars.events, (std::vector<std::string>{"CollisionEnter:right"}));
    ASSERT_EQ(cartEars.collisions.size(), 1u);
    EXPECT_EQ(cartEars.collisions[0].thisCollider, &wheel);
}
