// Camera activation and shakes, the running camera's choice and offsets by evolution stage,
// the blow shake.
#include "game/camera/CameraController.h"
#include "game/camera/HeroCameraController.h"
#include "game/camera/VirtualCameraController.h"
#include "game/hero/HeroTestRig.h"

#include <gtest/gtest.h>

namespace Game::Camera {
namespace {

// Drives the camera controllers against cameras that live in memory, so a test can read back
// exactly what was written to them. CameraRig builds a hero rig and one FakeCamera for each listed
// type, hands their addresses to VirtualCameraController and starts it. A test then fires an event
// or changes the hero's evolution number, lets time pass through Seconds where a shake has to end,
// and looks at the priority, offset, follow target or noise gains left in the fakes.
// HeroCameraController and CameraController are built on top of the same rig by the tests that
// need them.
struct FakeCamera final : IVirtualCamera {
    int priority = 0;
    Engine::Transform* follow = nullptr;
    Engine::Transform* lookAt = nullptr;
    Engine::Vec3 offset{0.f};
    bool noise = true;
    float amplitude = 0.f, frequency = 0.f;
    void SetPriority(int p) override { priority = p; }
    int Priority() const override { return priority; }
    void SetFollow(Engine::Transform* t) override { follow = t; }
    void SetLookAt(Engine::Transform* t) override { lookAt = t; }
    Engine::Transform* Follow() const override { return follow; }
    Engine::Vec3 TrackedObjectOffset() const override { return offset; }
    void SetTrackedObjectOffset(Engine::Vec3 o) override { offset = o; }
    Engine::Vec3 lookAtOffset{0.f};
    Engine::Vec3 LookAtOffset() const override { return lookAtOffset; }
    void SetLookAtOffset(Engine::Vec3 o) override { lookAtOffset = o; }
    bool HasNoise() const override { return noise; }
    // Writes both gains, while SetNoiseAmplitude leaves the frequency alone; the shake test can
    // therefore see a frequency of 3 remain after the amplitude has gone to 0.
    void SetNoiseGains(float a, float f) override {
        amplitude = a;
        frequency = f;
    }
    void SetNoiseAmplitude(float a) override { amplitude = a; }
};

struct CameraRig {
    HeroTest::HeroRig hero;
    Configs::CameraConfig config;
    // The controller's records hold pointers to these values. A std::map keeps its elements in
    // place when others are inserted, so the addresses stay good while the constructor is still
    // adding cameras.
    std::map<EVirtualCamera, FakeCamera> cameras;
    VirtualCameraController* controller = nullptr;

    CameraRig() {
        config.ShakeAmplitude = 2.f;
        config.ShakeFrequency = 3.f;
        // Preset i moves the camera by (0, i, -i), so an offset read in a test tells which preset
        // was applied.
        for (int i = 1; i <= 5; ++i) {
            config.MainCameraPresets[EMainCameraPresets(i)] = {0.f, float(i), -float(i)};
        }
        hero.Start();
        std::vector<VirtualCameraData> records;
        // Boss gets no record here, and the first test depends on that to see how a type without a
        // camera is handled.
        for (EVirtualCamera type :
             {EVirtualCamera::Menu, EVirtualCamera::Finish, EVirtualCamera::Main, EVirtualCamera::MainRemote,
              EVirtualCamera::Battle, EVirtualCamera::HeroDrown}) {
            records.push_back({type, &cameras[type]});
        }
        cameras[EVirtualCamera::HeroDrown].noise = false;
        // A nonzero authored offset shows whether a preset is added to it or replaces it: adding
        // preset 1 gives (1, 11, -11), replacing would give (0, 1, -1).
        cameras[EVirtualCamera::MainRemote].offset = {1.f, 10.f, -10.f};
        controller = &hero.scene.CreateObject("Cameras").AddComponent<VirtualCameraController>();
        controller->Construct(records, config, hero.events, *hero.facade, hero.timers);
        controller->Begin();
    }
    // Steps whole frames, 60 to the second. Adding 0.5 before the cast rounds to the nearest
    // count, so a product just under a whole number does not lose a frame; 0.3 gives 18 frames.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60.f + 0.5f); ++i) {
            hero.Frame();
        }
    }
    // Counts the cameras at priority 100. The expectation inside also requires the others to sit
    // at 50, so a fake still at its initial 0 fails the test as well.
    int ActiveCount() const {
        int n = 0;
        for (const auto& [type, camera] : cameras) {
            n += camera.priority == 100 ? 1 : 0;
            EXPECT_TRUE(camera.priority == 100 || camera.priority == 50);
        }
        return n;
    }
};

