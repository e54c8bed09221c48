// Frame hooks reach exactly the component types that declare them, in execution order, and the
// hook lists stay right while components come and go (within a pass and at unloading).
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {
std::vector<std::string>* g_log = nullptr;

void Say(const Component& c, const char* hook) {
    g_log->push_back(c.Object().Name() + ":" + hook);
}

struct UpdateOnly : Component {
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::Update;
    void Update() override { Say(*this, "Update"); }
};
struct FixedAndLate : Component {
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::FixedUpdate | FrameHooks::LateUpdate;
    int ExecutionOrder() const override { return -10; }
    void FixedUpdate() override { Say(*this, "FixedUpdate"); }
    void LateUpdate() override { Say(*this, "LateUpdate"); }
};
struct NoHooks : Component {
    void OnDestroy() override { Say(*this, "OnDestroy"); }
};
// Inherits its parent's declaration along with the override.
struct LateFirst : UpdateOnly {
    int ExecutionOrder() const override { return -20; }
};
struct AllHooks : Component {
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::All;
    std::function<void()> onUpdate;
    void Update() override {
        Say(*this, "Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override { Say(*this, "FixedUpdate"); }
    void LateUpdate() override { Say(*this, "LateUpdate"); }
    void OnDestroy() override { Say(*this, "OnDestroy"); }
};
// The scene places a component by its order when it is added, so the order comes with the type.
template <int Order> struct OrderedHooks : AllHooks {
    int ExecutionOrder() const override { return Order; }
};

struct FrameHooksTest : ::testing::Test {
    std::vector<std::string> log;
    Services services;
    FrameHooksTest() { g_log = &log; }
    ~FrameHooksTest() override { g_log = nullptr; }
    void Frame(Scene& scene) {
        scene.Update();
        scene.FixedUpdate();
        scene.LateUpdate();
        scene.ProcessDestroyed();
    }
};
} // namespace

TEST_F(FrameHooksTest, EachHookReachesOnlyTheTypesThatDeclareItInExecutionOrder) {
    Scene scene(services, "s");
    scene.CreateObject("u").AddComponent<UpdateOnly>();
    scene.CreateObject("n").AddComponent<NoHooks>();
    scene.CreateObject("fl").AddComponent<FixedAndLate>();
    scene.CreateObject("d").AddComponent<LateFirst>();
    EXPECT_EQ(scene.FindObject("n")->Components()[0]->FrameHooksUsed(), FrameHooks::None);
    EXPECT_EQ(scene.FindObject("d")->Components()[0]->FrameHooksUsed(), FrameHooks::Update);
    Frame(scene);
    Frame(scene);
    const std::vector<std::string> frame{"d:Update", "u:Update", "fl:FixedUpdate", "fl:LateUpdate"};
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, expected);
}

TEST_F(FrameHooksTest, ComponentsAddedDuringAPassWaitAndNoneIsCalledTwice) {
    // A component added in the middle of a pass, before the current one in execution order,
    // once shifted the list under the pass: the current component ran again and the last one
    // missed its turn.
    Scene scene(services, "s");
    auto& a = scene.CreateObject("a").AddComponent<AllHooks>();
    scene.CreateObject("z").AddComponent<OrderedHooks<10>>();
    Frame(scene);
    log.clear();
    a.onUpdate = [&scene] { scene.CreateObject("early").AddComponent<OrderedHooks<-5>>(); };
    scene.Update();
    a.onUpdate = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "z:Update"}));
    log.clear();
    scene.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"early:Update", "a:Update", "z:Update"}));
}

TEST_F(FrameHooksTest, DestroyedComponentsLeaveTheHookListsAndTheRestKeepTheirOrder) {
    Scene scene(services, "s");
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<AllHooks>();
    for (const char* name : {"c1", "c2", "c3"}) {
        scene.CreateObject(name, &root.GetTransform()).AddComponent<AllHooks>();
    }
    GameObject& keep = scene.CreateObject("keep");
    auto& single = keep.AddComponent<AllHooks>();
    keep.AddComponent<UpdateOnly>();
    Frame(scene);
    log.clear();

    // A whole hierarchy and one component of another object, in one end of frame.
    scene.Destroy(root);
    scene.Destroy(single);
    scene.ProcessDestroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"keep:OnDestroy", "root:OnDestroy", "c1:OnDestroy",
                                             "c2:OnDestroy", "c3:OnDestroy"}));
    EXPECT_EQ(scene.FindObject("c2"), nullptr);
    ASSERT_EQ(keep.Components().size(), 1u);
    log.clear();
    Frame(scene);
    EXPECT_EQ(log, std::vector<std::string>{"keep:Update"}) << "only the survivor is called";
}

TEST_F(FrameHooksTest, UnloadingManyObjectsDestroysEachOnceInCreationOrder) {
    auto scene = std::make_unique<Scene>(services, "level");
    GameObject& root = scene->CreateObject("root");
    for (int i = 0; i < 300; ++i) {
        GameObject& o = scene->CreateObject("o" + std::to_string(i), i % 2 ? &root.GetTransform() : nullptr);
        o.AddComponent<NoHooks>();
    }
    // Roots in creation order, each with its subtree: root (the odd ones below it), then the even.
    std::vector<std::string> expected;
    for (int i = 1; i < 300; i += 2) {
        expected.push_back("o" + std::to_string(i) + ":OnDestroy");
    }
    for (int i = 0; i < 300; i += 2) {
        expected.push_back("o" + std::to_string(i) + ":OnDestroy");
    }
    Frame(*scene);
    scene.reset();
    EXPECT_EQ(log, expected);
}

#ifndef NDEBUG
namespace {
// Overrides Update but forgot to say so: the scene would never call it.
struct ForgotToDeclare : Component {
    void Update() override {}
};
} // namespace

TEST_F(FrameHooksTest, AnUndeclaredOverrideFailsLoudlyInDebugBuilds) {
    EXPECT_DEATH(
        {
            Scene scene(services, "s");
            scene.CreateObject("forgetful").AddComponent<ForgotToDeclare>();
            scene.Update();
        },
        "UsedFrameHooks");
}
#endif
