// Pictures from the real renderer (offscreen GL): sky, object colours where they project, fog,
// shadows, and the showcase scene. Skipped with a message when no GL context can be made.
#include "engine/anim/AnimComponents.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameFences.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "support/HiddenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

using namespace Engine;

namespace {

// Renders small scenes through the application's own renderer into a hidden window and judges the
// pixels read back. The fixture opens the window, builds the frame loop and offers helpers that
// place a camera, an environment and meshes. A test normally sets up its scene, renders some
// frames, then probes the picture by pixel or by projecting a world point. Probes allow a
// tolerance, or compare two places in one picture, so exact rasterisation does not matter.
// Counters of draws, meshes and textures cover what a picture cannot show, such as instancing and
// the release of resources.
struct Rgb {
    int r, g, b;
};

// Members are destroyed in reverse order, so the loop and the application go before the scene
// manager, loader and services they were built with. The scene pointer does not own: the scene
// belongs to the manager.
struct GlScene : ::testing::Test {
    // Width and height differ on purpose, which makes a mix-up of the two visible in the probes.
    static constexpr Vec2i kSize{96, 128};
    Services services;
    Time time;
    Timers timers;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameLoop> loop;
    Scene* scene = nullptr;
    Image image;

    // Component types are registered before anything is loaded, and the window is opened before
    // the loop and the scene are made. If there is no graphics context the skip leaves early and
    // the test body does not run, so the bodies may use the application without checking it for
    // null.
    void SetUp() override {
        RegisterRenderComponents(registry);
        RegisterAnimComponents(registry);
        loader = std::make_unique<SceneLoader>(registry, HATCHLING_DEFAULT_CONTENT_DIR);
        scenes = std::make_unique<SceneManager>(services, *loader);
        std::string error;
        app = TestSupport::OpenHiddenWindow(services, kSize, error);
        if (!app) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        loop = std::make_unique<FrameLoop>(time, timers, *scenes);
        scene = &scenes->CreateScene("Test");
    }

    // The method hides the component type of the same name inside this class, hence the qualified
    // name when the component is added.
    GameObject& Camera(Vec3 position, Vec3 euler, float fov = 50.f) {
        GameObject& o = scene->CreateObject("Camera");
        o.GetTransform().SetLocalPosition(position);
        o.GetTransform().SetLocalEulerAngles(euler);
        o.AddComponent<Engine::Camera>().FieldOfView = fov;
        return o;
    }
    // Returns the component so that a test can adjust more of it, as several do with the ambient
    // colour. The fog distances and colour are stored even when fog is off.
    RenderEnvironment& Environment(bool fog, Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.f),
                                   float start = 10.f, float end = 50.f) {
        auto& env = scene->CreateObject("Env").AddComponent<RenderEnvironment>();
        env.Fog = fog;
        env.FogColor = fogColor;
        env.FogStart = start;
        env.FogEnd = end;
        return env;
    }
    // Every call makes a new material, so two meshes made here do not share one until a test
    // assigns it. Tests about shared draws replace the material afterwards for this reason.
    MeshRenderer& Mesh(Vec3 position, MeshDesc desc, Color color, EShader shader = EShader::Lit) {
        GameObject& o = scene->CreateObject("Mesh");
        o.GetTransform().SetLocalPosition(position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(desc);
        auto material = std::make_shared<Material>("Test", shader);
        material->SetColor("_Color", color);
        r.SetSharedMaterial(material);
        return r;
    }
    // Runs whole application steps first, so that scene updates, queued events and unloading take
    // place, and then draws once more for reading. That extra draw passes a time of 0. The
    // renderer has therefore drawn one frame more than the count says.
    void RenderFrames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            app->Step(*loop);
        }
        // The picture is read back before the swap, so read again after drawing once more.
        app->GetRenderer()->Render(app->DrawableSize(), 0.f);
        image = app->GetRenderer()->ReadPixels(app->DrawableSize());
    }
    // Pixels are stored row by row, four bytes each, with row 0 at the top of the picture. In a
    // picture 96 wide, (2, 1) starts at byte (96 + 2) * 4 = 392. Coordinates are not checked, so
    // they must lie inside the image.
    Rgb At(int x, int y) const {
        const uint8_t* p = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // A point that cannot be projected is recorded as a failure, and the probe carries on at pixel
    // (0, 0) so the helper can still return. Points outside the picture are pulled to its border,
    // so a camera that misses the target yields a wrong colour rather than a read out of bounds.
    Rgb AtWorld(Vec3 world) const {
        auto pixel = app->GetRenderer()->WorldToScreen(world, app->DrawableSize());
        EXPECT_TRUE(pixel.has_value());
        const Vec2 p = pixel.value_or(Vec2(0.f));
        return At(std::clamp(int(p.x), 0, image.width - 1), std::clamp(int(p.y), 0, image.height - 1));
    }
    // Integer brightness with weights 3, 6 and 1 out of 10, so white gives 255. It serves to
    // compare places with each other, not as an exact luminance.
    static int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }
    // Expected colours run from 0 to 1 and are scaled to bytes; alpha is not compared. The default
    // tolerance of 4 steps allows for rounding on the way through the graphics pipeline.
    static void ExpectNear(Rgb actual, Color expected, int tolerance = 4) {
        EXPECT_NEAR(actual.r, expected.x * 255.f, tolerance);
        EXPECT_NEAR(actual.g, expected.y * 255.f, tolerance);
        EXPECT_NEAR(actual.b, expected.z * 255.f, tolerance);
    }
};

