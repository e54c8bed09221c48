// The application shell without a display: platform event translation from SDL events, the
// headless loop, and the viewer's command line.
#include "engine/platform/Application.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatformEvents.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/SceneViewer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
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
    SubscriptionBag bag;
    bag.Add(events.OnPause.Subscribe([&](bool p) { log.push_back(p ? "pause" : "resume"); }));
    bag.Add(events.OnFocus.Subscribe([&](bool f) { log.push_back(f ? "focus" : "blur"); }));
    bag.Add(events.OnQuit.Subscribe([&] { log.push_back("quit"); }));
    bag.Add(events.OnResize.Subscribe([&](Vec2i s) { log.push_back(Format("size {0}x{1}", s.x, s.y)); }));
    Vec2i drawable{1440, 2560};
    SdlPlatformEvents sink(events, [&] { return drawable; });

    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    sink.HandleSdlEvent(AppEvent(SDL_APP_WILLENTERBACKGROUND)); // already paused
    sink.HandleSdlEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)); // already resumed
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 720, 1280)); // same change
    sink.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    sink.HandleSdlEvent(AppEvent(SDL_QUIT));
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "size 1440x2560", "quit"}));
}

namespace {
struct Probe : Component {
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
    options.fixedFrameTime = 0.02f;
    Application app(options, &services);
    std::string error;
    ASSERT_TRUE(app.Initialize(error)) << error;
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
    ASSERT_TRUE(app.Initialize(error));
    FrameLoop loop(time, timers, scenes);
    ScopedLogCapture log;
    EXPECT_EQ(app.Run(loop), 1);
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

TEST(SceneViewerArgs, ReadsEveryFlagAndRejectsBadValuesByName) {
    SceneViewerOptions options;
    std::string error;
    ASSERT_TRUE(ParseSceneViewerArgs({"--scene", "a.json", "--frames", "12", "--screenshot", "out.png",
                                      "--size", "360x640", "--content", "c", "--headless", "--stats"},
                                     options, error))
        << error;
    EXPECT_EQ(options.sceneFile, "a.json");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.size, Vec2i(360, 640));
    EXPECT_EQ(options.contentRoot, "c");
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.stats);

    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--frames", "10"}, "--scene FILE is required"},
        {{"--scene", "a.json", "--frames", "ten"}, "--frames: 'ten'"},
        {{"--scene", "a.json", "--frames", "0"}, "--frames"},
        {{"--scene", "a.json", "--size", "720"}, "--size: '720'"},
        {{"--scene", "a.json", "--size", "10x99999"}, "--size"},
        {{"--scene"}, "--scene: needs a value"},
        {{"--scene", "a.json", "--fast"}, "--fast: unknown flag"},
    };
    for (const Case& c : cases) {
        SceneViewerOptions o;
        std::string e;
        EXPECT_FALSE(ParseSceneViewerArgs(c.args, o, e));
        EXPECT_NE(e.find(c.fragment), std::string::npos) << e;
    }
}

TEST(SceneViewer, MissingOrBrokenFilesFailWithTheirName) {
    ComponentRegistry registry;
    const auto dir = std::filesystem::temp_directory_path() / "hatchling_viewer_test" / "content" / "scenes";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bad.json") << R"({"objects": [{"name": "A", "components": [{"$type": "Nope"}]}]})";
    EXPECT_EQ(FindContentRoot(dir / "bad.json"), dir.parent_path());
    for (const auto& file : {dir / "missing.json", dir / "bad.json"}) {
        SceneViewerOptions options;
        options.sceneFile = file;
        options.headless = true;
        options.frames = 1;
        ScopedLogCapture log;
        EXPECT_EQ(RunSceneViewer(options, registry), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.filename().string())) << file;
    }
    std::filesystem::remove_all(dir.parent_path().parent_path());
}
