// SafeArea anchoring (whole screen, notches, odd inputs), re-application on change, the missing
// rectangle error, and Touchable as a pointer target.
#include "game/utilities/SafeArea.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/utilities/Touchable.h"

#include <gtest/gtest.h>

using namespace Engine;
using Game::Utilities::SafeArea;

// Checks the conversion from a safe rectangle in pixels to anchors as fractions of the screen. For
// the notch case the lower edge is 120 / 1920 = 0.0625 and the upper (120 + 1740) / 1920 =
// 0.96875. Rectangles larger than the screen are limited to 0 and 1, and a screen of zero size
// gives full anchors instead of a division by zero.
TEST(SafeArea, AnchorsCoverExactlyTheSafeArea) {
    const struct {
        Vec4 safe;
        Vec2i screen;
        Vec2 min, max;
    } cases[] = {
        {{0.f, 0.f, 1080.f, 1920.f}, {1080, 1920}, {0.f, 0.f}, {1.f, 1.f}},            // whole screen
        {{0.f, 120.f, 1080.f, 1740.f}, {1080, 1920}, {0.f, 0.0625f}, {1.f, 0.96875f}}, // notch and home bar
        {{132.f, 0.f, 2136.f, 1080.f}, {2400, 1080}, {0.055f, 0.f}, {0.945f, 1.f}},    // landscape notch
        {{-50.f, -50.f, 5000.f, 5000.f}, {1080, 1920}, {0.f, 0.f}, {1.f, 1.f}}, // bigger than the screen
        {{10.f, 10.f, 100.f, 100.f}, {0, 0}, {0.f, 0.f}, {1.f, 1.f}},           // no screen yet
    };
    for (const auto& c : cases) {
        Vec2 min, max;
        SafeArea::AnchorsFor(c.safe, c.screen, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(max.y, c.max.y, 1e-5f);
    }
}

// A scene with a UI system but no canvas; each test builds the objects it needs. The system is
// registered before the scene is created on the services.
struct SafeAreaScene : ::testing::Test {
    Services services;
    UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    std::unique_ptr<Scene> scene;
    SafeAreaScene() {
        services.Register(ui);
        scene = std::make_unique<Scene>(services, "s");
    }
    ~SafeAreaScene() override { scene.reset(); }
};

TEST_F(SafeAreaScene, AppliesBeforeTheFirstFrameAndFollowsChanges) {
    ui.SetScreen({1000, 2000}, Vec4(0.f, 100.f, 1000.f, 1800.f));
    GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<UiCanvas>().SetReferenceResolution({1000.f, 2000.f});
    GameObject& panel = scene->CreateObject("Panel", &canvas.GetTransform());
    UiRect& rect = panel.AddComponent<UiRect>();
    // With no size of its own the panel is exactly the area between its anchors, so its screen
    // rectangle can be compared with the safe area directly.
    rect.SetSizeDelta(Vec2(0.f));
    SafeArea& safeArea = panel.AddComponent<SafeArea>();
    scene->Update();
    ui.Layout();
    // 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.f, 0.05f));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1.f, 0.95f));
    EXPECT_EQ(rect.ScreenRect(), Vec4(0.f, 100.f, 1000.f, 1800.f));
    EXPECT_EQ(safeArea.SafeAreaRect(), Vec4(0.f, 100.f, 1000.f, 1800.f));

    // Without a second argument the whole screen counts as safe. The component has to notice the
    // change in its next update; the anchors are read without a new layout.
    ui.SetScreen({2000, 1000}); // rotated, no notch reported any more
    scene->Update();
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.f));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1.f));
}

TEST_F(SafeAreaScene, WithoutARectangleItLogsAndRemovesItsObject) {
    GameObject& stray = scene->CreateObject("Stray");
    stray.AddComponent<SafeArea>();
    // Has to exist before the update that writes the error.
    ScopedLogCapture log;
    scene->Update();
    // The update only marks the object; it leaves the scene here.
    scene->ProcessDestroyed();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Stray"));
    EXPECT_EQ(scene->FindObject("Stray"), nullptr);
}

TEST_F(SafeAreaScene, TouchableTakesPointersWithoutDrawing) {
    ui.SetScreen({1080, 1920});
    GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    GameObject& area = scene->CreateObject("TapArea", &canvas.GetTransform());
    area.AddComponent<UiRect>().Stretch();
    // There is no image or text on the object, so a hit can come from this component alone, and
    // the draw list must stay empty.
    area.AddComponent<Touchable>();
    ui.Layout();
    EXPECT_EQ(ui.Raycast({500.f, 500.f}), &area);
    UiDrawList list;
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.vertices.empty());
}
