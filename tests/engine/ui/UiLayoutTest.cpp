// Canvas scaling, anchored placement, transform scales and the scene-file form of a screen.
#include "support/UiTestScreen.h"

#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Screen;

namespace {
void ExpectRect(const Vec4& actual, const Vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i;
    }
}
} // namespace

TEST(UiCanvas, ScalesFromTheReferenceResolutionByWidthHeightOrBoth) {
    const Vec2 reference(1080.f, 1920.f);
    const struct {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080.f, 1920.f}, 0.f, 1.f},     {{540.f, 960.f}, 0.f, 0.5f},
        {{540.f, 960.f}, 1.f, 0.5f},      {{1080.f, 2400.f}, 0.f, 1.f},
        {{1080.f, 2400.f}, 1.f, 1.25f},   {{1080.f, 2400.f}, 0.5f, std::sqrt(1.25f)},
        {{1920.f, 1080.f}, 1.f, 0.5625f}, {{0.f, 0.f}, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UiCanvas::ScaleFactor(c.screen, reference, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(UiRect, PlacesByAnchorsPivotOffsetAndSize) {
    const Vec4 parent(100.f, 200.f, 1000.f, 500.f);
    const struct {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec4 expected;
    } cases[] = {
        // centred point anchor, centred pivot
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}, {500.f, 400.f, 200.f, 100.f}},
        // top-left corner, pivot top-left, pushed in by 10, 20
        {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {10.f, 20.f}, {50.f, 50.f}, {110.f, 220.f, 50.f, 50.f}},
        // bottom-right corner with pivot bottom-right
        {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {50.f, 40.f}, {1050.f, 660.f, 50.f, 40.f}},
        // stretched with a 20-unit margin on every side
        {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-40.f, -40.f}, {120.f, 220.f, 960.f, 460.f}},
        // stretched across the top, 80 high, hanging from the top edge
        {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 80.f}, {100.f, 200.f, 1000.f, 80.f}},
    };
    for (const auto& c : cases) {
        Screen screen;
        GameObject& o = screen.scene->CreateObject("o");
        UiRect& rect = o.AddComponent<UiRect>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        ExpectRect(rect.Place(parent), c.expected, "placed");
    }
}

TEST(UiRect, ScreenRectsFollowCanvasScaleAndTransformScaleAroundThePivot) {
    Screen screen({540, 960}); // canvas scale 0.5
    GameObject& canvas = screen.Canvas();
    GameObject& panel = screen.Element(canvas, "panel", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject& child = screen.Element(panel, "child", {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f});
    child.GetComponent<UiRect>()->SetPivot({0.f, 0.f});
    screen.ui.Layout();
    ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {170.f, 380.f, 200.f, 200.f}, "panel");
    ExpectRect(child.GetComponent<UiRect>()->ScreenRect(), {170.f, 380.f, 50.f, 50.f}, "child");

    panel.GetTransform().SetLocalScale({2.f, 2.f, 1.f}); // grows around its centre, child with it
    screen.ui.Layout();
    ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {70.f, 280.f, 400.f, 400.f}, "scaled panel");
    ExpectRect(child.GetComponent<UiRect>()->ScreenRect(), {70.f, 280.f, 100.f, 100.f}, "scaled child");
    EXPECT_TRUE(child.GetComponent<UiRect>()->ContainsScreenPoint({160.f, 370.f}));
    EXPECT_FALSE(child.GetComponent<UiRect>()->ContainsScreenPoint({171.f, 381.f + 100.f}));
}

