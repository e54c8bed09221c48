// A pair of shipped gates as the runner's camera sees them where the player decides: the good
// gate's sign is green, the skull gate's red, and each carries its bright figure. Skipped with a
// message where no GL context can be made.
#include "engine/camera/CameraPose.h"
#include "engine/platform/Application.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/configs/ConfigLoader.h"
#include "game/consumables/ConsumableItem.h"
#include "game/installers/GameComponents.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Engine;

namespace {

// Figure fills one of these per sign. A pixel can count as both coloured and bright, but never as
// green and red at once. The tests compare the tallies as shares of pixels, so their limits don't
// depend on how large the sign projects.
struct Counts {
    int pixels = 0, green = 0, red = 0, bright = 0;
};

// A test calls Gate, then Render, then Figure, because Figure needs both the camera and the image
// that Render leaves behind. Members are destroyed in reverse order, so the loop goes before the
// time, timers and scenes it is built from, and the app goes before the services.
struct GatePicture : ::testing::Test {
    static constexpr Vec2i kSize{270, 480};
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameLoop> loop;
    // Owned by the scene manager. It stays null if SetUp fails or skips earlier, and gtest then
    // doesn't run the test body.
    Scene* scene = nullptr;
    Game::Configs::RootConfig config;
    Image image;

    void SetUp() override {
        Game::Installers::RegisterGameComponents(registry);
        loader = std::make_unique<SceneLoader>(registry, HATCHLING_DEFAULT_CONTENT_DIR);
        scenes = std::make_unique<SceneManager>(services, *loader);
        Game::Configs::ConfigLoader configs(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "configs");
        // The config has to be loaded here because Gate hands its Consumables part to the items
        // that write the sign text.
        ASSERT_TRUE(configs.LoadRoot("V00", config, Game::EVersion::V00));
        std::string error;
        app = TestSupport::OpenHiddenWindow(services, kSize, error);
        // GTEST_SKIP returns from SetUp, so the loop and scene below are created only when there
        // is an app to draw them.
        if (!app) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        loop = std::make_unique<FrameLoop>(time, timers, *scenes);
        scene = &scenes->CreateScene("Gates");
        auto& env = scene->CreateObject("Env").AddComponent<RenderEnvironment>();
        // The gates stand 31 units from the camera along z (-11 to 20), and fog over that distance
        // could shift the colours that Figure measures.
        env.Fog = false;
        GameObject& sun = scene->CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({50, -30, 0});
        sun.AddComponent<DirectionalLight>();
    }

    GameObject& Gate(const char* path, Vec3 at, bool withTables = true) {
        std::vector<std::string> errors;
        GameObject* gate = loader->Instantiate(*scene, path, nullptr, errors);
        // A fatal ASSERT can't be used in a function that returns a value. The message falls back
        // to the path because errors[0] exists only when the loader reported something.
        EXPECT_TRUE(gate && errors.empty()) << (errors.empty() ? path : errors[0]);
        gate->GetTransform().SetPosition(at);
        // What a level's scope gives the item: the tables its sign is written from.
        if (withTables) {
            for (auto* item : gate->GetComponentsInChildren<Game::Consumables::ConsumableItem>(true)) {
                item->Construct(nullptr, config.Consumables);
            }
        }
        return *gate;
    }

    // Runs two whole frames, then draws once more and keeps the pixels in image. In numbers, the
    // camera at z -11 puts the hero at z -2, which is 22 short of the gates at z 20.
    void Render() {
        // The running camera 9 behind and 6 above a hero about 22 short of the gates.
        app->GetRenderer()->SetViewOverride(Vec3(0.f, 6.f, -11.f), LookRotation(Vec3(0.f, -4.5f, 15.f)),
                                            55.f);
        for (int i = 0; i < 2; ++i) {
            app->Step(*loop);
        }
        // Drawn again directly before the read, so no application step comes between the picture
        // and its pixels.
        app->GetRenderer()->Render(app->DrawableSize(), 0.f);
        image = app->GetRenderer()->ReadPixels(app->DrawableSize());
    }