TEST_F(GlScene, SkyAtTheTopMatchesItsMaterialGradient) {
    Camera({0, 0, 0}, {0, 0, 0}, 60.f);
    RenderEnvironment& env = Environment(true, Color(0.9f, 0.8f, 0.7f, 1.f));
    auto sky = std::make_shared<Material>("Sky", EShader::Sky);
    const Color top{0.1f, 0.3f, 0.9f, 1.f}, horizon{0.9f, 0.8f, 0.7f, 1.f};
    sky->SetColor("_TopColor", top);
    sky->SetColor("_HorizonColor", horizon);
    // A black sun and an exponent of 1 leave a plain blend of two colours, which the test can work
    // out itself.
    sky->SetColor("_SunColor", Colors::Black);
    sky->SetFloat("_Exponent", 1.f);
    env.SetSkyMaterial(sky);
    RenderFrames();
    // The centre of the top row looks 30 degrees up; the gradient there is sin(30) of the way.
    const float t = std::sin(glm::radians(30.f - 60.f / float(kSize.y) * 0.5f));
    ExpectNear(At(kSize.x / 2, 0), glm::mix(horizon, top, t), 6);
    ExpectNear(At(kSize.x / 2, kSize.y / 2), horizon, 6);
}

TEST_F(GlScene, AnObjectShowsItsColourWhereItProjectsAndRightIsRight) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    // Unlit shading makes the stored colour the expected pixel, with no light to account for.
    Mesh({2.5f, 0, 0}, {EMeshKind::Box, Vec3(1.5f)}, Color(0.9f, 0.1f, 0.1f, 1.f), EShader::Unlit);
    Mesh({-2.5f, 0, 0}, {EMeshKind::Sphere, Vec3(1.5f)}, Color(0.1f, 0.2f, 0.9f, 1.f), EShader::Unlit);
    RenderFrames();
    ExpectNear(AtWorld({2.5f, 0, 0}), Color(0.9f, 0.1f, 0.1f, 1.f));
    ExpectNear(AtWorld({-2.5f, 0, 0}), Color(0.1f, 0.2f, 0.9f, 1.f));
    const auto red = app->GetRenderer()->WorldToScreen({2.5f, 0, 0}, app->DrawableSize());
    ASSERT_TRUE(red);
    EXPECT_GT(red->x, kSize.x / 2.f) << "+x is on the right of a camera looking along +z";
    // Both objects lie within the view, so a culled one would mean the visibility test is too
    // strict.
    EXPECT_EQ(app->GetRenderer()->Stats().culledObjects, 0);
}

TEST_F(GlScene, FogColourDominatesFarAway) {
    Camera({0, 1, 0}, {0, 0, 0});
    const Color fog{0.7f, 0.75f, 0.8f, 1.f};
    Environment(true, fog, 10.f, 60.f);
    Mesh({-3, 1, 20}, {EMeshKind::Box, Vec3(3.f)}, Color(0.9f, 0.2f, 0.1f, 1.f), EShader::Unlit);
    // The box is centred at 200 and 40 deep, so its near face, probed below, is at 180, three
    // times the distance where fog ends. The small box's face is at 18.5, not far past the fog's
    // start at 10.
    Mesh({40, 1, 200}, {EMeshKind::Box, Vec3(40.f)}, Color(0.9f, 0.2f, 0.1f, 1.f), EShader::Unlit);
    RenderFrames();
    const Rgb near = AtWorld({-3, 1, 18.5f});
    const Rgb far = AtWorld({40, 1, 180});
    ExpectNear(far, fog, 3);
    EXPECT_GT(near.r - near.b, 60) << "the near box is still mostly its own red";
}

