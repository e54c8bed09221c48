// The application shell without a display: platform event translation from SDL events, the
// headless loop.
#include "engine/platform/Application.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatformEvents.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Checks the application shell with made-up input: hand-built SDL events go into
// SdlPlatformEvents, and what comes out is read from PlatformEvents subscribers or from its
// Focused and Paused state. The Application tests run headless, first calling Initialize, then
// handing a FrameLoop to Run, and judge the result by exit code, frame count and the services
// registered. Events start zeroed, so fields a helper does not set have a known value.
SDL_Event WindowEvent(Uint8 kind, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}
SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
} // namespace

TEST(SdlPlatformEvents, PauseFocusQuitAndResizeAreSentOncePerChange) {
    PlatformEvents events;
    std::vector<std::string> log;
    // Holds the subscriptions for the length of the test, so every handler is still connected when
    // the events are sent.
    SubscriptionBag bag;
    bag.Add(events.OnPause.Subscribe([&](bool p) { log.push_back(p ? "pause" : "resume"); }));
    bag.Add(events.OnFocus.Subscribe([&](bool f) { log.push_back(f ? "focus" : "blur"); }));
    bag.Add(events.OnQuit.Subscribe([&] { log.push_back("quit"); }));
    bag.Add(events.OnResize.Subscribe([&](Vec2i s) { log.push_back(Format("size {0}x{1}", s.x, s.y)); }));
    // Twice the window size sent below, as on a high-density display. The log must show 1440x2560,
    // which proves that the size comes from this callback and not from the event's data.
    Vec2i drawable{1440, 2560};
    SdlPlatformEvents sink(events, [&] { return drawable; });

    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Minimising and going to the background are two sources for one paused state. Only the event
    // that changes the state is passed on, so this one and the later RESTORED leave no line in the
    // log.
    sink.HandleSdlEvent(AppEvent(SDL_APP_WILLENTERBACKGROUND)); // already paused
    sink.HandleSdlEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)); // already resumed
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
    // SDL can report one resize with both events. The drawable size has not changed since the last
    // one, so nothing more is sent.
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 720, 1280)); // same change
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    // Closing the window has already sent the quit; this second request must not send another.
    sink.HandleSdlEvent(AppEvent(SDL_QUIT));
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "size 1440x2560", "quit"}));
}

// Focus and pause are separate states: losing focus alone does not pause, and each is restored by
// its own event.
TEST(SdlPlatformEvents, FocusedUntilTheFirstFocusLossAndPausedWhileMinimised) {
    PlatformEvents events;
    SdlPlatformEvents sink(events, [] { return Vec2i(720, 1280); });
    EXPECT_TRUE(sink.Focused()); // a window manager may never say so at the start
    EXPECT_FALSE(sink.Paused());
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(sink.Focused());
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(sink.Paused());
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(sink.Focused());
    EXPECT_FALSE(sink.Paused());
}

namespace {
// Counts Update calls, to show that frames of the loop really reach components in a scene.
struct Probe : Component {
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    int updates = 0;
    void Update() override { ++updates; }
};
} // namespace

TEST(Application, HeadlessRunsTheFrameLimitWithTheFixedFrameTimeAndNoRenderer) {
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    SceneLoader loader(registry, "content");
    SceneManager scenes(services, loader);
    ApplicationOptions options;
    options.headless = true;
    options.frameLimit = 30;
    // Gives each frame the same length whatever the real clock says, so 30 frames make exactly 30
    // * 0.02 = 0.6 s of game time.
    options.fixedFrameTime = 0.02f;
    Application app(options, &services);
    std::string error;
    ASSERT_TRUE(app.Initialize(error)) << error;
    // Headless leaves out only the renderer. The services checked below must still be there,
    // because scene code may look them up without a display.
    EXPECT_EQ(app.GetRenderer(), nullptr);
    EXPECT_EQ(services.Find<Renderer>(), nullptr);
    EXPECT_EQ(services.Find<Application>(), &app);
    EXPECT_NE(services.Find<PlatformEvents>(), nullptr);
    EXPECT_NE(services.Find<MaterialLibrary>(), nullptr);
    EXPECT_NE(services.Find<RenderWorld>(), nullptr);
    EXPECT_NE(services.Find<AnimatorSystem>(), nullptr);
    Probe& probe = scenes.CreateScene("Main").CreateObject("Probe").AddComponent<Probe>();
    FrameLoop loop(time, timers, scenes);
    bool quitSent = false;
    // Kept in a variable so that the subscription is still alive when Run sends the quit on
    // reaching the frame limit.
    Subscription quit = app.Events().OnQuit.Subscribe([&] { quitSent = true; });
    EXPECT_EQ(app.Run(loop), 0);
    EXPECT_EQ(app.FramesRun(), 30u);
    EXPECT_EQ(probe.updates, 30);
    EXPECT_NEAR(time.TimeSinceStart(), 0.6, 1e-6);
    EXPECT_TRUE(quitSent) << "reaching the frame limit is a quit like any other";
}

TEST(Application, HeadlessScreenshotFailsWithAMessageAndAnExitCode) {
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    SceneLoader loader(registry, "content");
    SceneManager scenes(services, loader);
    ApplicationOptions options;
    options.headless = true;
    options.frameLimit = 2;
    options.screenshotPath = "never.png";
    Application app(options, &services);
    std::string error;
    // Asking for a screenshot without a renderer is not a start-up error: Initialize succeeds, and
    // the failure shows only in the result of Run.
    ASSERT_TRUE(app.Initialize(error));
    FrameLoop loop(time, timers, scenes);
    ScopedLogCapture log;
    EXPECT_EQ(app.Run(loop), 1);
    // The message has to name the option that caused the failure, so the user knows what to
    // change.
    EXPECT_NE(app.ScreenshotError().find("--headless"), std::string::npos) << app.ScreenshotError();
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

TEST(Application, UnregistersItsServicesWhenGone) {
    Services services;
    {
        ApplicationOptions options;
        options.headless = true;
        Application app(options, &services);
    }
    EXPECT_EQ(services.Find<Application>(), nullptr);
    EXPECT_EQ(services.Find<RenderWorld>(), nullptr);
}
