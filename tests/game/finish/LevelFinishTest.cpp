// The finish dispatch by level type and the water: who counts as the hero, a single end per
// level, the finish effect at height 5, the cameras, and the messages of missing references.
#include "game/finish/LevelFinish.h"
#include "engine/core/Error.h"
#include "engine/core/Fields.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/core/LevelEvents.h"
#include "game/effects/IEffectSpawners.h"
#include "game/finish/WaterLogic.h"
#include "game/level/LevelFakes.h"
#include "game/wallsfinish/WallsFinishController.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Calls the trigger handlers and Reach of the finish and the water directly, with no physics step,
// and checks what reaches the recording fakes for cameras, input, effects and hero. The finish and
// the water share one LevelEvents, which lets a single end through after each AnnounceLevelLoaded,
// so whichever is touched first decides the level. A test that wants another end must announce a
// load again and clear the recorded lists itself.
struct FakeCameras : Camera::IVirtualCameraController {
    Engine::ObservableValue<EVirtualCamera> current{EVirtualCamera::Main};
    std::vector<EVirtualCamera> activated;
    int trackingDisabled = 0;
    const Engine::ObservableValue<EVirtualCamera>& Current() const override { return current; }
    void DisableTracking() override { ++trackingDisabled; }
    // Only records the request; current stays at Main, so tests read the activated list and not
    // Current().
    void ActivateCamera(EVirtualCamera type) override { activated.push_back(type); }
    void SetCameraFollow(EVirtualCamera, Engine::Transform*) override {}
    void ShakeCamera(float) override {}
    // Reports each camera as present, so code that asks first is never held back.
    bool HasCamera(EVirtualCamera) const override { return true; }
    void SetHeroFollow() override {}
    EVirtualCamera MainCamera() const override { return EVirtualCamera::Main; }
    void SetMainCamera(EVirtualCamera) override {}
    std::optional<Engine::Vec3> GetTrackedObjectOffset(EVirtualCamera) const override { return std::nullopt; }
    void SetTrackedObjectOffset(EVirtualCamera, Engine::Vec3) override {}
    std::optional<Engine::Vec3> GetLookAtOffset(EVirtualCamera) const override { return std::nullopt; }
    void SetLookAtOffset(EVirtualCamera, Engine::Vec3) override {}
};

struct FakeFinishEffects : Effects::IFinishEffectSpawner {
    // Position and type of each request, in call order.
    std::vector<std::pair<Engine::Vec3, EFinishEffect>> spawned;
    void Spawn(Engine::Vec3 position, EFinishEffect type) override { spawned.push_back({position, type}); }
};

// Owns the scene, the events and the fakes. Finishes and waters are wired by hand through
// Construct with pointers to these members, so no scope is needed.
class FinishTest : public ::testing::Test {
protected:
    Engine::Services services;
    Engine::Scene scene{services, "level"};
    Core::LevelEvents events;
    FakeCameras cameras;
    LevelFakes::FakeInput input;
    FakeFinishEffects effects;
    LevelFakes::FakeHero hero;
    std::vector<bool> ends;
    // Declared last because the callback writes to ends and the subscription comes from events.
    // Being destroyed first, it cannot call into a vector that is already gone.
    Engine::Subscription endSub = events.OnLevelEnded.Subscribe([this](bool won) { ends.push_back(won); });

    // Opens the level, so that the first end announced in a test is accepted.
    void SetUp() override { events.AnnounceLevelLoaded(); }

    // Adds a new finish on each call, and earlier ones stay in the scene. They do not interfere,
    // because a finish reacts only when a test calls it.
    Finish::LevelFinish& MakeFinish(ELevelType type, Engine::Vec3 position = {0.f, 0.f, 100.f}) {
        auto& object = scene.CreateObject("Finish");
        object.GetTransform().SetPosition(position);
        auto& finish = object.AddComponent<Finish::LevelFinish>();
        finish.Construct(events, &cameras, &input, type, &effects);
        return finish;
    }
    // Each collider sits on an object of its own, whose tag decides whether the finish and the
    // water react.
    Engine::Collider& MakeCollider(const char* tag) {
        auto& object = scene.CreateObject(tag);
        object.SetTag(tag);
        return object.AddComponent<Engine::BoxCollider>();
    }
};

