// Offscreen pictures: a template framed by its own camera on a transparent background, the
// window's view left as it was, and the picture helpers (silhouette, downsampling, outline).
#include "engine/render/Snapshot.h"
#include "engine/platform/Application.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;

namespace {

// Pixels lie row by row with four bytes each and alpha last, so in a picture 64 wide, x=63 and y=0
// reads byte 255. Nothing is range-checked: x and y must lie inside the picture.
uint8_t AlphaAt(const Image& image, int x, int y) {
    return image.rgba[(size_t(y) * image.width + size_t(x)) * 4 + 3];
}

// The columns and rows that hold anything drawn.
struct Extent {
    // The bounds start inverted so that the first drawn pixel replaces all four. If nothing is
    // drawn, right stays below left.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
Extent DrawnExtent(const Image& image) {
    Extent e;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Faint edge pixels don't count: an alpha of exactly 128 is still left out.
            if (AlphaAt(image, x, y) > 128) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
        }
    }
    return e;
}

struct SnapshotScene : ::testing::Test {
    Services services;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Application> app;

    void SetUp() override {
        RegisterRenderComponents(registry);
        loader = std::make_unique<SceneLoader>(registry, HATCHLING_DEFAULT_CONTENT_DIR);
        std::string error;
        app = TestSupport::OpenHiddenWindow(services, {32, 32}, error);
        // The skip returns from SetUp, so the test body doesn't run and scene stays null.
        if (!app) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        scene = std::make_unique<Scene>(services, "Snapshot");
    }
    // Members are destroyed in reverse order of declaration, which would take app before scene.
    // Resetting here makes the scene go while the application still exists. It also runs after a
    // skip, when there is nothing to reset.
    void TearDown() override { scene.reset(); }

    // A template with one box, as a tool would load a model file.
    GameObject& Template(Vec3 size, Vec3 position = Vec3(0.f)) {
        const Json json = {{"name", "Box"},
                           {"position", {position.x, position.y, position.z}},
                           {"components",
                            {{{"$type", "MeshRenderer"},
                              {"mesh", "Box"},
                              {"size", {size.x, size.y, size.z}},
                              {"color", {0.9, 0.4, 0.1, 1}}}}}};
        std::vector<std::string> errors;
        GameObject* object = loader->InstantiateJson(*scene, json, "test box", nullptr, errors);
        // The message reads errors[0] only when there is one, since an object can also be missing
        // without any error text.
        EXPECT_TRUE(object && errors.empty()) << (errors.empty() ? "" : errors[0]);
        return *object;
    }
};

TEST_F(SnapshotScene, ATemplateFillsTheMiddleOverATransparentBackground) {
    GameObject& box = Template(Vec3(1.f), Vec3(3.f, 1.f, 7.f)); // away from the origin on purpose
    Snapshot snapshot(*app->GetRenderer());
    SnapshotView view;
    view.direction = {0.6f, -0.4f, -1.f};
    const Vec2i size{64, 64};
    Image picture;
    std::string error;
    // The same size goes to the framing and to the rendering, because the framing depends on the
    // picture's proportions. The default options are expected to give the transparent background.
    ASSERT_TRUE(snapshot.Render(FramePoints(RenderPoints(box), size, view), size, {}, picture, error))
        << error;
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 64);
    EXPECT_EQ(AlphaAt(picture, 32, 32), 255);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(AlphaAt(picture, x, y), 0) << x << "," << y;
    }
    // Framed: the box reaches the margins and sits in the middle.
    const Extent e = DrawnExtent(picture);
    const int margin = int(64 * view.margin);
    // Only the tighter direction has to reach the margin, hence the smaller of left and top.
    EXPECT_NEAR(std::min(e.left, e.top), margin, 3);
    // 63 is the last column, so 63 - right counts the empty columns on the right. Equal gaps on
    // both sides mean the box is centred.
    EXPECT_NEAR(e.left, 63 - e.right, 2);
    EXPECT_NEAR(e.top, 63 - e.bottom, 2);
    EXPECT_FALSE(app->GetRenderer()->HasViewOverride()) << "the window's view is left alone";
}

