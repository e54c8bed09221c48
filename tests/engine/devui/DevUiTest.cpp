// The overlay in a hidden window: F9 opens and closes it, while open it draws the shown
// panels through Dear ImGui into the GL ES 3 context; closed, every other event reaches the
// game. Skips where no GL context can be had.
#include "engine/devui/DevUi.h"
#include "engine/devui/DevPanelRegistry.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "support/HiddenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace Engine {
namespace {

struct Drawn final : IDevPanel {
    int draws = 0;
    int ticks = 0;
    std::string Name() const override { return "Probe"; }
    void Tick(float) override { ++ticks; }
    void Draw() override {
        ++draws;
        ImGui::TextUnformatted("probe");
        ImGui::Button("A button to be over", ImVec2(300.f, 200.f));
    }
};

struct EventCounter final : ISdlEventSink {
    int buttons = 0;
    int keys = 0;
    int f9 = 0;
    void HandleSdlEvent(const SDL_Event& e) override {
        buttons += e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            (e.key.keysym.sym == SDLK_F9 ? f9 : keys) += 1;
        }
    }
};

class DevUiWindow : public ::testing::Test {
protected:
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameLoop> loop;
    DevPanelRegistry panels;
    std::unique_ptr<DevUi> devUi;
    Drawn* probe = nullptr;
    EventCounter game;

    void SetUp() override {
        loader = std::make_unique<SceneLoader>(registry, HATCHLING_DEFAULT_CONTENT_DIR);
        scenes = std::make_unique<SceneManager>(services, *loader);
        std::string error;
        app = TestSupport::OpenHiddenWindow(services, {640, 480}, error);
        if (!app) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        loop = std::make_unique<FrameLoop>(time, timers, *scenes);
        devUi = std::make_unique<DevUi>(*app, panels);
        ASSERT_TRUE(devUi->Initialize(*loop));
        probe = static_cast<Drawn*>(&panels.Add(std::make_unique<Drawn>(), true));
        app->AddEventSink(game);
    }
    void TearDown() override {
        if (app) {
            app->RemoveEventSink(game);
        }
        devUi.reset();
    }
    void Key(SDL_Keycode key) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.windowID = SDL_GetWindowID(app->Window());
            SDL_PushEvent(&e);
        }
    }
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(app->Window());
        SDL_PushEvent(&e);
    }
};

TEST_F(DevUiWindow, F9OpensTheOverlayWhichDrawsItsPanelsAndF9ClosesIt) {
    app->Step(*loop);
    EXPECT_FALSE(panels.IsOpen());
    EXPECT_EQ(probe->draws, 0);
    EXPECT_GT(probe->ticks, 0); // the model runs while closed
    Key(SDLK_F9);
    app->Step(*loop);
    EXPECT_TRUE(panels.IsOpen());
    app->Step(*loop);
    EXPECT_GT(probe->draws, 0);
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    Key(SDLK_F9);
    app->Step(*loop);
    const int draws = probe->draws;
    app->Step(*loop);
    EXPECT_FALSE(panels.IsOpen());
    EXPECT_EQ(probe->draws, draws);
}

TEST_F(DevUiWindow, F9IsTheOverlaysAndEveryOtherEventReachesTheGameWhileItIsClosed) {
    Key(SDLK_F9);
    Key(SDLK_F9);
    Key(SDLK_a);
    Click(10, 10);
    app->Step(*loop);
    EXPECT_FALSE(panels.IsOpen()); // opened and closed again
    EXPECT_EQ(game.f9, 0);
    EXPECT_EQ(game.keys, 2); // the A key down and up
    EXPECT_EQ(game.buttons, 1);
}

} // namespace
} // namespace Engine