TEST_F(FinishTest, SimpleAndBonusFinishesWinOnceAndSpawnTheirEffectAtHeightFive) {
    for (ELevelType type : {ELevelType::Default, ELevelType::Bonus}) {
        SCOPED_TRACE(Engine::ToString(type));
        ends.clear();
        effects.spawned.clear();
        cameras.activated.clear();
        // Without a new load the Bonus pass would record no end, as the Default pass has already
        // used up the one allowed.
        events.AnnounceLevelLoaded();
        auto& finish = MakeFinish(type, {1.f, 12.f, 140.f});
        Engine::Collider& player = MakeCollider("Player");
        finish.OnTriggerEnter(player);
        finish.OnTriggerEnter(player); // a second collider of the hero, or a second entry
        EXPECT_EQ(ends, std::vector<bool>{true});
        EXPECT_EQ(cameras.activated, std::vector<EVirtualCamera>{EVirtualCamera::Finish});
        // Fatal on purpose: the next lines index the first entry and must not run on an empty
        // list.
        ASSERT_EQ(effects.spawned.size(), 1u);
        // Only the height is replaced: a finish at (1, 12, 140) puts its effect at (1, 5, 140).
        EXPECT_EQ(effects.spawned[0].first, Engine::Vec3(1.f, 5.f, 140.f));
        EXPECT_EQ(effects.spawned[0].second, EFinishEffect::FinishReached);
    }
}

TEST_F(FinishTest, OnlyThePlayerCounts) {
    auto& finish = MakeFinish(ELevelType::Default);
    auto& water = scene.CreateObject("Water").AddComponent<Finish::WaterLogic>();
    water.Construct(events, &cameras);
    // The same colliders are given to both the finish and the water, since the two must agree on
    // who counts as the hero.
    for (const char* tag : {"Untagged", "Boss", "Enemy"}) {
        Engine::Collider& other = MakeCollider(tag);
        finish.OnTriggerEnter(other);
        water.OnTriggerEnter(other);
    }
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(cameras.activated.empty());
    EXPECT_TRUE(effects.spawned.empty());
}

TEST_F(FinishTest, TheWaterDrownsTheHeroOnce) {
    auto& water = scene.CreateObject("Water").AddComponent<Finish::WaterLogic>();
    water.Construct(events, &cameras);
    Engine::Collider& player = MakeCollider("Player");
    water.OnTriggerEnter(player);
    water.OnTriggerEnter(player);
    // The single false is a loss; the second entry adds no end, no camera change and no further
    // call to DisableTracking.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(cameras.trackingDisabled, 1);
    EXPECT_EQ(cameras.activated, std::vector<EVirtualCamera>{EVirtualCamera::HeroDrown});
}

TEST_F(FinishTest, AFinishedLevelIsNotLostInTheWaterNorWonAfterDrowning) {
    auto& finish = MakeFinish(ELevelType::Default);
    auto& water = scene.CreateObject("Water").AddComponent<Finish::WaterLogic>();
    water.Construct(events, &cameras);
    Engine::Collider& player = MakeCollider("Player");
    finish.OnTriggerEnter(player);
    water.OnTriggerEnter(player);
    EXPECT_EQ(ends, std::vector<bool>{true});
    // The list holds only the finish camera, so the water did not switch to the drowning camera
    // after the win.
    EXPECT_EQ(cameras.activated, std::vector<EVirtualCamera>{EVirtualCamera::Finish});

    // A new load allows one more end. The same finish and water are then touched in the opposite
    // order, so the loss comes first and the finish may neither win nor spawn its effect.
    events.AnnounceLevelLoaded();
    ends.clear();
    cameras.activated.clear();
    effects.spawned.clear();
    water.OnTriggerEnter(player);
    finish.OnTriggerEnter(player);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(effects.spawned.empty());
}