TEST_F(SnapshotScene, AWideThingIsFramedByItsWidthAndASkyFillsAnOpaquePicture) {
    GameObject& bar = Template(Vec3(6.f, 1.f, 1.f));
    auto& env = scene->CreateObject("Env").AddComponent<RenderEnvironment>();
    env.SetSkyMaterial(std::make_shared<Material>("Sky", EShader::Sky));
    Snapshot snapshot(*app->GetRenderer());
    // Set before any rendering, so that the checks at the end can tell whether this view survives
    // both pictures.
    app->GetRenderer()->SetViewOverride(Vec3(0.f, 0.f, -20.f), Quat(1.f, 0.f, 0.f, 0.f), 40.f);
    SnapshotView view;
    view.direction = {0.f, 0.f, 1.f};
    view.margin = 0.1f;
    const Vec2i size{80, 40};
    Image picture;
    std::string error;
    SnapshotOptions options;
    options.transparent = false;
    ASSERT_TRUE(snapshot.Render(FramePoints(RenderPoints(bar), size, view), size, options, picture, error))
        << error;
    EXPECT_EQ(AlphaAt(picture, 0, 0), 255);
    const uint8_t* corner = &picture.rgba[0];
    // Black would have equal channels, so more blue than red proves that something was painted
    // there.
    EXPECT_GT(int(corner[2]), int(corner[0])) << "the corner shows the blue sky, not black";
    // Square pixels: the bar is six times as wide as high, and its width decides the framing.
    Image transparent;
    // DrawnExtent goes by alpha, and the sky is opaque, so the bar has to be measured in a second,
    // transparent picture.
    ASSERT_TRUE(snapshot.Render(FramePoints(RenderPoints(bar), size, view), size, {}, transparent, error));
    const Extent e = DrawnExtent(transparent);
    // A margin of 0.1 on 80 columns leaves 8 free on each side, so the bar runs from 8 to 79 - 8 =
    // 71.
    EXPECT_NEAR(e.left, 8, 2);
    EXPECT_NEAR(e.right, 71, 2);
    // Both ends are inclusive, hence the + 1: 71 - 8 + 1 = 64 columns, and about 11 rows for a
    // ratio near 6.
    EXPECT_NEAR(float(e.right - e.left + 1) / float(e.bottom - e.top + 1), 6.f, 0.8f);
    ASSERT_TRUE(app->GetRenderer()->HasViewOverride());
    EXPECT_FLOAT_EQ(app->GetRenderer()->CurrentView().position.z, -20.f) << "the caller's view comes back";
}

TEST_F(SnapshotScene, ASilhouetteHasOneColourAndTheSameAlpha) {
    GameObject& box = Template(Vec3(1.f, 2.f, 1.f));
    Snapshot snapshot(*app->GetRenderer());
    Image picture;
    std::string error;
    ASSERT_TRUE(snapshot.Render(FramePoints(RenderPoints(box), {48, 48}, {}), {48, 48}, {}, picture, error));
    std::set<uint32_t> shaded;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Partly covered edge pixels are left out, so that the colours counted come from the faces
        // and not from blending at the border.
        if (picture.rgba[i + 3] == 255) {
            shaded.insert(uint32_t(picture.rgba[i]) << 16 | uint32_t(picture.rgba[i + 1]) << 8 |
                          picture.rgba[i + 2]);
        }
    }
    EXPECT_GT(shaded.size(), 2u) << "lit faces differ before filling";
    const Image silhouette = FillSilhouette(picture, Color(0.1f, 0.2f, 0.3f, 1.f));
    std::set<uint32_t> colours;
    for (size_t i = 0; i < silhouette.rgba.size(); i += 4) {
        EXPECT_EQ(silhouette.rgba[i + 3], picture.rgba[i + 3]);
        // Here partly covered pixels count too: they must carry the full fill colour and differ
        // only in alpha. The colour under zero alpha doesn't matter.
        if (silhouette.rgba[i + 3] > 0) {
            colours.insert(uint32_t(silhouette.rgba[i]) << 16 | uint32_t(silhouette.rgba[i + 1]) << 8 |
                           silhouette.rgba[i + 2]);
        }
    }
    // The fill colour in bytes, rounded: 0.1 * 255 = 25.5 gives 26, 0.2 gives 51 and 0.3 * 255 =
    // 76.5 gives 77.
    EXPECT_EQ(colours, (std::set<uint32_t>{uint32_t(26) << 16 | uint32_t(51) << 8 | 77u}));
}

TEST(SnapshotPictures, DownsamplingKeepsEdgeColoursAndAveragesCoverage) {
    Image image{2, 2, {200, 10, 10, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    const Image half = Downsample(image, 2);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.rgba.size(), 4u);
    // Colours are weighted by alpha. A plain average of the four pixels would give 200 / 4 = 50.
    EXPECT_EQ(half.rgba[0], 200) << "a quarter-covered edge keeps its red, it does not fade to black";
    EXPECT_EQ(half.rgba[1], 10);
    // Coverage is a plain average: 255 / 4 = 63.75, rounded to 64.
    EXPECT_EQ(half.rgba[3], 64);
}

TEST(SnapshotPictures, AnOutlineSurroundsWhatIsDrawnAndLeavesItInside) {
    Image image{7, 7, std::vector<uint8_t>(7 * 7 * 4, 0)};
    uint8_t* centre = &image.rgba[(3 * 7 + 3) * 4];
    centre[0] = 255, centre[3] = 255;
    const Image outlined = AddOutline(image, Color(0.f, 0.f, 1.f, 1.f), 2);
    EXPECT_EQ(outlined.rgba[(3 * 7 + 3) * 4 + 0], 255) << "the picture stays on top";
    // Two pixels right of the centre, the farthest a width of 2 reaches along the row.
    const uint8_t* ring = &outlined.rgba[(3 * 7 + 5) * 4];
    EXPECT_EQ(ring[2], 255);
    EXPECT_EQ(ring[3], 255);
    // The corner is three pixels from the centre in both directions, so a width of 2 can't reach
    // it.
    EXPECT_EQ(outlined.rgba[3], 0) << "the corner is beyond the outline";
}

} // namespace
