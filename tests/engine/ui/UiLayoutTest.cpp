// Canvas scaling, anchored placement, transform scales and the scene-file form of a screen.
#include "support/UiTestScreen.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using UiTest::Screen;

namespace {
// Vec4 holds left, top, width and height here. The 1e-3 tolerance absorbs the rounding of scales
// and pivots; the loop reports each component on its own, so a failure shows whether place or size
// went wrong.
void ExpectRect(const Vec4& actual, const Vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i;
    }
}
} // namespace

// With match 0 the scale is the ratio of widths, with 1 that of heights: 1080x2400 against 1920
// gives 2400/1920 = 1.25. In between, the blend is geometric: at 0.5 the ratios 1 and 1.25 give
// sqrt(1.25), about 1.118, where a plain average would give 1.125. An empty screen gives 1, so
// nothing downstream is scaled to zero.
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

// The size is the anchors' span of the parent plus the size delta, and the pivot says which point
// of the rectangle sits on the anchor. For the margin case the width is 1000 - 40 = 960, centred
// on 600, so the left edge is 600 - 480 = 120. Vertical values grow downwards: anchor 1 is the
// bottom edge, at 200 + 500 = 700.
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
        // Place takes the parent rectangle as an argument, so this checks the anchor arithmetic
        // alone, with no canvas, scale or layout pass involved.
        ExpectRect(rect.Place(parent), c.expected, "placed");
    }
}

TEST(UiRect, ScreenRectsFollowCanvasScaleAndTransformScaleAroundThePivot) {
    Screen screen({540, 960}); // canvas scale 0.5
    GameObject& canvas = screen.Canvas();
    // 400 units at scale 0.5 are 200 pixels, centred on (270, 480), which puts the left top corner
    // at (170, 380).
    GameObject& panel = screen.Element(canvas, "panel", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject& child = screen.Element(panel, "child", {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f});
    // With its pivot at the top left, the child starts exactly at the panel's corner, so any error
    // in how the panel's scale reaches it shows as a shift.
    child.GetComponent<UiRect>()->SetPivot({0.f, 0.f});
    screen.ui.Layout();
    ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {170.f, 380.f, 200.f, 200.f}, "panel");
    ExpectRect(child.GetComponent<UiRect>()->ScreenRect(), {170.f, 380.f, 50.f, 50.f}, "child");

    panel.GetTransform().SetLocalScale({2.f, 2.f, 1.f}); // grows around its centre, child with it
    // The stored screen rectangles are refreshed by a layout, so the new transform scale has to go
    // through one before they are read.
    screen.ui.Layout();
    ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {70.f, 280.f, 400.f, 400.f}, "scaled panel");
    ExpectRect(child.GetComponent<UiRect>()->ScreenRect(), {70.f, 280.f, 100.f, 100.f}, "scaled child");
    // The scaled child spans 70 to 170 across and 280 to 380 down. The first point lies inside it
    // but outside the old rectangle, which began at (170, 380), so it also proves that the test
    // uses the new one. The second is beyond both the right and the bottom edge.
    EXPECT_TRUE(child.GetComponent<UiRect>()->ContainsScreenPoint({160.f, 370.f}));
    EXPECT_FALSE(child.GetComponent<UiRect>()->ContainsScreenPoint({171.f, 381.f + 100.f}));
}

