// Rigid body motion (forces, explosions, switches, constraints), layers, queries, determinism and
// the scene-file form of the physics components.
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

using namespace PhysicsTest;

TEST_F(PhysicsFixture, ExplosionMatchesTheHandComputedPush) {
    // Body at (3, 0, 4), explosion at the origin: distance 5 of radius 10 gives half strength;
    // the upward modifier 1 lowers the centre to (0, -1, 0), so the push is along (3, 1, 4).
    const Vec3 along = glm::normalize(Vec3(3, 1, 4));
    struct Case {
        EForceMode mode;
        float radius;
        Vec3 expected;
    };
    const Case cases[] = {
        {EForceMode::VelocityChange, 10.f, along * 5.f}, // 10 * (1 - 5/10)
        {EForceMode::Impulse, 10.f, along * 2.5f},       // the same over mass 2
        {EForceMode::VelocityChange, 0.f, along * 10.f}, // no radius: no falloff
        {EForceMode::VelocityChange, 4.f, Vec3(0.f)},    // out of reach
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so no stone or speed from an earlier case is left
        // over.
        Scene run(services, "run");
        GameObject& stone = run.CreateObject("stone");
        stone.GetTransform().SetPosition({3, 0, 4});
        stone.AddComponent<BoxCollider>();
        auto& body = stone.AddComponent<Rigidbody>();
        body.SetMass(2.f);
        body.SetUseGravity(false);
        body.AddExplosionForce(10.f, Vec3(0.f), c.radius, 1.f, c.mode);
        // No step runs between the push and this read, so both modes must change the velocity at
        // once. The falloff uses the true distance of 5, while the lowered centre only bends the
        // direction: the first case gives about (2.94, 0.98, 3.92).
        const Vec3 v = body.Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST_F(PhysicsFixture, ForceModesScaleWithMassAsDocumented) {
    GameObject& o = Ball("o", {0, 0, 0}, 0.5f, false);
    auto& body = *o.GetComponent<Rigidbody>();
    // A mass other than 1 tells the modes apart. If Force ignored the mass, x would reach 0.16
    // instead of 0.04; if Acceleration were divided by it, z would reach 0.05 instead of 0.2.
    body.SetMass(4.f);
    body.AddForce({8, 0, 0}, EForceMode::Force);         // 8 N on 4 kg for 0.02 s: +0.04
    body.AddForce({0, 0, 10}, EForceMode::Acceleration); // 10 m/s2 for 0.02 s: +0.2
    physics.Step(0.02f);
    EXPECT_NEAR(body.Velocity().x, 0.04f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 0.2f, 1e-5f);
    physics.Step(0.02f);
    EXPECT_NEAR(body.Velocity().x, 0.04f, 1e-5f) << "a force lasts one step";
}

// One body goes through all the switches in turn, and each stage starts from the state the last
// one left, so the stages cannot be reordered freely.
TEST_F(PhysicsFixture, GravityKinematicAndConstraintSwitches) {
    GameObject& o = Ball("o", {0, 10, 0}, 0.5f, false);
    auto& body = *o.GetComponent<Rigidbody>();
    Steps(50);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 10, 0)) << "gravity off";
    body.SetUseGravity(true);
    // Fifty steps of 0.02 s make the one second that the expected speed of 9.81 rests on.
    Steps(50);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f) << "one second of gravity";
    body.SetIsKinematic(true);
    const Vec3 held = o.GetTransform().Position();
    body.SetVelocity({5, 5, 5});
    Steps(20);
    EXPECT_EQ(o.GetTransform().Position(), held) << "kinematic: no gravity, set velocities ignored";
    body.SetIsKinematic(false);
    // Two speeds could wrongly survive the kinematic spell: the fall of 9.81 from before it and
    // the (5, 5, 5) set during it. Neither may come back on release.
    EXPECT_EQ(body.Velocity(), Vec3(0.f)) << "released from rest";
    RigidbodyConstraints frozen;
    frozen.freezePosition.y = true;
    body.SetConstraints(frozen);
    // Gravity is still on, so the frozen axis has to withstand both the upward 3 and the pull
    // down. The free x axis must still cover 1 unit in the one second that follows.
    body.SetVelocity({1, 3, 0});
    Steps(50);
    EXPECT_NEAR(o.GetTransform().Position().y, held.y, 1e-5f) << "y frozen";
    EXPECT_NEAR(o.GetTransform().Position().x, held.x + 1.f, 1e-3f);
    physics.SetGravity({0, 0, 0});
    frozen.freezePosition.y = false;
    body.SetConstraints(frozen);
    // Clears the x speed left from the frozen stage, so that only gravity could make the final
    // velocity differ from zero.
    body.SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_EQ(body.Velocity(), Vec3(0.f)) << "world gravity changed to none";
}