// Also when the light starts casting shadows after frames drawn without them (the shadow map
// is made with the first frame that draws the scene, not at the start).
TEST_F(GlScene, ObjectInShadowIsDarkerThanInLight) {
    Camera({0, 6, -8}, {35, 0, 0});
    Environment(false);
    GameObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90, 0, 0}); // straight down
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    // A slab 1 high centred at -0.5 has its top at y = 0, the height the probes use.
    Mesh({0, -0.5f, 3}, {EMeshKind::Box, Vec3(14.f, 1.f, 14.f)}, Color(0.8f, 0.8f, 0.8f, 1.f));
    // The blocker covers x from -3 to -1. With the light straight down its shadow lies around (-2,
    // 0, 3), while (2, 0, 3) stays in the light.
    Mesh({-2, 2.5f, 3}, {EMeshKind::Box, Vec3(2.f, 0.5f, 2.f)}, Color(0.f, 0.f, 1.f, 1.f), EShader::Unlit);
    light.ShadowStrength = 0.f;
    RenderFrames();
    // Taken with the strength at 0, the same spot serves as its own reference. The later picture
    // may differ from this one by the shadow alone.
    const Rgb unshadowed = AtWorld({-2, 0, 3});
    light.ShadowStrength = 0.8f;
    RenderFrames();
    EXPECT_LT(Luma(AtWorld({-2, 0, 3})), Luma(unshadowed) * 3 / 4) << "the shadow came with its strength";
    const Rgb shadowed = AtWorld({-2, 0, 3});
    const Rgb lit = AtWorld({2, 0, 3});
    // The blocker has no red at all, so a red value above 40 tells the grey ground from it.
    EXPECT_GT(shadowed.r, 40) << "the probe hit the ground, not the blue blocker";
    EXPECT_LT(Luma(shadowed), Luma(lit) * 3 / 4) << Luma(shadowed) << " vs " << Luma(lit);
}

// The 3D text font is read while the window opens; the renderer still draws with it.
TEST_F(GlScene, TextLabelsAreDrawnWithTheFontReadDuringTheStart) {
    Camera({0, 2, -8}, {0, 0, 0});
    Environment(false);
    GameObject& object = scene->CreateObject("Label");
    object.GetTransform().SetPosition({0, 2, 0});
    TextLabel& label = object.AddComponent<TextLabel>();
    label.Text = "HHHH";
    label.Height = 2.f;
    label.TextColor = Color(1.f, 0.f, 1.f, 1.f);
    // Without an outline the letters are pure magenta, and facing the camera they cannot be seen
    // edge-on.
    label.OutlineWidth = 0.f;
    label.Billboard = true;
    label.OnTop = true;
    RenderFrames();
    int magenta = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // Wide limits count the solid parts of the letters and ignore pixels that smoothing has
        // mixed with the background.
        magenta += image.rgba[i] > 200 && image.rgba[i + 1] < 60 && image.rgba[i + 2] > 200 ? 1 : 0;
    }
    EXPECT_GT(magenta, 100) << "the label's letters are on the picture";
}

TEST_F(GlScene, ShowcaseSceneRendersAFullPicture) {
    std::vector<std::string> errors;
    ASSERT_TRUE(loader->LoadSceneFile(
        *scene, std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "scenes/showcase.json", errors))
        << (errors.empty() ? "" : errors[0]);
    RenderFrames(5);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // Packs red, green and blue into one number, so that the set counts distinct colours.
        colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 500u) << "not blank, not flat";
    const FrameStats& stats = app->GetRenderer()->Stats();
    EXPECT_GT(stats.triangles, 5000);
    // The scene has to exercise instancing and culling as well; a count of 0 would mean that path
    // did not run here.
    EXPECT_GT(stats.instancedBatches, 0);
    EXPECT_GT(stats.culledObjects, 0);
    // The hero is green and stands in front of the camera.
    GameObject* hero = scene->FindObject("Hero");
    ASSERT_TRUE(hero);
    Transform* torso = hero->GetTransform().Find("Model/Body/Torso");
    ASSERT_TRUE(torso);
    const auto centre = app->GetRenderer()->WorldToScreen(torso->Position(), app->DrawableSize());
    ASSERT_TRUE(centre);
    int green = 0;
    // A 9 by 9 block gives 81 samples, so more than 40 is over half. Sampling an area tolerates
    // small shifts in the pose, and clamping keeps it inside the picture.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const Rgb c = At(std::clamp(int(centre->x) + dx, 0, image.width - 1),
                             std::clamp(int(centre->y) + dy, 0, image.height - 1));
            green += c.g > c.r + 20 && c.g > c.b + 20 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 40) << "most of the pixels around the hero's torso are its green";
    std::string error;
    const auto file = std::filesystem::temp_directory_path() / "hatchling_showcase_test.png";
    EXPECT_TRUE(app->GetRenderer()->SaveScreenshot(file, app->DrawableSize(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
}

TEST_F(GlScene, OverlayPassesRunAfterTheSceneInOrder) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    std::vector<int> calls;
    Vec2i seen{0};
    // The later position 5 is registered first and -1 second, so the expected order 1, 2 can come
    // only from the numbers, not from the order of the calls. The callbacks refer to local
    // variables, so no frame may be drawn after the test body has ended.
    app->GetRenderer()->AddOverlayPass([&](Vec2i size) { calls.push_back(2), seen = size; }, 5);
    app->GetRenderer()->AddOverlayPass([&](Vec2i) { calls.push_back(1); }, -1);
    // One step and no extra draw, because a second frame would run both passes again and double
    // the list.
    app->Step(*loop);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen, app->DrawableSize());
}