TEST(UiComponents, ScreensAreAuthoredInSceneFilesWithNamedErrors) {
    Screen screen;
    ComponentRegistry registry;
    // The loader finds component types through the registry, so they must be registered before a
    // scene is loaded.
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
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // touched on the empty list of a successful load.
    ASSERT_TRUE(loader.LoadSceneJson(*screen.scene, good, "menu.json", errors)) << errors.front();
    screen.ui.Layout();
    GameObject* play = screen.scene->FindObject("Play");
    ASSERT_NE(play, nullptr);
    // The anchor is the bottom centre, (540, 1920). The offset lifts it to 1820, and the pivot at
    // the button's bottom centre gives 540 - 300 = 240 and 1820 - 180 = 1640.
    ExpectRect(play->GetComponent<UiRect>()->ScreenRect(), {240.f, 1640.f, 600.f, 180.f}, "play button");
    // The label is stretched over the whole button and lies above it, so this point is inside
    // both. The button is found only because the text does not take the pointer itself.
    EXPECT_EQ(screen.ui.Raycast({540.f, 1700.f}), play) << "the label lets the press through";

    // Two fields of one component are wrong on purpose: both must be reported, so loading may not
    // stop at the first error.
    const Json bad = Json::parse(R"({"objects": [{"name": "C", "components": [
        {"$type": "UiImage", "shape": "Star", "fillAmount": 2}]}]})");
    // Messages left from the first load must not be able to satisfy the checks below.
    errors.clear();
    EXPECT_FALSE(loader.LoadSceneJson(*screen.scene, bad, "bad.json", errors));
    // Looks for the text anywhere in any message, so the order and exact wording of the errors
    // stay free to change.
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
    // The button starts as 200x100 centred on (540, 960), which gives (440, 910). Each change is a
    // function without captures and works only on the objects passed to it, since every case
    // builds its own scene.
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
             // The new object becomes a sibling of the panel. With both anchors at 0 and no size,
             // its rectangle is a single point at the canvas's top left, so the button's centred
             // anchor lands on (0, 0) and half its size gives (-100, -50).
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
        // The panel is as large as the canvas, so the button's place is easy to derive and the
        // parent's scale works around the screen's centre.
        GameObject& panel = s.Element(canvas, "panel", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f});
        GameObject& button = s.Image(panel, "button", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}).Object();
        s.ui.Layout();
        ExpectRect(button.GetComponent<UiRect>()->ScreenRect(), {440.f, 910.f, 200.f, 100.f}, "before");
        // This second call leaves the layout in its idle state, so the change that follows has to
        // wake it rather than merely be caught by a first pass.
        s.ui.Layout(); // nothing changed in between
        c.change(panel, button);
        s.ui.Layout();
        ExpectRect(button.GetComponent<UiRect>()->ScreenRect(), c.expected, c.what);
        // The hit test reads the same layout: the button is hit at its new centre unless hidden.
        const Vec2 centre{c.expected.x + c.expected.z * 0.5f, c.expected.y + c.expected.w * 0.5f};
        // The label is wrapped in a std::string to compare its characters rather than pointers.
        // The expectation hangs on the text "hidden", so renaming that case changes what is
        // expected here. A hidden button keeps its old rectangle, which is why only the hit test
        // can tell that it is gone.
        EXPECT_EQ(s.ui.Raycast(centre), std::string(c.what) == "hidden" ? nullptr : &button) << c.what;
    }
}

namespace {
// What a layout gives everyone who reads it: every element's screen rectangle, what a pointer
// hits on a grid over the screen, and the drawn vertices (places and colours, group alphas in).
struct LaidOut {
    // There is one entry per scene object, in the scene's order. Hits are raw pointers compared by
    // identity, so two results can be compared only if they were read from the same scene. Corners
    // and colours run in parallel, one of each per drawn vertex.
    std::vector<Vec4> rects;
    std::vector<GameObject*> hits;
    std::vector<Vec2> corners;
    std::vector<uint32_t> colours;
};

LaidOut Read(Screen& s) {
    LaidOut out;
    for (const auto& object : s.scene->Objects()) {
        const UiRect* rect = object->GetComponent<UiRect>();
        // Objects without a rectangle and inactive ones get a marker instead of being left out,
        // which keeps the index equal to the object's index. A hidden element's last rectangle is
        // not part of what is compared.
        out.rects.push_back(rect && object->ActiveInHierarchy() ? rect->ScreenRect() : Vec4(-1.f));
    }
    const Vec2 screen(s.ui.ScreenSize());
    // Starting at 5 and stepping by 40 gives 27 by 48 points on a 1080x1920 screen, dense enough
    // to notice an element of 120 units that is misplaced or missing.
    for (float y = 5.f; y < screen.y; y += 40.f) {
        for (float x = 5.f; x < screen.x; x += 40.f) {
            out.hits.push_back(s.ui.Raycast({x, y}));
        }
    }
    UiDrawList list;
    s.ui.BuildDrawList(list);
    for (const UiVertex& v : list.vertices) {
        out.corners.push_back(v.position);
        out.colours.push_back(v.color);
    }
    return out;
}
} // namespace