TEST_F(PhysicsFixture, CollisionMatrixLetsLayersPassAndMasksFilterQueries) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.SetLayer(9);
    auto& floorEars = floor.AddComponent<Listener>();
    GameObject& ghost = Ball("ghost", {0, 1, 0}, 0.5f);
    ghost.SetLayer(8);
    GameObject& solid = Ball("solid", {3, 1, 0}, 0.5f);
    // The pair is switched off as (8, 9) and asked for as (9, 8), because the rule has to hold in
    // both orders.
    physics.SetLayerCollision(8, 9, false);
    EXPECT_FALSE(physics.LayersCollide(9, 8));
    // Sixty steps are 1.2 s, in which a free fall covers about 7 units, so the ghost is far below
    // the -2 limit. The solid ball stays on layer 0 and rests with its centre one radius above the
    // floor's top at y = 0.
    Steps(60);
    EXPECT_LT(ghost.GetTransform().Position().y, -2.f) << "fell through";
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
    // Comparing the whole list also rules out any event from the ghost, a second enter, or an exit
    // of the solid ball.
    EXPECT_EQ(floorEars.events, (std::vector<std::string>{"CollisionEnter:solid"}));

    // Keeps the order of the query's result, so the comparisons below check the order as well as
    // the content.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) {
            out.push_back(c->Object().Name());
        }
        return out;
    };
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 1.f)), (std::vector<std::string>{"floor", "solid"}));
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 1.f, LayerBit(0))), (std::vector<std::string>{"solid"}));
    // The floor is on layer 9 and the ghost, the one object on layer 8, has long fallen out of
    // reach.
    EXPECT_TRUE(physics.OverlapSphere({3, 0, 0}, 1.f, LayerBit(8)).empty());
}

TEST_F(PhysicsFixture, OverlapIsExactPerShapeAndOrderedByCreation) {
    GameObject& far = Box("box", {0, 0, 0}, {2, 2, 2});
    // Unturned, the box would end at x = 1, which is 0.9 from the first query's centre. A hit with
    // radius 0.5 therefore proves that the rotation counts.
    far.GetTransform().SetEulerAngles({0, 45, 0}); // corner now at x = 1.414
    GameObject& capsule = scene.CreateObject("capsule");
    capsule.GetTransform().SetPosition({0, 0, 5});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.SetDirection(EAxis::X);
    // The height includes both caps: with radius 0.5 the tips lie at x = +-2, so a query centred
    // at x = 2.4 is 0.4 away from one.
    cap.SetHeight(4.f); // caps centred at x = +-1.5
    Box("trigger", {0, 0, 10}, {1, 1, 1}, true);
    struct Case {
        Vec3 centre;
        float radius;
        std::vector<std::string> expected;
    };
    // Hits are paired with near misses where the radius falls just short of the surface: 0.5 and
    // 0.47 around the corner's 0.486, then 0.75 and 0.65 around the side's 0.7. A test against a
    // loose bounding volume could pass the hits but not the misses.
    const Case cases[] = {
        {{1.9f, 0, 0}, 0.5f, {"box"}}, // reaches the turned corner, 0.486 away
        {{1.9f, 0, 0}, 0.47f, {}},          {{2.4f, 0, 5}, 0.45f, {"capsule"}}, // end cap reaches 2.0
        {{0, 1.2f, 5}, 0.75f, {"capsule"}},                                     // side 0.7 away
        {{0, 1.2f, 5}, 0.65f, {}},          {{0, 0, 5}, 100.f, {"box", "capsule", "trigger"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (Collider* hit : physics.OverlapSphere(c.centre, c.radius)) {
            found.push_back(hit->Object().Name());
        }
        EXPECT_EQ(found, c.expected) << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r "
                                     << c.radius;
    }
    // Overlap queries count triggers unless told otherwise, as the 100-unit case above shows,
    // while Raycast leaves them out by default. The last argument decides in both.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 5}, 100.f, kAllLayers, false).size(), 2u) << "triggers left out";
    // Switching the first one off and on keeps its place in the order.
    far.GetComponent<BoxCollider>()->SetEnabled(false);
    // If the order followed the moment of enabling, the box would now come last.
    far.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 5}, 100.f).front()->Object().Name(), "box");
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestColliderOnTheMask) {
    Box("near", {0, 0, 5}, {2, 2, 1}).SetLayer(3);
    Box("far", {0, 0, 10}, {2, 2, 1});
    Box("zone", {0, 0, 2}, {2, 2, 1}, true);
    // The direction has length 2 on purpose. The distance must still be in world units, 4.5 to the
    // front face of the box centred at z = 5, and not 2.25 multiples of the vector. The trigger at
    // z = 2 stands in front and must be passed over.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
    // With layer 3 masked out, the ray goes through the near box and must report the one behind
    // it.
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, ~LayerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "far");
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, kAllLayers, true);
    EXPECT_EQ(hit->collider->Object().Name(), "zone");
    // On this mask the first face is at z = 9.5, beyond the ray's 4 units, so the length limit has
    // to reject it.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.f, ~LayerBit(3)));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 4.f)) << "no direction, no hit";
}

