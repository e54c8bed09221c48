// Virtual cameras: the brain's choice by priority, blends, following with an eased offset,
// tracking switched off, noise and the time the brain runs on.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Engine;

namespace {
struct Fixture : ::testing::Test {
    Services services;
    CameraBrain brain{services};
    Scene scene{services, "level"};
    VirtualCamera& Camera(const char* name, Vec3 at, int priority) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& camera = o.AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }
    float X() const { return brain.Output().pose.position.x; }
};
} // namespace

TEST_F(Fixture, HighestPriorityGoesLiveAndTheSwitchBlendsOverTheConfiguredCurve) {
    VirtualCamera& menu = Camera("menu", {0, 0, 0}, 10);
    VirtualCamera& run = Camera("run", {10, 0, 0}, 5);
    brain.SetDefaultBlend(1.f, EBlendCurve::Linear);
    brain.Update(0.1f, 0.1f);
    EXPECT_EQ(brain.Live(), &menu);
    EXPECT_EQ(X(), 0.f) << "the first camera is shown at once";

    run.SetPriority(20);
    brain.Update(0.1f, 0.1f);
    EXPECT_EQ(brain.Live(), &run);
    EXPECT_TRUE(brain.Output().blending);
    EXPECT_NEAR(X(), 0.f, 1e-5f);
    brain.Update(0.25f, 0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    brain.Update(0.75f, 0.75f);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    EXPECT_FALSE(brain.Output().blending);

    // A camera's own blend wins over the default; ease-in-out is at 0.15625 a quarter through.
    menu.SetPriority(30);
    menu.SetBlend(2.f, EBlendCurve::EaseInOut);
    brain.Update(0.f, 0.f);
    brain.Update(0.5f, 0.5f);
    EXPECT_NEAR(X(), 10.f - 10.f * 0.15625f, 1e-3f);
    // Switching the live one off mid-blend goes back to the next best, from where the view is.
    const float shown = X();
    menu.SetEnabled(false);
    brain.Update(0.f, 0.f);
    EXPECT_EQ(brain.Live(), &run);
    EXPECT_NEAR(X(), shown, 1e-4f);
    brain.Update(1.f, 1.f);
    EXPECT_NEAR(X(), 10.f, 1e-4f);

    Camera("tied", {-5, 0, 0}, 20).SetBlend(0.f, EBlendCurve::Cut);
    brain.Update(0.1f, 0.1f);
    EXPECT_EQ(X(), -5.f) << "a tie goes to the later camera; a cut is immediate";
}

// A level change takes the old level's cameras away with its scene; the next level's first
// shot is of a new place and is shown at once (blending from the old level's finish crossed
// the world, and a tap during that blend looked at the grass for a second), whether the new
// level's cameras came before the old ones went, as the game loads them, or after.
TEST_F(Fixture, WhenTheLiveCameraGoesWithItsSceneTheNextSceneStartsWithACut) {
    brain.SetDefaultBlend(1.f, EBlendCurve::Linear);
    for (const bool newFirst : {true, false}) {
        SCOPED_TRACE(newFirst ? "the new level loaded first" : "the old level unloaded first");
        Scene old{services, "level"};
        GameObject& finish = old.CreateObject("finish");
        finish.GetTransform().SetPosition({100, 0, 0});
        finish.AddComponent<VirtualCamera>().SetPriority(30);
        brain.Update(0.1f, 0.1f);
        ASSERT_EQ(X(), 100.f);
        Scene next{services, "level"};
        auto addMenu = [&] {
            GameObject& menu = next.CreateObject("menu");
            return &menu.AddComponent<VirtualCamera>();
        };
        VirtualCamera* menu = newFirst ? addMenu() : nullptr;
        finish.SetActive(false);
        if (!menu) {
            brain.Update(0.1f, 0.1f);
            EXPECT_EQ(X(), 100.f) << "no camera: the last picture stays";
            menu = addMenu();
        }
        brain.Update(0.1f, 0.1f);
        EXPECT_EQ(brain.Live(), menu);
        EXPECT_EQ(X(), 0.f);
        EXPECT_FALSE(brain.Output().blending);
        menu->Object().SetActive(false);
        brain.Update(0.1f, 0.1f);
    }
}

TEST_F(Fixture, FollowsAndLooksAtWithAnEasedOffsetAndStaysPutWithoutTracking) {
    GameObject& hero = scene.CreateObject("hero");
    hero.GetTransform().SetPosition({1, 0, 20});
    VirtualCamera& camera = Camera("main", {0, 0, 0}, 10);
    camera.SetFollow(&hero.GetTransform());
    camera.SetLookAt(&hero.GetTransform());
    camera.SetFollowOffset({0, 5, -10});
    camera.SetOffsetEaseTime(1.f);
    brain.Update(0.02f, 0.02f);
    EXPECT_EQ(brain.Output().pose.position, Vec3(1, 5, 10));
    const Vec3 forward = brain.Output().pose.rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(Vec3(0, -5, 10))), 1.f, 1e-5f);
    EXPECT_EQ(brain.Output().pose.fieldOfView, 60.f);

    camera.SetFollowOffset({0, 8, -10});
    EXPECT_EQ(camera.FollowOffset(), Vec3(0, 8, -10)) << "reads back what was set";
    brain.Update(0.5f, 0.5f);
    EXPECT_NEAR(brain.Output().pose.position.y, 6.5f, 1e-4f) << "halfway on the ease";
    brain.Update(0.5f, 0.5f);
    EXPECT_NEAR(brain.Output().pose.position.y, 8.f, 1e-5f);

    camera.SetFollow(nullptr); // tracking disabled: the camera stays where it is
    hero.GetTransform().SetPosition({1, 0, 60});
    brain.Update(0.02f, 0.02f);
    EXPECT_NEAR(brain.Output().pose.position.z, 10.f, 1e-5f);
}