// The layout sleeps while the change stamp stands, and only changes to what it laid out move
// the stamp. After every kind of change the sleeping layout must give what a layout from
// scratch gives; and the world's churn (objects nobody lays out) must not wake it.
TEST(UiLayout, AfterEachChangeTheKeptLayoutEqualsOneFromScratch) {
    // References into the scene of one case, filled by position at the bottom of the setup, so the
    // order of the members must match the initialiser there.
    struct Parts {
        GameObject& canvas;
        GameObject& panel;
        UiGroup& group;
        GameObject& button;
        UiText& label;
        GameObject& hidden;
        GameObject& badge;
        GameObject& world;
    };
    const struct {
        const char* what;
        void (*change)(Screen& s, Parts& p);
    } cases[] = {
        {"a label's text", [](Screen&, Parts& p) { p.label.SetText("A MUCH LONGER LABEL"); }},
        {"an element hidden", [](Screen&, Parts& p) { p.button.SetActive(false); }},
        {"a hidden element shown", [](Screen&, Parts& p) { p.hidden.SetActive(true); }},
        {"a panel hidden", [](Screen&, Parts& p) { p.panel.SetActive(false); }},
        {"anchors",
         [](Screen&, Parts& p) {
             // The two anchors differ, so the button now stretches with the panel as well as
             // moving.
             p.button.GetComponent<UiRect>()->SetAnchors({0.f, 0.f}, {0.5f, 0.2f});
         }},
        {"the screen's size",
         [](Screen& s, Parts&) {
             s.ui.SetScreen({720, 1280});
         }},
        {"a new child",
         [](Screen& s, Parts& p) {
             s.Image(p.panel, "new", {0.2f, 0.8f}, {0.f, 0.f}, {300.f, 300.f});
         }},
        {"a new child of the canvas",
         [](Screen& s, Parts& p) {
             s.Image(p.canvas, "corner", {0.f, 0.f}, {150.f, 150.f}, {300.f, 300.f});
         }},
        {"a new child under a hidden element, then shown",
         [](Screen& s, Parts& p) {
             // The child arrives while its parent is inactive and the parent is shown before any
             // layout runs, so a single pass has to pick up both.
             s.Image(p.hidden, "inner", {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f});
             p.hidden.SetActive(true);
         }},
        {"an element moved to another parent",
         [](Screen&, Parts& p) { p.button.GetTransform().SetParent(&p.canvas.GetTransform(), false); }},
        {"an element destroyed",
         [](Screen& s, Parts& p) {
             // Destroy leaves the removal to ProcessDestroyed, so both are needed before the next
             // layout. The button's reference in the parts must not be used after this.
             s.scene->Destroy(p.button);
             s.scene->ProcessDestroyed();
         }},
        {"a group that lets pointers through", [](Screen&, Parts& p) { p.group.SetBlocksRaycasts(false); }},
        {"a group's alpha", [](Screen&, Parts& p) { p.group.SetAlpha(0.4f); }},
        {"a group switched off", [](Screen&, Parts& p) { p.group.SetEnabled(false); }},
        {"a new group", [](Screen&, Parts& p) { p.button.AddComponent<UiGroup>().SetAlpha(0.5f); }},
        {"an element's position and pivot",
         [](Screen&, Parts& p) {
             UiRect& rect = *p.button.GetComponent<UiRect>();
             rect.SetAnchoredPosition({-120.f, 300.f});
             rect.SetPivot({0.f, 1.f});
         }},
        {"two elements apart moved",
         [](Screen&, Parts& p) {
             // The badge hangs from the canvas and the button from the panel, so the changes sit
             // in separate branches. Updating only the last or the first changed branch would fail
             // here.
             p.badge.GetComponent<UiRect>()->SetAnchoredPosition({-300.f, 400.f});
             p.button.GetTransform().SetLocalScale(Vec3(0.7f));
         }},
        {"a pressed look", [](Screen&, Parts& p) { p.button.GetComponent<UiRect>()->SetStateScale(1.3f); }},
        {"a panel and the button in it both moved, child first",
         [](Screen&, Parts& p) {
             // The changed elements are nested: the button lies in the panel and the label in the
             // button. The button is changed before the panel, so placing elements in the order of
             // the changes would measure it against the panel's old rectangle.
             p.button.GetComponent<UiRect>()->SetSizeDelta({500.f, 200.f});
             p.panel.GetComponent<UiRect>()->SetAnchoredPosition({60.f, -40.f});
             p.label.Object().GetTransform().SetLocalScale(Vec3(1.5f, 0.5f, 1.f));
         }},
        {"a graphic switched off",
         [](Screen&, Parts& p) { p.button.GetComponent<UiImage>()->SetEnabled(false); }},
        {"a graphic that stops taking pointers",
         [](Screen&, Parts& p) { p.button.GetComponent<UiImage>()->SetRaycastTarget(false); }},
        {"the panel's scale", [](Screen&, Parts& p) { p.panel.GetTransform().SetLocalScale(Vec3(0.5f)); }},
        {"the canvas's reference resolution",
         [](Screen&, Parts& p) {
             // Halving the reference doubles the canvas scale from 1 to 2, which affects every
             // element although none of them was touched.
             p.canvas.GetComponent<UiCanvas>()->SetReferenceResolution({540.f, 960.f});
         }},
    };
    for (const auto& c : cases) {
        Screen s;
        GameObject& canvas = s.Canvas();
        GameObject& panel = s.Element(canvas, "panel", {0.5f, 0.5f}, {0.f, 100.f}, {900.f, 1200.f});
        UiGroup& group = panel.AddComponent<UiGroup>();
        GameObject& button = s.Image(panel, "button", {0.5f, 0.3f}, {0.f, 0.f}, {400.f, 160.f}).Object();
        GameObject& labelObject = s.Element(button, "label", {0.5f, 0.5f}, {0.f, 0.f}, {380.f, 140.f});
        UiText& label = labelObject.AddComponent<UiText>();
        label.SetText("PLAY");
        GameObject& hidden = s.Image(panel, "hidden", {0.5f, 0.8f}, {0.f, 0.f}, {200.f, 200.f}).Object();
        // Hidden before the first layout, so the case that shows it starts from an element no
        // layout has placed yet.
        hidden.SetActive(false);
        // A plain object outside the canvas with no rectangle: whatever happens beneath it is no
        // business of the layout.
        GameObject& world = s.scene->CreateObject("world");
        GameObject& badge = s.Image(canvas, "badge", {1.f, 0.f}, {-100.f, 100.f}, {120.f, 120.f}).Object();
        Parts parts{canvas, panel, group, button, label, hidden, badge, world};
        s.ui.Layout();

        // The stamp is shared by the whole program, so it is taken after the setup and the first
        // layout, and only the churn may come between it and the comparison.
        const uint64_t asleep = ChangeStamp::Current();
        // The world's churn: objects no layout reads come, change and go.
        GameObject& effect = s.scene->CreateObject("effect", &world.GetTransform());
        // A group is an interface component, yet switching it off must not move the stamp while it
        // hangs outside every canvas.
        effect.AddComponent<UiGroup>().SetEnabled(false);
        effect.SetActive(false);
        world.SetActive(false);
        s.scene->Destroy(effect);
        s.scene->ProcessDestroyed();
        EXPECT_EQ(ChangeStamp::Current(), asleep) << c.what << ": the world's changes woke the layout";

        c.change(s, parts);
        s.ui.Layout();
        const LaidOut kept = Read(s);
        // From scratch: a screen size the layout has not seen forces a whole new pass.
        const Vec2i size = s.ui.ScreenSize();
        // The layout must run at the other size before the real size is restored. Without that
        // call in between, the size would be back at the one already laid out and the kept result
        // might simply be compared with itself.
        s.ui.SetScreen({size.x + 1, size.y});
        s.ui.Layout();
        s.ui.SetScreen(size);
        s.ui.Layout();
        const LaidOut fresh = Read(s);
        // An assertion rather than an expectation, since the loop below indexes both lists with
        // one counter.
        ASSERT_EQ(kept.rects.size(), fresh.rects.size()) << c.what;
        for (size_t i = 0; i < kept.rects.size(); ++i) {
            // Exact equality, without a tolerance: updating a part must give the very same floats
            // as a whole pass, so that small errors cannot build up over many changes.
            EXPECT_EQ(kept.rects[i], fresh.rects[i]) << c.what << ": object " << i;
        }
        EXPECT_EQ(kept.hits, fresh.hits) << c.what;
        EXPECT_EQ(kept.corners, fresh.corners) << c.what;
        EXPECT_EQ(kept.colours, fresh.colours) << c.what;
    }
}