namespace {
// Drops a pile of mixed shapes, pushes it about, and folds the pose of each body after each step
// into one hash. Two runs give equal hashes only if they agree all the way, barring a chance
// collision, and not merely at the end. The scene is local, so the pile is gone from the world on
// return.
uint64_t RunPile(Services& services, PhysicsWorld& physics) {
    Scene scene(services, "pile");
    GameObject& floor = scene.CreateObject("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({30, 1, 30});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = scene.CreateObject("b" + std::to_string(i));
        // The small offsets and tilts make the bodies topple against each other rather than stack
        // neatly, so that many contacts need solving. Body 4, for example, starts at (0.3, 5.4, 0)
        // with a tilt of 28 degrees about x.
        o.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3), 1.f + 1.1f * static_cast<float>(i),
                                      0.2f * static_cast<float>(i % 2)});
        o.GetTransform().SetEulerAngles({7.f * static_cast<float>(i), 0, 3.f});
        if (i % 2) {
            o.AddComponent<BoxCollider>();
        } else {
            o.AddComponent<CapsuleCollider>().SetDirection(EAxis::Z);
        }
        o.AddComponent<Rigidbody>().SetDrag(0.1f);
        bodies.push_back(&o);
    }
    uint64_t hash = 1469598103934665603ull;
    for (int step = 0; step < 200; ++step) {
        // The pushed body depends on the step number alone: b0 at steps 0, 12, 24 and so on. Any
        // random or timed choice here would make the two runs differ by themselves.
        bodies[static_cast<size_t>(step % 12)]->GetComponent<Rigidbody>()->AddForce({1, 0, 0.5f},
                                                                                    EForceMode::Impulse);
        physics.Step(0.02f);
        for (GameObject* o : bodies) {
            const Vec3 p = o->GetTransform().Position();
            const Quat q = o->GetTransform().Rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                // Hashing the bits and not the values lets a difference in the last digit show,
                // and even 0 against -0. The multiplication makes the result depend on the order
                // of the values, and its unsigned overflow wraps by definition.
                hash = (hash ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
            }
        }
    }
    return hash;
}
} // namespace