// The menu's shot faces the hero from the front, the run's from behind: the switch swings the
// eye around the hero, which stays near the middle of the picture all the way (a straight line
// passes through it and looks at the grass on the way), and ends exactly on the run's shot.
TEST_F(Fixture, ASwitchBetweenShotsOfOneSubjectKeepsItInThePicture) {
    GameObject& hero = scene.CreateObject("hero");
    hero.GetTransform().SetPosition({0, 0, 20});
    VirtualCamera& menu = Camera("menu", {0, 0, 0}, 20);
    VirtualCamera& run = Camera("run", {0, 0, 0}, 10);
    struct Shot {
        VirtualCamera& camera;
        Vec3 offset;
        Vec3 aim;
    };
    for (const Shot& shot :
         {Shot{menu, {3.5f, 3.2f, 6.5f}, {0, 1.2f, 0}}, Shot{run, {0, 6, -9}, {0, 1.5f, 6}}}) {
        shot.camera.SetFollow(&hero.GetTransform());
        shot.camera.SetLookAt(&hero.GetTransform());
        shot.camera.SetFollowOffset(shot.offset);
        shot.camera.SetLookAtOffset(shot.aim);
        shot.camera.SetFieldOfView(55.f);
    }
    brain.SetDefaultBlend(1.f, EBlendCurve::EaseInOut);
    brain.Update(0.02f, 0.02f);
    run.SetPriority(30);
    float worst = 0.f;
    for (int frame = 0; frame < 70; ++frame) {
        brain.Update(1.f / 60.f, 1.f / 60.f);
        const CameraPose& pose = brain.Output().pose;
        const Vec3 toHero = glm::normalize(hero.GetTransform().Position() + Vec3(0, 1, 0) - pose.position);
        const float off =
            glm::degrees(std::acos(std::clamp(glm::dot(pose.rotation * Vec3(0, 0, 1), toHero), -1.f, 1.f)));
        worst = std::max(worst, off);
        EXPECT_GT(glm::length(pose.position - hero.GetTransform().Position()), 5.f) << "frame " << frame;
    }
    EXPECT_LT(worst, 0.5f * 55.f * 0.8f) << "the hero left the middle of the picture";
    EXPECT_FALSE(brain.Output().blending);
    EXPECT_NEAR(glm::length(brain.Output().pose.position - run.Pose().position), 0.f, 1e-4f);

    // Shots of different subjects still blend in a straight line.
    GameObject& other = scene.CreateObject("other");
    menu.SetFollow(&other.GetTransform());
    menu.SetLookAt(&other.GetTransform());
    menu.SetPriority(40);
    menu.SetBlend(1.f, EBlendCurve::Linear);
    brain.Update(0.f, 0.f);
    const Vec3 from = brain.Output().pose.position;
    brain.Update(0.5f, 0.5f);
    const Vec3 to = menu.Pose().position;
    EXPECT_NEAR(glm::length(brain.Output().pose.position - 0.5f * (from + to)), 0.f, 1e-3f);
}

