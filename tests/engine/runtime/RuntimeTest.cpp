// The engine runtime: it starts each system it is asked for and no other, feeds the screen
// size to input and the interface before anything reads them, runs frames to the frame limit,
// and unloads the scenes while the systems their components use are still there.
#include "engine/runtime/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

// The 300 by 500 window is what the screen size test below compares against, so a change here has
// to be made there too.
RuntimeOptions Headless() {
    RuntimeOptions options;
    options.shell.headless = true;
    options.shell.windowSize = {300, 500};
    options.shell.contentRoot = HATCHLING_DEFAULT_CONTENT_DIR;
    return options;
}

struct Systems {
    bool physics, cameras, ui, audio, tweens, input;
};

// Fills Systems by position. The members are all bool, so two swapped lookups would still compile
// and only show as a wrong result; keep this order equal to the one in the struct.
Systems Registered(Services& services) {
    return {services.Find<PhysicsWorld>() != nullptr, services.Find<CameraBrain>() != nullptr,
            services.Find<UiSystem>() != nullptr,     services.Find<AudioSystem>() != nullptr,
            services.Find<Tweens>() != nullptr,       services.Find<Input>() != nullptr};
}

// Notes, when its scene goes, whether the systems it could be using are still there.
struct SystemUser : Component {
    // Static, because the component is gone with its scene by the time the test reads the result.
    // Statics also outlive a test, so the test that uses them sets them back first.
    static inline bool sawSystemsAtDestroy = false;
    static inline bool destroyed = false;
    void OnDestroy() override {
        destroyed = true;
        Services& services = GetServices();
        // Audio and input are not part of this check: losing either of them before the scenes
        // would go unnoticed here.
        sawSystemsAtDestroy = services.Find<PhysicsWorld>() && services.Find<CameraBrain>() &&
                              services.Find<UiSystem>() && services.Find<Tweens>() &&
                              services.Find<RenderWorld>();
    }
};

} // namespace

TEST(Runtime, StartsTheSystemsItIsAskedForAndNoOthers) {
    struct Case {
        const char* name;
        bool physics, cameras, ui, audio, tweens, input;
    };
    // The rows mix the switches to show that they are independent: the interface and input run
    // without physics, and audio runs without input. The "drawing only" row switches all six off
    // and Start must still succeed.
    const Case cases[] = {
        {"everything", true, true, true, true, true, true},
        {"drawing only", false, false, false, false, false, false},
        {"interface screen", false, false, true, false, false, true},
        {"simulation without interface", true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        RuntimeOptions options = Headless();
        options.physics = c.physics;
        options.cameraBrain = c.cameras;
        options.ui = c.ui;
        options.audio = c.audio;
        options.tweens = c.tweens;
        options.input = c.input;
        ComponentRegistry registry;
        // Built inside the loop, so each case starts from a fresh runtime and the one before it
        // has already been torn down.
        Runtime runtime(options, registry);
        std::string error;
        ASSERT_TRUE(runtime.Start(error)) << c.name << ": " << error;
        const Systems s = Registered(runtime.GetServices());
        EXPECT_EQ(s.physics, c.physics) << c.name;
        EXPECT_EQ(s.cameras, c.cameras) << c.name;
        EXPECT_EQ(s.ui, c.ui) << c.name;
        EXPECT_EQ(s.audio, c.audio) << c.name;
        EXPECT_EQ(s.tweens, c.tweens) << c.name;
        EXPECT_EQ(s.input, c.input) << c.name;
        // The shell and the scene machinery are always there.
        EXPECT_NE(runtime.GetServices().Find<RenderWorld>(), nullptr) << c.name;
        EXPECT_NE(runtime.GetServices().Find<SceneManager>(), nullptr) << c.name;
        EXPECT_NE(runtime.GetServices().Find<FrameLoop>(), nullptr) << c.name;
        EXPECT_EQ(runtime.DeveloperOverlay(), nullptr) << c.name << ": headless runs have no overlay";
    }
}

TEST(Runtime, TheScreenSizeReachesInputAndInterfaceBeforeTheFrameReadsThem) {
    RuntimeOptions options = Headless();
    ComponentRegistry registry;
    Runtime runtime(options, registry);
    std::string error;
    ASSERT_TRUE(runtime.Start(error)) << error;
    // Starts at zero, so a hook that never ran fails the comparison just as a size that arrived
    // too late would.
    Vec2i seenByInputHook{0};
    runtime.Loop().AddHook(FramePhase::Input,
                           [&](float, float) { seenByInputHook = runtime.Ui()->ScreenSize(); });
    // One frame is enough: the hook runs in that frame's input phase, so the interface must have
    // been given the size before that phase calls its hooks.
    ASSERT_TRUE(runtime.Step());
    EXPECT_EQ(seenByInputHook, Vec2i(300, 500));
    EXPECT_EQ(runtime.GetInput().ScreenSize(), Vec2i(300, 500));
}

TEST(Runtime, RunsToTheFrameLimitWithFixedFrames) {
    RuntimeOptions options = Headless();
    options.shell.frameLimit = 7;
    ComponentRegistry registry;
    Runtime runtime(options, registry);
    // The refused run must leave nothing behind: the same runtime is started next, and its count
    // must then be exactly 7.
    EXPECT_EQ(runtime.Run(), 1) << "running before Start is refused";
    std::string error;
    ASSERT_TRUE(runtime.Start(error)) << error;
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(runtime.GetTime().FrameCount(), 7u);
    // The frame time is one sixtieth of a second however fast the frames really ran, which keeps
    // headless runs repeatable.
    EXPECT_FLOAT_EQ(runtime.GetTime().UnscaledDeltaTime(), 1.f / 60.f);
}

TEST(Runtime, ScenesGoWhileTheSystemsTheirComponentsUseAreStillThere) {
    SystemUser::destroyed = false;
    SystemUser::sawSystemsAtDestroy = false;
    {
        // The inner block ends the runtime's life before the checks after it. The registry is
        // declared first because the runtime is built on it and must be destroyed before it.
        ComponentRegistry registry;
        Runtime runtime(Headless(), registry);
        std::string error;
        ASSERT_TRUE(runtime.Start(error)) << error;
        Scene& scene = runtime.Scenes().CreateScene("level");
        scene.CreateObject("user").AddComponent<SystemUser>();
        ASSERT_TRUE(runtime.Step());
    }
    EXPECT_TRUE(SystemUser::destroyed) << "the scene was torn down with the runtime";
    EXPECT_TRUE(SystemUser::sawSystemsAtDestroy);
}