TEST(PhysicsDeterminism, TheSameSceneAndInputsGiveTheSameTrajectoriesBitForBit) {
    Services servicesA;
    PhysicsWorld a(servicesA);
    const uint64_t first = RunPile(servicesA, a);
    Services servicesB;
    // The first world is still alive, so the second one occupies other addresses. If the solver
    // visited bodies or contacts in pointer order, the hashes could differ here.
    PhysicsWorld b(servicesB);
    std::vector<std::unique_ptr<int>> shuffleTheHeap(37);
    const uint64_t second = RunPile(servicesB, b);
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsFixture, SceneFilesDeclarePhysicsComponentsAndBadValuesNameTheField) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneJson(scene, Json::parse(R"({"objects": [{"name": "saw", "components": [
        {"$type": "Rigidbody", "mass": 3, "drag": 0.5, "isKinematic": true, "useGravity": false,
         "constraints": {"freezeRotation": {"x": true, "z": true}}, "collisionDetection": "Continuous"},
        {"$type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z", "center": [0, 1, 0]},
        {"$type": "BoxCollider", "size": [1, 2, 3], "isTrigger": true},
        {"$type": "SphereCollider", "radius": 2}]}]})"),
                                     "saw.json", errors))
        << (errors.empty() ? "" : errors[0]);
    GameObject& saw = *scene.FindObject("saw");
    auto& body = *saw.GetComponent<Rigidbody>();
    EXPECT_EQ(body.Mass(), 3.f);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UseGravity());
    // The file names only x and z of freezeRotation and leaves freezePosition out, so partial
    // constraints must load.
    EXPECT_TRUE(body.Constraints().freezeRotation.z);
    EXPECT_EQ(body.CollisionDetection(), ECollisionDetection::Continuous);
    auto& capsule = *saw.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Direction(), EAxis::Z);
    EXPECT_EQ(capsule.Center(), Vec3(0, 1, 0));
    EXPECT_TRUE(saw.GetComponent<BoxCollider>()->IsTrigger());
    // The collider has to find the Rigidbody on its own object, and that body has to be the very
    // component the scene holds.
    EXPECT_EQ(capsule.AttachedRigidbody(), &body);

    // Each row pairs one faulty component with the place its error must name. The component is
    // always the first of the first object, hence the two zeros in each path.
    const char* bad[][2] = {
        {R"({"$type": "Rigidbody", "mass": 0})", "/objects/0/components/0/mass"},
        {R"({"$type": "SphereCollider", "radius": -1})", "/objects/0/components/0/radius"},
        {R"({"$type": "CapsuleCollider", "direction": "W"})", "/objects/0/components/0/direction"},
    };
    for (const auto& c : bad) {
        // A new scene and an empty error list for each row, so that nothing from one refused load
        // can satisfy the checks of the next.
        Scene other(services, "bad");
        errors.clear();
        const Json json =
            Json::parse(std::string(R"({"objects": [{"name": "x", "components": [)") + c[0] + "]}]}");
        EXPECT_FALSE(loader.LoadSceneJson(other, json, "bad.json", errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(std::string("bad.json: ") + c[1]), std::string::npos) << errors[0];
    }
}

TEST_F(PhysicsFixture, DebugOutlinesCoverEveryCollider) {
    Box("box", {0, 0, 0}, {2, 2, 2});
    Ball("ball", {5, 0, 0}, 1.f);
    std::vector<DebugLine> lines;
    physics.DrawDebug([&](const DebugLine& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 12u + 3u * 16u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(glm::length(lines[i].to - lines[i].from), 2.f, 1e-5f) << "box edges";
    }
    EXPECT_NEAR(glm::length(lines[12].from - Vec3(5, 0, 0)), 1.f, 1e-5f) << "sphere circles";
    EXPECT_NE(lines[0].color, lines[12].color) << "static and dynamic drawn apart";
}

TEST_F(PhysicsFixture, ResizedRescaledAndMovedCollidersTakeEffectOnTheNextStep) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = scene.CreateObject("crate");
    crate.GetTransform().SetPosition({0, 0.5f, 0});
    // The collider sits on a child while the Rigidbody is on the parent. Changes to the child's
    // size, scale and centre must therefore reach the parent's body.
    GameObject& part = scene.CreateObject("part", &crate.GetTransform());
    auto& box = part.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    Steps(20);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    box.SetSize({1, 3, 1}); // a body's child collider grows: pushed up to rest on its new bottom
    // The expected height is the floor's top plus the distance from the crate's origin down to the
    // shape's bottom: 1.5 now, 3 once the scale doubles it, and 1 + 3 = 4 after the floor's top
    // rises to 1.
    Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.05f);
    part.GetTransform().SetLocalScale({1, 2, 1}); // scaled: 6 tall
    Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 3.f, 0.05f);
    floor.GetTransform().SetPosition({0, 0.5f, 0}); // a static collider moved by its transform
    Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 4.f, 0.05f);
    box.SetCenter({0, 1, 0}); // the shape moves up (2 units, scaled) and the body settles 2 lower
    // The centre offset of 1 is doubled by the scale, so the bottom lies 2 - 3 = -1 from the crate
    // and the crate rests at 1 + 1 = 2. Falling those 2 units takes about 0.64 s, well within the
    // 1.2 s simulated.
    Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.f, 0.05f);
}