TEST_F(FinishTest, HandOverFinishesStartTheirBehaviourWithoutEndingTheLevel) {
    int overclockingStarted = 0;
    auto sub = events.OnOverclockingStarted.Subscribe([&] { ++overclockingStarted; });
    struct Case {
        ELevelType type;
        EVirtualCamera camera;
        // A pointer to a member names the hero counter that belongs to the case; it is read below
        // as hero.*c.counter.
        int LevelFakes::FakeHero::*counter;
    };
    const Case cases[] = {
        {ELevelType::Boss, EVirtualCamera::Battle, &LevelFakes::FakeHero::battleTargets},
        {ELevelType::Devolution, EVirtualCamera::DevolutionFinish, &LevelFakes::FakeHero::devolutions},
        {ELevelType::Walls, EVirtualCamera::Overclocking, &LevelFakes::FakeHero::overclockings},
    };
    auto& target = scene.CreateObject("Target");
    // The walls finish's reference names the chunk's walls controller (outside a level it only
    // says so); the other finishes use the same object as a point.
    target.AddComponent<WallsFinish::WallsFinishController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::ToString(c.type));
        // Cameras and input are shared by the cases, so they are reset each time. The hero's
        // counters are not, and each can still be expected to be 1 because every case uses a
        // different one.
        cameras.activated.clear();
        input.disabled = 0;
        auto& finish = MakeFinish(c.type);
        // The designer references, set through the component's field list as the loader does.
        struct RefSetter {
            Engine::GameObject* target;
            // Accepts object references only and points each one at the same target. The id is
            // filled along with the object, so the reference looks like one read from a level
            // file.
            void operator()(std::string_view, Engine::ObjectRef& ref, const Engine::FieldRules& = {}) {
                ref.object = target;
                ref.id = "target";
            }
        } setter{&target};
        finish.Visit(setter);
        finish.Reach(&hero);
        EXPECT_EQ(hero.*c.counter, 1);
        EXPECT_EQ(input.disabled, 1);
        EXPECT_EQ(cameras.activated, std::vector<EVirtualCamera>{c.camera});
    }
    EXPECT_TRUE(ends.empty());
    // Counted over all three cases together, so the start of overclocking is announced once in the
    // whole loop.
    EXPECT_EQ(overclockingStarted, 1);
}

TEST_F(FinishTest, MissingDesignerReferencesGiveTheirMessagesAfterTheFirstSteps) {
    struct Case {
        ELevelType type;
        const char* message;
        EVirtualCamera camera;
    };
    const Case cases[] = {
        {ELevelType::Boss, "Missing fight point!", EVirtualCamera::Battle},
        {ELevelType::Walls, "Missing wall plane!", EVirtualCamera::Overclocking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        cameras.activated.clear();
        input.disabled = 0;
        // No references are set on this finish, so Reach fails when it needs one. Input is already
        // off and the camera already switched by then, which the checks after the catch confirm.
        auto& finish = MakeFinish(c.type);
        try {
            finish.Reach(&hero);
            // Reached only if Reach returns normally, which would otherwise let the case pass
            // without its message being checked.
            ADD_FAILURE() << "no error";
        } catch (const Engine::Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(input.disabled, 1);
        EXPECT_EQ(cameras.activated, std::vector<EVirtualCamera>{c.camera});
    }
    // Neither hand-over got as far as the hero, although both had changed the camera and input.
    EXPECT_EQ(hero.battleTargets + hero.overclockings, 0);
}

TEST_F(FinishTest, AnUnknownLevelTypeIsOutOfRange) {
    // Building a finish with a value outside the known types must succeed; the error is expected
    // only from Reach.
    auto& finish = MakeFinish(ELevelType(77));
    EXPECT_THROW(finish.Reach(&hero), Engine::ArgumentOutOfRange);
}

} // namespace