TEST_F(GlScene, MaterialTextureIsSampledFromItsContentPath) {
    const auto root = std::filesystem::temp_directory_path() / "hatchling_texture_test";
    Image checker;
    checker.width = checker.height = 2;
    // Four identical texels make the result independent of filtering and of texture orientation.
    checker.rgba = {255, 200, 0, 255, 255, 200, 0, 255, 255, 200, 0, 255, 255, 200, 0, 255};
    std::string error;
    std::filesystem::create_directories(root / "textures");
    ASSERT_TRUE(WritePng(root / "textures/yellow.png", checker, error)) << error;
    // Texture paths are relative to the content root, so it is moved to the temp folder before the
    // first frame asks for the picture.
    app->Materials().SetContentRoot(root);
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    // White leaves the texture's own colour unchanged, so the probe can expect exactly the bytes
    // written above.
    MeshRenderer& box = Mesh({0, 0, 0}, {EMeshKind::Box, Vec3(3.f)}, Colors::White, EShader::Unlit);
    box.SharedMaterial()->SetTexture("_MainTex", "textures/yellow.png");
    RenderFrames();
    ExpectNear(AtWorld({0, 0, 0}), Color(1.f, 200.f / 255.f, 0.f, 1.f));
    std::filesystem::remove_all(root);
}

TEST_F(GlScene, KeysToggleTheStatisticsOverlayAndTakeAScreenshot) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false, Color(0.f, 0.f, 0.f, 1.f));
    RenderFrames(1);
    const Image before = image;
    // Puts the key press into SDL's queue, where it waits until the next application step handles
    // events. A press therefore has no effect before a frame is run.
    auto press = [](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };
    press(SDLK_F10);
    RenderFrames(1);
    EXPECT_TRUE(app->GetRenderer()->StatsOverlayVisible());
    EXPECT_NE(image.rgba, before.rgba) << "the overlay draws text over the scene";
    const auto folder = std::filesystem::temp_directory_path() / "hatchling_keys_test";
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    // The screenshot lands in the working directory, so that is switched to an empty folder for
    // one step. It is restored straight after, before anything is checked, because the setting
    // applies to the whole process.
    std::filesystem::current_path(folder);
    press(SDLK_F12);
    // A single step, not the helper, so that the key leads to one picture.
    app->Step(*loop);
    std::filesystem::current_path(previous);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1);
    std::filesystem::remove_all(folder);
}

// Pixels of a hard red-on-black edge that are neither colour: blended by edge smoothing.
int BlendedEdgePixels(const Image& image) {
    int blended = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const int r = image.rgba[i];
        // Pure black has red 0 and pure red has 255, so values from 41 to 199 can come only from
        // mixing the two; the margins ignore rounding near either end.
        blended += r > 40 && r < 200 ? 1 : 0;
    }
    return blended;
}

TEST_F(GlScene, EdgesAreSmoothedByTheWindowOrByThePostPass) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false).AmbientSky = Colors::Black; // the clear colour without fog
    GameObject& slab =
        Mesh({0, 0, 0}, {EMeshKind::Box, Vec3(3.f, 3.f, 0.1f)}, Color(1.f, 0.f, 0.f, 1.f), EShader::Unlit)
            .Object();
    // Tilted by 17 degrees the edges cross the pixel grid at changing offsets. Upright edges could
    // fall on pixel borders and show no blending even with smoothing on.
    slab.GetTransform().SetLocalEulerAngles({0, 0, 17});
    Renderer& renderer = *app->GetRenderer();
    EXPECT_EQ(renderer.PostAntiAliasingOn(), !renderer.WindowSmoothsEdges())
        << "the pass stands in exactly where the window does not blend edges itself";

    // Switched off first, to learn what the window does by itself; that count is the reference for
    // the second half.
    renderer.SetPostAntiAliasing(false);
    RenderFrames(1);
    ExpectNear(At(2, 2), Color(0.f, 0.f, 0.f, 1.f), 2);
    const int withoutPass = BlendedEdgePixels(image);
    if (renderer.WindowSmoothsEdges()) {
        EXPECT_GT(withoutPass, 20) << "the window's multisampling blends the edge";
    } else {
        EXPECT_EQ(withoutPass, 0) << "a window that does not blend draws the edge stair-stepped";
    }

    renderer.SetPostAntiAliasing(true);
    RenderFrames(1);
    // The limit adapts to the window. Without multisampling it is 20; with it, at least half the
    // blended pixels must remain when the pass runs too.
    EXPECT_GT(BlendedEdgePixels(image), std::max(20, withoutPass / 2)) << "the post pass blends the edge";
    // The middle of the slab and the empty corner must keep their colours: smoothing may touch
    // edges, not flat areas.
    ExpectNear(AtWorld({0, 0, 0}), Color(1.f, 0.f, 0.f, 1.f), 2);
    ExpectNear(At(2, 2), Color(0.f, 0.f, 0.f, 1.f), 2);
}