TEST_F(PhysicsFixture, ContinuousDetectionStopsAFastBodyTunnellingThroughAThinWall) {
    struct Case {
        ECollisionDetection mode;
        bool stopped;
    };
    for (const Case c :
         {Case{ECollisionDetection::Discrete, false}, Case{ECollisionDetection::Continuous, true},
          Case{ECollisionDetection::ContinuousSpeculative, true}}) {
        Scene run(services, "run");
        GameObject& wall = run.CreateObject("wall");
        wall.GetTransform().SetPosition({0, 0, 5});
        // The wall fills z = 4.9 to 5.1. A discrete bullet stands at z = 0 and then at z = 6, and
        // with radius 0.25 it touches the wall at neither place, so only a sweep or a speculative
        // contact can stop it.
        wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
        GameObject& bullet = run.CreateObject("bullet");
        bullet.AddComponent<SphereCollider>().SetRadius(0.25f);
        auto& body = bullet.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetCollisionDetection(c.mode);
        body.SetVelocity({0, 0, 300}); // 6 units per step
        for (int i = 0; i < 5; ++i) {
            physics.Step(0.02f);
        }
        // Unstopped, the bullet would be at z = 30 after five steps, so its side of the wall's
        // middle tells the two outcomes apart.
        EXPECT_EQ(bullet.GetTransform().Position().z < 5.f, c.stopped) << ToString(c.mode);
    }
}

TEST_F(PhysicsFixture, ASimulatedBodyShrinkingEveryStepKeepsItsFallAndItsTurnAndRestsAtItsNewSize) {
    // A broken wall's stone flies and shrinks on every step: scaling must not stop its fall or
    // its spin, and once it lands it must rest on its new bottom, touching the floor.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& stone = scene.CreateObject("stone");
    stone.GetTransform().SetPosition({0, 5, 0});
    stone.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    auto& body = stone.AddComponent<Rigidbody>();
    // Without this, damping would slow the spin by itself and the check against a constant 3 would
    // fail.
    body.SetAngularDrag(0.f);
    auto& listener = stone.AddComponent<Listener>();
    // The twin falls from the same height with the same spin but is never scaled. Comparing with
    // it shows what the scaling alone does, without predicting the fall by formula. It stands 5
    // units aside so the two never touch.
    GameObject& twin = scene.CreateObject("twin");
    twin.GetTransform().SetPosition({5, 5, 0});
    twin.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    auto& twinBody = twin.AddComponent<Rigidbody>();
    twinBody.SetAngularDrag(0.f);
    body.SetAngularVelocity({0, 3, 0});
    twinBody.SetAngularVelocity({0, 3, 0});
    Steps(1);

    float scale = 1.f;
    // With the step above this makes 21 steps, or 0.42 s, in which the stone drops only about 0.9
    // of the 4.5 units below it. No contact can disturb the comparison yet.
    for (int step = 0; step < 20; ++step) { // falling, not yet down
        scale *= 0.98f;
        stone.GetTransform().SetLocalScale(Vec3(scale));
        Steps(1);
        EXPECT_NEAR(body.Velocity().y, twinBody.Velocity().y, 1e-4f) << "step " << step;
        // Free spin: the same rate whatever the size (inertia scales with the shape).
        EXPECT_NEAR(body.AngularVelocity().y, 3.f, 1e-3f) << "step " << step;
    }
    for (int step = 0; step < 150; ++step) { // down and shrinking on the floor
        // The scale goes from about 0.67 after the fall to about 0.31 here, so it ends just above
        // the lower bound of 0.3.
        scale = std::max(scale * 0.995f, 0.3f);
        stone.GetTransform().SetLocalScale(Vec3(scale));
        Steps(1);
    }
    // The scale is left alone for these steps, so the stone can settle after its last shrink
    // before its height is measured.
    Steps(30);
    EXPECT_NEAR(stone.GetTransform().Position().y, 0.5f * scale, 0.03f) << "rests on its new bottom";
    // Shrinking lifts its bottom off the floor for a moment now and then; it ends touching.
    EXPECT_GE(listener.Count("CollisionEnter"), 1);
    // Each lost contact must be matched by an earlier enter, with one enter left open because the
    // stone ends on the floor. The exact number of lifts does not matter.
    EXPECT_EQ(listener.Count("CollisionEnter"), listener.Count("CollisionExit") + 1);
}