// Between a change and the next layout a hit test sees the graphics as they are: one switched
// off or made to let pointers through is not hit even before the layout runs again.
TEST(UiLayout, HitTestsSeeGraphicsAsTheyAreBeforeTheNextLayout) {
    // Both images are centred on (540, 960), the front one added last and so on top. The larger
    // back image catches the pointer as soon as the front one no longer does, which tells a
    // skipped graphic from a hit test that finds nothing at all.
    const struct {
        const char* what;
        void (*change)(UiImage& image);
    } cases[] = {
        {"switched off", [](UiImage& i) { i.SetEnabled(false); }},
        {"lets pointers through", [](UiImage& i) { i.SetRaycastTarget(false); }},
        {"destroyed",
         [](UiImage& i) {
             // Only the image component is destroyed; its object stays. The image is still used on
             // the next line to reach the scene, which works because the removal waits for
             // ProcessDestroyed. After that the reference is dead, and the loop below no longer
             // touches it.
             i.Object().GetScene().Destroy(i);
             i.Object().GetScene().ProcessDestroyed();
         }},
    };
    for (const auto& c : cases) {
        Screen s;
        GameObject& canvas = s.Canvas();
        UiImage& back = s.Image(canvas, "back", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 600.f});
        UiImage& front = s.Image(canvas, "front", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f});
        s.ui.Layout();
        // Confirms that the front image is hit to begin with; otherwise the checks after the
        // change would prove nothing.
        ASSERT_EQ(s.ui.Raycast({540.f, 960.f}), &front.Object()) << c.what;
        c.change(front);
        EXPECT_EQ(s.ui.Raycast({540.f, 960.f}), &back.Object()) << c.what << ", before the layout";
        s.ui.Layout();
        EXPECT_EQ(s.ui.Raycast({540.f, 960.f}), &back.Object()) << c.what << ", after it";
    }
}