TEST(VirtualCameraController, OneActiveCameraFollowingTheHero) {
    CameraRig rig;
    EXPECT_EQ(rig.controller->Current().Value(), EVirtualCamera::Menu);
    EXPECT_EQ(rig.cameras[EVirtualCamera::Menu].follow, &rig.hero.facade->Transform());
    rig.hero.events.OnLevelStarted.Fire();
    EXPECT_EQ(rig.controller->Current().Value(), EVirtualCamera::Main);
    EXPECT_EQ(rig.cameras[EVirtualCamera::Main].priority, 100);
    EXPECT_EQ(rig.ActiveCount(), 1);
    rig.controller->ActivateCamera(EVirtualCamera::Battle);
    EXPECT_EQ(rig.ActiveCount(), 1);
    // A type without a record is handled in two ways: activating it throws, while looking it up
    // returns a record whose Camera is null, which a caller has to check.
    EXPECT_THROW(rig.controller->ActivateCamera(EVirtualCamera::Boss), Engine::Error);
    EXPECT_EQ(rig.controller->GetCameraByType(EVirtualCamera::Boss).Camera, nullptr);
}

// In seconds, the first shake would end at 0.5; the second starts at 0.3 and runs to 0.8. The
// check at 0.7 still sees the full amplitude, so the end of the first must not cut the second
// short, and the check at 0.9 sees it gone.
TEST(VirtualCameraController, SecondShakeReplacesTheFirst) {
    CameraRig rig;
    rig.hero.events.OnLevelStarted.Fire();
    FakeCamera& main = rig.cameras[EVirtualCamera::Main];
    rig.controller->ShakeCamera(0.5f);
    EXPECT_FLOAT_EQ(main.amplitude, 2.f);
    EXPECT_FLOAT_EQ(main.frequency, 3.f);
    rig.Seconds(0.3f);
    rig.controller->ShakeCamera(0.5f);
    rig.Seconds(0.4f);
    EXPECT_FLOAT_EQ(main.amplitude, 2.f);
    rig.Seconds(0.2f);
    EXPECT_FLOAT_EQ(main.amplitude, 0.f);
    EXPECT_FLOAT_EQ(main.frequency, 3.f);
    // A camera without noise does not shake.
    rig.controller->ActivateCamera(EVirtualCamera::HeroDrown);
    rig.controller->ShakeCamera(0.5f);
    EXPECT_FLOAT_EQ(rig.cameras[EVirtualCamera::HeroDrown].amplitude, 0.f);
}

TEST(VirtualCameraController, DisableTrackingStopsTheRunningCameraWhicheverItIs) {
    for (EVirtualCamera main : {EVirtualCamera::Main, EVirtualCamera::MainRemote}) {
        CameraRig rig;
        rig.controller->SetMainCamera(main);
        rig.hero.events.OnLevelStarted.Fire();
        // follow starts as null, so without this check the test would also pass for a camera that
        // never followed anything.
        ASSERT_NE(rig.cameras[main].follow, nullptr);
        rig.controller->DisableTracking();
        EXPECT_EQ(rig.cameras[main].follow, nullptr) << Engine::ToString(main);
    }
}

// The listed numbers from 0 to 9 fit n / 2 + 1 in integer division: 5 gives 2 + 1 = 3 and 8 gives
// 4 + 1 = 5. Outside that range the first preset is used, so 10 does not stay on the last one.
TEST(HeroCameraController, PresetByEvolutionNumber) {
    const std::vector<std::pair<int, EMainCameraPresets>> cases = {
        {0, EMainCameraPresets::MainCamera1}, {1, EMainCameraPresets::MainCamera1},
        {2, EMainCameraPresets::MainCamera2}, {3, EMainCameraPresets::MainCamera2},
        {4, EMainCameraPresets::MainCamera3}, {5, EMainCameraPresets::MainCamera3},
        {6, EMainCameraPresets::MainCamera4}, {8, EMainCameraPresets::MainCamera5},
        {9, EMainCameraPresets::MainCamera5}, {10, EMainCameraPresets::MainCamera1},
        {-1, EMainCameraPresets::MainCamera1}};
    for (auto [n, preset] : cases) {
        EXPECT_EQ(HeroCameraController::PresetFor(n), preset) << n;
    }
}