TEST_F(PhysicsFixture, AKinematicBodyScaledStepByStepCollidesAtItsNewSizeWithEveryChildInPlace) {
    // Two pieces of one kinematic body, scaled together by their parent while it stays in the
    // world (a breaking wall's shards shrink this way): each child must be found at its own
    // place and size after every change, and a ball set on a piece must come to rest on its top.
    GameObject& wall = scene.CreateObject("wall");
    auto& body = wall.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // Names and x offsets of the two pieces. Each is 1 wide and 2 tall, so at full scale its top
    // is at y = 1 and its sides lie 0.5 from its centre.
    const std::pair<std::string, float> pieces[] = {{"left", -2.f}, {"right", 2.f}};
    for (const auto& [name, x] : pieces) {
        GameObject& piece = scene.CreateObject(name, &wall.GetTransform());
        piece.GetTransform().SetLocalPosition({x, 0, 0});
        piece.AddComponent<BoxCollider>().SetSize({1, 2, 1});
    }
    GameObject& ball = Ball("ball", {2, 1.6f, 0}, 0.5f);
    // On a layer of its own, the ball can be masked out of the rays below, which would otherwise
    // hit it on top of the right piece.
    ball.SetLayer(3);
    const LayerMask notBall = ~LayerBit(3);
    Steps(30);
    ASSERT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f) << "rests on the right piece";

    // The last value grows the wall again after three shrinks, so both directions of change are
    // covered.
    for (const float scale : {0.9f, 0.75f, 0.5f, 0.8f}) {
        wall.GetTransform().SetLocalScale(Vec3(scale));
        Steps(1);
        for (const auto& [name, x] : pieces) {
            // The parent's scale moves the pieces as well as shrinking them. At scale 0.5 the
            // right piece is centred at x = 1 with its top at y = 0.5 and its side at x = 1.25;
            // the ray beside it goes down at x = 1.275.
            const float centre = x * scale;
            // Straight down through the piece's centre: its top is at scale * 1.
            auto hit = physics.Raycast({centre, 10, 0}, {0, -1, 0}, 20.f, notBall);
            ASSERT_TRUE(hit) << name << " at scale " << scale;
            EXPECT_EQ(hit->collider->Object().Name(), name) << "scale " << scale;
            EXPECT_NEAR(hit->point.y, scale, 1e-3f) << name << " at scale " << scale;
            // Just outside its scaled half width there is nothing any more.
            EXPECT_FALSE(physics.Raycast({centre + 0.55f * scale, 10, 0}, {0, -1, 0}, 20.f, notBall))
                << "beside " << name << " at scale " << scale;
        }
        // The right piece has moved sideways with the scale, so the ball is set above its new
        // centre, 0.1 clear of the top. At scale 0.5 it starts at y = 1.1 and must come to rest at
        // 1.0.
        ball.GetTransform().SetPosition({2 * scale, scale + 0.6f, 0});
        // Moving the transform does not stand for stopping the body, so any speed from the
        // previous round is cleared before the ball drops.
        ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0.f));
        Steps(40);
        EXPECT_NEAR(ball.GetTransform().Position().y, scale + 0.5f, 0.05f)
            << "the ball rests on the right piece's top at scale " << scale;
    }
}