    // The pixels of the sign's figure: its left part, away from the icon.
    Counts Figure(const GameObject& gate, float signHeight) {
        // signHeight is measured up from the gate's origin. For the good gate at x -3 with height
        // 4.15, the box runs from x -4.5 to -2.4 and from y 4.75 down to 3.55.
        const Vec3 at = gate.GetTransform().Position();
        const auto a =
            app->GetRenderer()->WorldToScreen(at + Vec3(-1.5f, signHeight + 0.6f, 0.f), app->DrawableSize());
        const auto b =
            app->GetRenderer()->WorldToScreen(at + Vec3(0.6f, signHeight - 0.6f, 0.f), app->DrawableSize());
        // If a corner can't be projected, the expectation fails and the empty counts then also
        // fail the caller's size check.
        EXPECT_TRUE(a && b);
        Counts c;
        if (!a || !b) {
            return c;
        }
        // Sorting the corners makes the loops independent of which way the screen axes run, and
        // clamping keeps every index inside the image. A box wholly off screen shrinks to a strip
        // along the edge, which is one reason callers demand more than 100 pixels.
        const int x0 = std::clamp(int(std::min(a->x, b->x)), 0, image.width - 1);
        const int x1 = std::clamp(int(std::max(a->x, b->x)), 0, image.width - 1);
        const int y0 = std::clamp(int(std::min(a->y, b->y)), 0, image.height - 1);
        const int y1 = std::clamp(int(std::max(a->y, b->y)), 0, image.height - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Four bytes per pixel, row by row: at width 270, x 10 and y 2 give (540 + 10) * 4
                // = 2200.
                const uint8_t* p = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
                const int r = p[0], g = p[1], bl = p[2];
                ++c.pixels;
                c.green += g > r + 40 && g > bl + 20;
                // The margin over green is wide so that orange is not taken for red: (220, 160,
                // 40) fails because 220 is not above 230.
                c.red += r > g + 70 && r > bl + 50;
                // The weakest channel must pass 185, so only pale, near-white pixels count, and a
                // pure green of (0, 255, 0) does not.
                c.bright += std::min({r, g, bl}) > 185;
            }
        }
        return c;
    }
};

TEST_F(GatePicture, AGoodAndABadGateReadApartByColourAndCarryTheirFigures) {
    GameObject& good = Gate("prefabs/track/SelectionGateBig.json", {-3.f, 0.f, 20.f});
    GameObject& bad = Gate("prefabs/track/SelectionGateSkull.json", {3.f, 0.f, 20.f});
    Render();
    const Counts g = Figure(good, 4.15f);
    const Counts b = Figure(bad, 4.55f);
    // The limits below use integer division. With 400 pixels the good sign needs more than 100
    // green, fewer than 20 red and more than 16 bright.
    ASSERT_GT(g.pixels, 100) << "the sign is big enough to read from here";
    ASSERT_GT(b.pixels, 100);
    EXPECT_GT(g.green, g.pixels / 4) << "good reads green";
    EXPECT_LT(g.red, g.pixels / 20);
    EXPECT_GT(b.red, b.pixels / 4) << "bad reads red";
    EXPECT_LT(b.green, b.pixels / 20);
    EXPECT_GT(g.bright, g.pixels / 25) << "the figure is on the good sign";
    EXPECT_GT(b.bright, b.pixels / 25) << "the figure is on the bad sign";
    // The pixels only show that something bright is there; the label text pins down which number
    // it is.
    EXPECT_EQ(good.GetComponentInChildren<TextLabel>()->Text, "+30");
    EXPECT_EQ(bad.GetComponentInChildren<TextLabel>()->Text, "-15");
}

TEST_F(GatePicture, ASignWithoutItsFigureLooksEmpty) {
    // The measure above sees the figure, not the sign's own colours: without the tables the
    // same sign shows no bright pixels where the number would be.
    GameObject& blank = Gate("prefabs/track/SelectionGateBig.json", {-3.f, 0.f, 20.f}, false);
    Render();
    const Counts c = Figure(blank, 4.15f);
    ASSERT_GT(c.pixels, 100);
    // One percent here against the four percent demanded above leaves a clear gap. The size check
    // also keeps this limit at 1 or more, so a sign with no bright pixels passes.
    EXPECT_LT(c.bright, c.pixels / 100);
}

} // namespace