TEST(HeroCameraController, OffsetIsAuthoredPlusOnePresetAndRemoteChoosesTheCamera) {
    struct Case {
        // False means the remote settings become ready only after Initialize, so the choice of
        // camera must not be fixed at that point.
        bool readyBefore;
        bool remoteCamera;
        EVirtualCamera expected;
    };
    for (const Case& c : std::vector<Case>{{true, true, EVirtualCamera::MainRemote},
                                           {true, false, EVirtualCamera::Main},
                                           {false, true, EVirtualCamera::MainRemote}}) {
        CameraRig rig;
        rig.hero.remote.remoteCamera = c.remoteCamera;
        if (c.readyBefore) {
            rig.hero.remote.ready = true;
        }
        HeroCameraController heroCamera(*rig.hero.data, *rig.controller, rig.config, rig.hero.remote);
        heroCamera.Initialize();
        rig.hero.remote.ready = true;
        rig.hero.events.OnLevelStarted.Fire();
        EXPECT_EQ(rig.controller->Current().Value(), c.expected);
        const Engine::Vec3 authored =
            c.expected == EVirtualCamera::MainRemote ? Engine::Vec3(1.f, 10.f, -10.f) : Engine::Vec3(0.f);
        EXPECT_EQ(rig.cameras[c.expected].offset, authored + Engine::Vec3(0.f, 1.f, -1.f));
        // Assigning the number is enough to move the camera. 4 selects preset 3, and the earlier
        // preset's share is dropped: the result is authored + (0, 3, -3), not authored + (0, 4,
        // -4).
        rig.hero.data->EvolutionNumber() = 4;
        EXPECT_EQ(rig.cameras[c.expected].offset, authored + Engine::Vec3(0.f, 3.f, -3.f));
        heroCamera.Dispose();
    }
}

// The close shots of the hero from the front: the menu's, before the run, for the creature the
// level starts with (a bonus level's last one), and the finish line's for the creature the hero
// is when it gets there; the same shot further away and aimed higher for a bigger creature, the
// authored one for an egg and for a creature whose preset has no scale.
TEST(HeroCameraController, CloseShotsAreScaledForTheCreatureShown) {
    struct Case {
        const char* what;
        int firstCreature;
        int grownTo; // evolution number reached before the finish
        float menuScale;
        float finishScale;
    };
    const Engine::Vec3 follow{3.f, 2.f, 6.f};
    const Engine::Vec3 lookAt{0.f, 1.f, 0.f};
    const std::vector<Case> cases = {
        {"an egg that stays an egg", 0, 0, 1.f, 1.f},
        {"an egg grown into the last creature", 0, 9, 1.f, 3.f},
        {"an egg grown into a creature whose preset has no scale", 0, 4, 1.f, 1.f},
        {"a bonus level's last creature", 9, 0, 3.f, 3.f},
    };
    for (const Case& c : cases) {
        CameraRig rig;
        // MainCamera3, the preset of creature 4, has no entry, which is the case that must fall
        // back to scale 1.
        rig.config.CloseCameraScales = {{EMainCameraPresets::MainCamera1, 1.f},
                                        {EMainCameraPresets::MainCamera5, 3.f}};
        for (EVirtualCamera shot : {EVirtualCamera::Menu, EVirtualCamera::Finish}) {
            rig.cameras[shot].offset = follow;
            rig.cameras[shot].lookAtOffset = lookAt;
        }
        HeroCameraController heroCamera(*rig.hero.data, *rig.controller, rig.config, rig.hero.remote,
                                        c.firstCreature);
        heroCamera.Initialize();
        EXPECT_EQ(rig.cameras[EVirtualCamera::Menu].offset, follow * c.menuScale) << c.what;
        EXPECT_EQ(rig.cameras[EVirtualCamera::Menu].lookAtOffset, lookAt * c.menuScale) << c.what;
        // Growing step by step: each scale is taken from the authored shot, never from the last.
        for (int n = 1; n <= c.grownTo; ++n) {
            // 8 and 9 both use MainCamera5, so scaling the previous result would end at 9 times
            // the authored shot instead of 3.
            rig.hero.data->EvolutionNumber() = n;
        }
        // With grownTo 0 the loop does not run, so the bonus level's finish shot must already be
        // scaled by Initialize.
        EXPECT_EQ(rig.cameras[EVirtualCamera::Finish].offset, follow * c.finishScale) << c.what;
        EXPECT_EQ(rig.cameras[EVirtualCamera::Finish].lookAtOffset, lookAt * c.finishScale) << c.what;
        EXPECT_EQ(rig.cameras[EVirtualCamera::Menu].offset, follow * c.menuScale)
            << c.what << ": the menu's shot is the start's";
        heroCamera.Dispose();
    }
}

TEST(CameraController, BlowShakesForAShortMoment) {
    CameraRig rig;
    rig.hero.events.OnLevelStarted.Fire();
    CameraController shaker(*rig.hero.facade, *rig.controller);
    // The shaker has to be listening before the blow is fired below.
    shaker.Initialize();
    rig.hero.facade->OnDealtEnemyDamage().Fire(10);
    EXPECT_FLOAT_EQ(rig.cameras[EVirtualCamera::Main].amplitude, 2.f);
    rig.Seconds(0.2f);
    EXPECT_FLOAT_EQ(rig.cameras[EVirtualCamera::Main].amplitude, 0.f);
    shaker.Dispose();
}

} // namespace
} // namespace Game::Camera