// The offscreen driver's window is only ever read back: it gets no multisampled buffers (costly
// to make on a software rasteriser), and the post pass smooths the edges instead.
TEST(OffscreenWindow, HasNoMultisampledBuffersAndThePostPassSmoothsItsEdges) {
    Services services;
    std::string error;
    auto app = TestSupport::OpenHiddenWindow(services, {64, 64}, error);
    if (!app) {
        GTEST_SKIP() << "no OpenGL ES context here: " << error;
    }
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen") {
        GTEST_SKIP() << "a window on a display keeps its multisampling";
    }
    // Starts at -1, a value the query would not report, so a result of 0 really comes from the
    // driver.
    int samples = -1;
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples), 0) << SDL_GetError();
    EXPECT_EQ(samples, 0);
    Renderer& renderer = *app->GetRenderer();
    EXPECT_FALSE(renderer.WindowSmoothsEdges());
    EXPECT_TRUE(renderer.PostAntiAliasingOn());
}

TEST_F(GlScene, AGroundMaterialRecoloursItsBlocksButKeepsTheirStripes) {
    Camera({0, 6, -6}, {45, 0, 0});
    Environment(false);
    auto ground = std::make_shared<Material>("Ground", EShader::Unlit);
    // The material sets a top and a side colour, while each block brings its own green through its
    // property block. The two greens differ slightly, and that difference is what has to survive
    // as stripes.
    ground->SetColor("_GroundTop", Color(0.2f, 0.3f, 0.9f, 1.f));
    ground->SetColor("_GroundSide", Color(0.9f, 0.2f, 0.1f, 1.f));
    struct Block {
        Vec3 position;
        Color own;
    };
    const Block blocks[] = {{{-1.f, 0, 0}, Color(0.5f, 0.8f, 0.36f, 1.f)},
                            {{1.f, 0, 0}, Color(0.45f, 0.74f, 0.33f, 1.f)}};
    for (const Block& block : blocks) {
        MeshRenderer& r =
            Mesh(block.position, {EMeshKind::Box, Vec3(2.f, 1.f, 2.f)}, Colors::White, EShader::Unlit);
        r.SetSharedMaterial(ground);
        r.PropertyBlock().SetColor("_Color", block.own);
    }
    RenderFrames();
    // The blocks are 1 high and centred at 0, so y = 0.5 is the top face.
    const Rgb lighter = AtWorld({-1.f, 0.5f, 0});
    const Rgb darker = AtWorld({1.f, 0.5f, 0});
    for (Rgb top : {lighter, darker}) {
        EXPECT_GT(top.b, top.g + 80) << "the top takes the material's blue, not the block's green";
    }
    // By the weights above, the two greens have a brightness of about 0.67 and 0.61, so the order
    // is clear although the gap is small.
    EXPECT_GT(Luma(lighter), Luma(darker)) << "the lighter stripe stays lighter";
    // z = -1 is the face turned towards the camera, which stands at z = -6.
    const Rgb side = AtWorld({-1.f, 0.f, -1.f});
    EXPECT_GT(side.r, side.b + 80) << "the faces that do not look up take the side colour";
}

} // namespace

