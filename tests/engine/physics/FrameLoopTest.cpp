// The world in a running frame loop: stepped once per fixed step right after FixedUpdate, so a
// velocity set in FixedUpdate moves the body in that same step, and the camera brain sees the
// result in the Animate phase of the frame.
#include "PhysicsFixture.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <filesystem>

using namespace PhysicsTest;

namespace {
struct Runner : Component {
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    Rigidbody* body = nullptr;
    std::vector<float> seenZ; // body z at each FixedUpdate, before the step
    void FixedUpdate() override {
        seenZ.push_back(GetTransform().Position().z);
        body->SetVelocity({0, 0, 10});
    }
};
} // namespace

TEST(PhysicsInFrameLoop, StepsAfterFixedUpdateAndCamerasFollowTheResult) {
    Services services;
    PhysicsWorld physics(services);
    CameraBrain brain(services);
    ComponentRegistry registry;
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    SceneManager scenes(services, loader);
    Time time;
    Timers timers;
    FrameLoop loop(time, timers, scenes);
    physics.Attach(loop);
    brain.Attach(loop);

    Scene& level = scenes.CreateScene("level");
    GameObject& hero = level.CreateObject("hero");
    hero.AddComponent<SphereCollider>();
    auto& body = hero.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& runner = hero.AddComponent<Runner>();
    runner.body = &body;
    auto& camera = level.CreateObject("cam").AddComponent<VirtualCamera>();
    camera.SetFollow(&hero.GetTransform());
    camera.SetFollowOffset({0, 0, -5});

    for (int i = 0; i < 60; ++i) {
        loop.RunFrame(1.f / 60.f);
    }
    ASSERT_EQ(runner.seenZ.size(), 50u) << "one second of 0.02 s steps";
    EXPECT_EQ(runner.seenZ[0], 0.f);
    EXPECT_NEAR(runner.seenZ[1], 0.2f, 1e-5f) << "the velocity set in FixedUpdate moved it in that step";
    EXPECT_NEAR(hero.GetTransform().Position().z, 10.f, 1e-3f);
    EXPECT_NEAR(brain.Output().pose.position.z, 5.f, 1e-3f) << "camera placed after this frame's steps";
}