TEST(UiComponents, ScreensAreAuthoredInSceneFilesWithNamedErrors) {
    Screen screen;
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    const Json good = Json::parse(R"({"objects": [{"name": "Canvas", "components": [
        {"$type": "UiCanvas", "matchWidthOrHeight": 1},
        {"$type": "UiRect"}],
      "children": [{"name": "Play", "components": [
        {"$type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -100], "sizeDelta": [600, 180]},
        {"$type": "UiImage", "shape": "Rounded", "cornerRadius": 40, "color": [0.2, 0.8, 0.3, 1]},
        {"$type": "UiButton", "pressedScale": 0.9}],
        "children": [{"name": "Label", "components": [
          {"$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"$type": "UiText", "text": "PLAY", "fontSize": 80, "outlineWidth": 6}]}]}]}]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneJson(*screen.scene, good, "menu.json", errors)) << errors.front();
    screen.ui.Layout();
    GameObject* play = screen.scene->FindObject("Play");
    ASSERT_NE(play, nullptr);
    ExpectRect(play->GetComponent<UiRect>()->ScreenRect(), {240.f, 1640.f, 600.f, 180.f}, "play button");
    EXPECT_EQ(screen.ui.Raycast({540.f, 1700.f}), play) << "the label lets the press through";

    const Json bad = Json::parse(R"({"objects": [{"name": "C", "components": [
        {"$type": "UiImage", "shape": "Star", "fillAmount": 2}]}]})");
    errors.clear();
    EXPECT_FALSE(loader.LoadSceneJson(*screen.scene, bad, "bad.json", errors));
    const auto mentions = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != e.npos; });
    };
    EXPECT_TRUE(mentions("bad.json")) << errors.front();
    EXPECT_TRUE(mentions("shape")) << "unknown shape name names the field";
    EXPECT_TRUE(mentions("fillAmount")) << "out-of-range fill names the field";
}

// The layout runs again only when something it reads changed: each kind of change must still
// reach the rectangles at the next layout.
TEST(UiLayout, EveryKindOfChangeReachesTheNextLayout) {
    const struct {
        const char* what;
        void (*change)(GameObject& panel, GameObject& button);
        Vec4 expected; // the button's screen rectangle after the change
    } cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, {440.f, 910.f, 200.f, 100.f}},
        {"anchored position",
         [](GameObject&, GameObject& b) {
             b.GetComponent<UiRect>()->SetAnchoredPosition({100.f, 0.f});
         },
         {540.f, 910.f, 200.f, 100.f}},
        {"size",
         [](GameObject&, GameObject& b) {
             b.GetComponent<UiRect>()->SetSizeDelta({400.f, 100.f});
         },
         {340.f, 910.f, 400.f, 100.f}},
        {"parent's scale",
         [](GameObject& p, GameObject&) { p.GetTransform().SetLocalScale(Vec3(0.5f)); },
         {490.f, 935.f, 100.f, 50.f}},
        {"pressed look",
         [](GameObject&, GameObject& b) { b.GetComponent<UiRect>()->SetStateScale(2.f); },
         {340.f, 860.f, 400.f, 200.f}},
        {"hidden", [](GameObject& p, GameObject&) { p.SetActive(false); }, {440.f, 910.f, 200.f, 100.f}},
        {"moved to another parent",
         [](GameObject& p, GameObject& b) {
             GameObject& corner = p.GetScene().CreateObject("corner", p.GetTransform().Parent());
             UiRect& rect = corner.AddComponent<UiRect>();
             rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
             rect.SetSizeDelta({0.f, 0.f});
             b.GetTransform().SetParent(&corner.GetTransform(), false);
         },
         {-100.f, -50.f, 200.f, 100.f}},
    };
    for (const auto& c : cases) {
        Screen s;
        GameObject& canvas = s.Canvas();
        GameObject& panel = s.Element(canvas, "panel", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f});
        GameObject& button = s.Image(panel, "button", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}).Object();
        s.ui.Layout();
        ExpectRect(button.GetComponent<UiRect>()->ScreenRect(), {440.f, 910.f, 200.f, 100.f}, "before");
        s.ui.Layout(); // nothing changed in between
        c.change(panel, button);
        s.ui.Layout();
        ExpectRect(button.GetComponent<UiRect>()->ScreenRect(), c.expected, c.what);
        // The hit test reads the same layout: the button is hit at its new centre unless hidden.
        const Vec2 centre{c.expected.x + c.expected.z * 0.5f, c.expected.y + c.expected.w * 0.5f};
        EXPECT_EQ(s.ui.Raycast(centre), std::string(c.what) == "hidden" ? nullptr : &button) << c.what;
    }
}