TEST_F(GlScene, BoxesOfManySizesShareOneMeshAndOneDrawYetKeepTheirSizes) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false).AmbientSky = Color(0.f, 0.f, 0.f, 1.f); // the background

    auto material = std::make_shared<Material>("Shared", EShader::Unlit);
    const Color red{0.9f, 0.1f, 0.1f, 1.f}, blue{0.1f, 0.2f, 0.9f, 1.f};
    MeshRenderer& small = Mesh({-2.5f, 0, 0}, {EMeshKind::Box, Vec3(1.f)}, red, EShader::Unlit);
    MeshRenderer& wide = Mesh({2.f, 0, 0}, {EMeshKind::Box, Vec3(3.f, 0.5f, 1.f)}, blue, EShader::Unlit);
    // Swaps the separate materials for the common one and moves each colour into the renderer's
    // property block. Sharing both mesh and material is what allows a single draw.
    for (auto [renderer, colour] : {std::pair{&small, red}, std::pair{&wide, blue}}) {
        renderer->SetSharedMaterial(material);
        renderer->PropertyBlock().SetColor("_Color", colour);
    }
    RenderFrames();
    // Two boxes of different sizes, yet one mesh: the size has gone into the instance's transform.
    EXPECT_EQ(app->GetRenderer()->MeshCount(), 1u);
    EXPECT_EQ(app->GetRenderer()->Stats().drawCalls, 1) << "one instanced draw for both";
    // The small box reaches y = 0.5, so 0.4 is inside it. The wide one ends at 2 + 1.5 = 3.5, so
    // 3.3 hits it, where a unit box would end at 2.5; its top is at 0.25, so 0.4 sees the
    // background.
    ExpectNear(AtWorld({-2.5f, 0.4f, 0}), red);
    // the wide box reaches past a unit box
    ExpectNear(AtWorld({3.3f, 0, 0}), blue);
    // and is only half a unit high
    ExpectNear(AtWorld({2.f, 0.4f, 0}), Color(0.f, 0.f, 0.f, 1.f));
}

// Glowing and plain renderers of one material and shape share one instanced draw: the emission
// travels in the instance data, so each keeps its own glow (or none), whichever comes first.
TEST_F(GlScene, RenderersDifferingOnlyInEmissionShareOneDrawAndEachKeepsItsGlow) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false).AmbientSky = Color(0.f, 0.f, 0.f, 1.f);
    auto material = std::make_shared<Material>("Shared", EShader::Unlit);
    material->SetColor("_Emission", Color(0.f, 0.3f, 0.f, 1.f));
    const Color dark{0.1f, 0.1f, 0.1f, 1.f};
    struct Case {
        float x;
        std::optional<Color> emission; // none: the material's
        Color seen;
    };
    // The colour seen is the base plus the emission: 0.1 + 0.8 = 0.9 red in the first case and 0.1
    // + 0.3 = 0.4 green from the material in the second. The last sets black, which counts as a
    // value of its own and switches the material's glow off.
    const Case cases[] = {
        {-3.f, Color(0.8f, 0.f, 0.f, 1.f), Color(0.9f, 0.1f, 0.1f, 1.f)},
        {-1.f, std::nullopt, Color(0.1f, 0.4f, 0.1f, 1.f)},
        {1.f, Color(0.f, 0.f, 0.8f, 1.f), Color(0.1f, 0.1f, 0.9f, 1.f)},
        {3.f, Color(0.f, 0.f, 0.f, 1.f), dark},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = Mesh({c.x, 0, 0}, {EMeshKind::Box, Vec3(1.f)}, dark, EShader::Unlit);
        r.SetSharedMaterial(material);
        r.PropertyBlock().SetColor("_Color", dark);
        // Leaving the key unset is what selects the material's emission, so nothing may be written
        // for the empty case.
        if (c.emission) {
            r.PropertyBlock().SetColor("_Emission", *c.emission);
        }
    }
    RenderFrames();
    EXPECT_EQ(app->GetRenderer()->Stats().drawCalls, 1) << "one instanced draw for all four";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ExpectNear(AtWorld({c.x, 0, 0}), c.seen);
    }
    // Any other per-renderer value still makes a draw of its own, with its value.
    MeshRenderer& own = Mesh({0, 2.f, 0}, {EMeshKind::Box, Vec3(1.f)}, dark, EShader::Unlit);
    own.SetSharedMaterial(material);
    own.PropertyBlock().SetColor("_Color", dark);
    // Tiling does not affect the flat colour here; it is set just to give this renderer a value
    // that cannot be shared.
    own.PropertyBlock().SetVector("_Tiling", Vec4(2.f, 2.f, 0.f, 0.f));
    RenderFrames();
    // The four boxes stay together in one draw and the new one adds the second.
    EXPECT_EQ(app->GetRenderer()->Stats().drawCalls, 2);
    ExpectNear(AtWorld({0, 2.f, 0}), Color(0.1f, 0.4f, 0.1f, 1.f));
}