TEST_F(Fixture, NoiseShakesWithinItsAmplitudeAndFrequencyGainSpeedsItUp) {
    VirtualCamera& camera = Camera("main", {0, 0, 0}, 10);
    brain.Update(0.02f, 0.02f);
    EXPECT_EQ(brain.Output().pose.position, Vec3(0.f)) << "no amplitude, no shake";
    camera.SetAmplitudeGain(2.f);
    float largest = 0.f;
    std::vector<Vec3> slow;
    for (int i = 0; i < 100; ++i) {
        brain.Update(0.02f, 0.02f);
        slow.push_back(brain.Output().pose.position);
        largest = std::max(largest, std::fabs(brain.Output().pose.position.x));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 2.f * camera.Noise().positionAmplitude.x + 1e-5f);

    // The same camera shaken twice as fast reaches the same wobble in half the time (slow[98] is
    // 100 updates of 0.02 s in, counting the first one without amplitude).
    Scene other(services, "other");
    GameObject& o = other.CreateObject("fast");
    auto& fast = o.AddComponent<VirtualCamera>();
    fast.SetPriority(100);
    fast.SetAmplitudeGain(2.f);
    fast.SetFrequencyGain(2.f);
    brain.Update(0.f, 0.f);
    for (int i = 0; i < 50; ++i) {
        brain.Update(0.02f, 0.02f);
    }
    EXPECT_NEAR(fast.Pose().position.x, slow[98].x, 1e-4f);
    EXPECT_NEAR(fast.Pose().position.y, slow[98].y, 1e-4f);
    camera.SetAmplitudeGain(0.f);
    EXPECT_EQ(camera.Pose().position, Vec3(0.f));
}

TEST_F(Fixture, BlendsRunOnScaledOrUnscaledTimeAsConfigured) {
    Camera("a", {0, 0, 0}, 10);
    VirtualCamera& b = Camera("b", {10, 0, 0}, 5);
    brain.SetDefaultBlend(1.f, EBlendCurve::Linear);
    brain.Update(0.1f, 0.1f);
    b.SetPriority(20);
    brain.Update(0.f, 0.5f); // paused game: scaled time stands still
    brain.Update(0.f, 0.5f);
    EXPECT_NEAR(X(), 0.f, 1e-5f);
    brain.SetUseUnscaledTime(true);
    brain.Update(0.f, 0.5f);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
}

TEST_F(Fixture, SceneFilesDeclareCamerasWithTheirTargets) {
    ComponentRegistry registry;
    RegisterCameraComponents(registry);
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneJson(scene, Json::parse(R"({"objects": [
        {"name": "hero", "id": "hero", "position": [0, 0, 5]},
        {"name": "cam", "components": [{"$type": "VirtualCamera", "priority": 50, "fieldOfView": 40,
          "follow": "hero", "followOffset": [0, 2, -3], "blendCurve": "EaseOut", "blendTime": 0.5,
          "noise": {"frequency": 3}}]}]})"),
                                     "level.json", errors))
        << (errors.empty() ? "" : errors[0]);
    brain.Update(0.02f, 0.02f);
    EXPECT_EQ(brain.Output().pose.position, Vec3(0, 2, 2));
    EXPECT_EQ(brain.Output().pose.fieldOfView, 40.f);
    EXPECT_EQ(brain.Live()->BlendCurve(), EBlendCurve::EaseOut);

    Scene bad(services, "bad");
    errors.clear();
    EXPECT_FALSE(loader.LoadSceneJson(bad, Json::parse(R"({"objects": [{"name": "cam", "components": [
        {"$type": "VirtualCamera", "fieldOfView": 500}]}]})"),
                                      "bad.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.json: /objects/0/components/0/fieldOfView"), std::string::npos)
        << errors[0];
}