// Whether a renderer receives shadows is its own even when it shares a draw with one that does
// not: the flag travels in the instance data, so the first of the run does not decide for all.
TEST_F(GlScene, RenderersSharingADrawEachReceiveShadowsOrNot) {
    Camera({0, 6, -8}, {35, 0, 0});
    Environment(false);
    GameObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90, 0, 0}); // straight down
    sun.AddComponent<DirectionalLight>().ShadowStrength = 0.8f;
    auto ground = std::make_shared<Material>("Ground", EShader::Lit);
    ground->SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1.f));
    // Two halves of the ground at the same distance, so the one that came first leads the run.
    MeshRenderer& ignores = Mesh({2.5f, -0.5f, 3}, {EMeshKind::Box, Vec3(4.5f, 1.f, 6.f)}, Colors::White);
    MeshRenderer& receives = Mesh({-2.5f, -0.5f, 3}, {EMeshKind::Box, Vec3(4.5f, 1.f, 6.f)}, Colors::White);
    // The half created first is the one that ignores shadows. If the first decided for the run,
    // the other would lose its shadow and the check below would notice.
    ignores.SetReceiveShadows(false);
    for (MeshRenderer* half : {&ignores, &receives}) {
        half->SetSharedMaterial(ground);
        const Vec3 at = half->GetTransform().Position();
        // The blockers get a new material each, so they do not form an instanced run with each
        // other and the count of 1 below belongs to the ground.
        Mesh({at.x, 2.5f, at.z}, {EMeshKind::Box, Vec3(1.5f, 0.5f, 1.5f)}, Color(0.f, 0.f, 1.f, 1.f),
             EShader::Unlit);
    }
    RenderFrames();
    EXPECT_EQ(app->GetRenderer()->Stats().instancedBatches, 1) << "the halves share one draw";
    for (const MeshRenderer* half : {&ignores, &receives}) {
        const bool receiving = half == &receives;
        SCOPED_TRACE(receiving ? "the half that receives shadows" : "the half that does not");
        const Vec3 at = half->GetTransform().Position();
        // A blocker is 1.5 wide and shades 0.75 to either side of the centre. An offset of 1.6 is
        // outside that, yet on the half, which reaches 2.25.
        const Rgb under = AtWorld({at.x, 0, at.z}), beside = AtWorld({at.x + 1.6f, 0, at.z});
        EXPECT_GT(under.r, 40) << "the probe hit the ground, not the blue blocker";
        if (receiving) {
            EXPECT_LT(Luma(under), Luma(beside) * 3 / 4) << Luma(under) << " vs " << Luma(beside);
        } else {
            // With no shadow received, both spots should be almost equally bright; a tenth is
            // allowed for shading differences.
            EXPECT_GT(Luma(under), Luma(beside) * 9 / 10) << Luma(under) << " vs " << Luma(beside);
        }
    }
}

TEST_F(GlScene, MeshesAndTexturesNoRendererUsesAreFreedAndComeBackWhenNeeded) {
    const auto root = std::filesystem::temp_directory_path() / "hatchling_release_test";
    Image yellow;
    yellow.width = yellow.height = 1;
    yellow.rgba = {255, 200, 0, 255};
    std::string error;
    std::filesystem::create_directories(root / "textures");
    ASSERT_TRUE(WritePng(root / "textures/yellow.png", yellow, error)) << error;
    app->Materials().SetContentRoot(root);
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false, Color(0.f, 0.f, 0.f, 1.f));
    Mesh({-2.f, 0, 0}, {EMeshKind::Box, Vec3(1.5f)}, Colors::White, EShader::Unlit);
    MeshRenderer& ball = Mesh({2.f, 0, 0}, {EMeshKind::Sphere, Vec3(1.5f)}, Colors::White, EShader::Unlit);
    ball.SharedMaterial()->SetTexture("_MainTex", "textures/yellow.png");
    RenderFrames();
    Renderer& renderer = *app->GetRenderer();
    EXPECT_EQ(renderer.MeshCount(), 2u);
    EXPECT_EQ(renderer.TextureCount(), 1u);

    // An inactive object does not count as a user, although it still holds its mesh description
    // and material. That is why it can come back later without being set up again.
    ball.Object().SetActive(false);
    // Called directly, so the counts can be checked at once instead of some frames later.
    renderer.ReleaseUnused();
    EXPECT_EQ(renderer.MeshCount(), 1u) << "the sphere's mesh went with the last sphere";
    EXPECT_EQ(renderer.TextureCount(), 0u);
    RenderFrames();
    // the box still draws
    ExpectNear(AtWorld({-2.f, 0, 0}), Colors::White);

    ball.Object().SetActive(true);
    RenderFrames();
    // built and loaded again
    ExpectNear(AtWorld({2.f, 0, 0}), Color(1.f, 200.f / 255.f, 0.f, 1.f));
    EXPECT_EQ(renderer.MeshCount(), 2u);
    std::filesystem::remove_all(root);
}

TEST_F(GlScene, AnUnloadedSceneLeavesNoMeshesBehindAFewFramesLater) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    Mesh({0, 0, 0}, {EMeshKind::Box, Vec3(1.f)}, Colors::White, EShader::Unlit);
    // A level's worth of scenery: many renderers in shapes the rest of the world does not use.
    Scene& level = scenes->CreateScene("Level");
    for (int i = 0; i < 300; ++i) {
        GameObject& o = level.CreateObject("Rock");
        o.GetTransform().SetLocalPosition({float(i % 20) - 10.f, float(i / 20) - 7.f, 20.f});
        // The segments run from 4 to 43, giving 40 different sphere shapes. Size would not tell
        // them apart, as spheres that differ only in size share a mesh.
        o.AddComponent<MeshRenderer>().SetMesh({EMeshKind::Sphere, Vec3(0.5f), 0.f, 4 + i % 40});
    }
    RenderFrames();
    Renderer& renderer = *app->GetRenderer();
    EXPECT_GT(renderer.MeshCount(), 30u);
    // Unloading is only requested here and takes effect while frames run. The 40 steps that follow
    // leave time for that and for the renderer to drop what nobody uses, without an explicit
    // release call.
    scenes->UnloadSceneAsync("Level");
    RenderFrames(40);
    EXPECT_EQ(renderer.MeshCount(), 1u) << "only the box that is still there";
}

TEST_F(GlScene, FramesInFlightStayBoundedWhateverTheDriverQueues) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    // Fifty finely divided spheres give each frame some real work, so that the driver has
    // something to queue.
    for (int i = 0; i < 50; ++i) {
        Mesh({float(i % 10) - 5.f, float(i / 10) - 2.f, 5.f}, {EMeshKind::Sphere, Vec3(0.8f), 0.f, 32},
             Colors::White);
    }
    // As the application loop does it: the wait comes before a frame's draws, not after the
    // swap before, so the two last frames may both still be drawing between frames.
    FrameFences fences;
    for (int frame = 0; frame < 8; ++frame) {
        fences.WaitForRoom();
        // After the wait there must be room for the coming frame, hence one less than the maximum.
        // Ending the frame may fill that place, but not go beyond it.
        EXPECT_LE(fences.Pending(), FrameFences::kMaxFramesInFlight - 1) << "frame " << frame;
        app->GetRenderer()->Render(app->DrawableSize(), 1.f / 60.f);
        fences.EndFrame();
        EXPECT_LE(fences.Pending(), FrameFences::kMaxFramesInFlight) << "frame " << frame;
    }
    EXPECT_EQ(fences.Pending(), FrameFences::kMaxFramesInFlight)
        << "the last two frames may still be drawing";
    // Releasing drops the remaining fences, so nothing is pending however far the drawing has got.
    fences.Release();
    EXPECT_EQ(fences.Pending(), 0);
}

TEST_F(GlScene, AFrameUnderAnOpaqueCoverDrawsNoSceneButItsOverlaysAndIsDrawnAgainWhenUncovered) {
    Camera({0, 0, -10}, {0, 0, 0});
    Environment(false);
    Mesh({0, 0, 0}, {EMeshKind::Box, Vec3(3.f)}, Color(0.9f, 0.1f, 0.1f, 1.f), EShader::Unlit);
    Renderer& renderer = *app->GetRenderer();
    bool covered = true;
    int overlayRuns = 0;
    // The query captures the flag by reference, so changing the variable later uncovers the scene
    // without registering anything again.
    renderer.SetCoverQuery([&](Vec2i) { return covered; });
    renderer.AddOverlayPass([&](Vec2i) { ++overlayRuns; });
    // Calls the renderer directly, so one call is one frame and the overlay count goes up by
    // exactly 1 each time.
    renderer.Render(app->DrawableSize(), 0.f);
    EXPECT_TRUE(renderer.Stats().sceneCovered);
    EXPECT_EQ(renderer.Stats().drawCalls, 0) << "nothing of the scene is drawn under the cover";
    EXPECT_EQ(renderer.Stats().visibleObjects, 1) << "what it hides is still gathered, for its uploads";
    EXPECT_EQ(overlayRuns, 1);
    image = renderer.ReadPixels(app->DrawableSize());
    ExpectNear(At(kSize.x / 2, kSize.y / 2), Color(0.f, 0.f, 0.f, 1.f)); // only cleared: no box

    covered = false;
    renderer.Render(app->DrawableSize(), 0.f);
    EXPECT_FALSE(renderer.Stats().sceneCovered);
    EXPECT_GT(renderer.Stats().drawCalls, 0);
    EXPECT_EQ(overlayRuns, 2);
    image = renderer.ReadPixels(app->DrawableSize());
    ExpectNear(At(kSize.x / 2, kSize.y / 2), Color(0.9f, 0.1f, 0.1f, 1.f));
}
