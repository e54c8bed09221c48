// The GL ES backend on SDL's offscreen driver: analytic shapes keep their exact outline (round
// corners, outlines), text shows fill and outline colours, a screen is a draw call per run of
// one colouring (shapes, text, pictures), and a shape whose edge lies off screen takes its
// plain colour with the same bytes.
#include "support/UiTestScreen.h"

#include "engine/core/Error.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiPreviewWindow.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace Engine;

namespace {
bool Near(const Vec4& a, const Vec4& b, float tolerance = 0.05f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec4(tolerance)));
}
} // namespace

TEST(UiRenderer, DrawsCrispShapesAndOutlinedTextWithADrawPerColouring) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<UiPreviewWindow> window;
    try {
        window = std::make_unique<UiPreviewWindow>(Vec2i(400, 400), "test");
    } catch (const Error& e) {
        GTEST_SKIP() << "no GL ES context here: " << e.what();
    }
    const Vec2i size = window->DrawableSize();
    UiTest::Screen screen(size);
    GameObject& canvas = screen.Canvas();
    canvas.GetComponent<UiCanvas>()->SetReferenceResolution(Vec2(size));
    UiImage& box = screen.Image(canvas, "Box", {0.f, 0.f}, {200.f, 200.f}, {300.f, 300.f});
    box.SetColor({1.f, 0.f, 0.f, 1.f});
    box.SetShape(EUiShape::Rounded);
    box.SetCornerRadius(60.f);
    box.SetOutline(10.f, {0.f, 0.f, 1.f, 1.f});
    GameObject& label = screen.Element(canvas, "Label", {0.f, 0.f}, {200.f, 200.f}, {300.f, 200.f});
    UiText& text = label.AddComponent<UiText>();
    text.SetText("I");
    text.SetFontSize(160.f);
    text.SetColor({1.f, 1.f, 1.f, 1.f});
    text.SetOutline(8.f, {0.f, 0.f, 0.f, 1.f});

    UiDrawList list;
    screen.ui.BuildDrawList(list);
    UiRenderer renderer;
    window->Clear({0.f, 1.f, 0.f, 1.f});
    renderer.Draw(list, screen.ui.Textures(), size);
    EXPECT_EQ(renderer.LastDrawCalls(), 2) << "one command: the shape's run, then the text's";

    const Vec4 red(1.f, 0.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f), green(0.f, 1.f, 0.f, 1.f);
    EXPECT_TRUE(Near(window->ReadPixel(200, 80), red)) << "inside, above the text";
    EXPECT_TRUE(Near(window->ReadPixel(200, 55), blue)) << "the outline band inside the top edge";
    EXPECT_TRUE(Near(window->ReadPixel(200, 45), green)) << "outside the top edge";
    EXPECT_TRUE(Near(window->ReadPixel(56, 56), green)) << "cut off by the round corner";
    EXPECT_TRUE(Near(window->ReadPixel(200, 200), Vec4(1.f))) << "the glyph's stem";
    // Some pixel beside the stem is the text outline.
    bool outline = false;
    for (int x = 200; x < 260 && !outline; ++x) {
        outline = Near(window->ReadPixel(x, 200), Vec4(0.f, 0.f, 0.f, 1.f), 0.1f);
    }
    EXPECT_TRUE(outline);
    // Edges are one soft pixel, not a blur: two pixels out it is clean background again.
    const Vec4 edge = window->ReadPixel(200, 50);
    EXPECT_FALSE(Near(edge, green, 0.01f) && Near(edge, blue, 0.01f));
    EXPECT_TRUE(Near(window->ReadPixel(200, 48), green, 0.02f));
    renderer.Release();
}

namespace {
// One full-screen picture quad drawing texture id.
UiDrawList PictureQuad(uint32_t texture, Vec2i size) {
    UiDrawList list;
    list.screenSize = Vec2(size);
    const Vec2 s(size);
    const Vec2 corners[] = {{0.f, 0.f}, {s.x, 0.f}, {s.x, s.y}, {0.f, s.y}};
    const Vec2 uvs[] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v;
        v.position = corners[i];
        v.uv = uvs[i];
        v.color = 0xFFFFFFFFu;
        v.mode = UiVertexMode::Picture;
        list.vertices.push_back(v);
    }
    list.indices = {0, 1, 2, 0, 2, 3};
    UiDrawCommand command;
    command.texture = texture;
    command.indexCount = 6;
    list.commands.push_back(command);
    return list;
}

UiTextureData Flat(uint8_t r, uint8_t g, uint8_t b) {
    UiTextureData data;
    data.width = data.height = 2;
    data.channels = 4;
    for (int i = 0; i < 4; ++i) {
        data.pixels.insert(data.pixels.end(), {r, g, b, 255});
    }
    return data;
}
} // namespace

// A picture that changes between frames is uploaded to a fresh texture object (so the draws
// still queued need not finish first); the next draw shows the new picture, and a picture that
// goes is freed.
TEST(UiRenderer, AChangedPictureDrawsTheNewOneAndAGonePictureIsFreed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<UiPreviewWindow> window;
    try {
        window = std::make_unique<UiPreviewWindow>(Vec2i(64, 64), "test");
    } catch (const Error& e) {
        GTEST_SKIP() << "no GL ES context here: " << e.what();
    }
    const Vec2i size = window->DrawableSize();
    UiTextures textures;
    const uint32_t id = textures.Add(Flat(255, 0, 0));
    UiRenderer renderer;
    const UiDrawList list = PictureQuad(id, size);
    window->Clear({0.f, 0.f, 0.f, 1.f});
    renderer.Draw(list, textures, size); // queued while the picture changes below
    UiTextureData& data = *textures.Find(id);
    data = Flat(0, 0, 255);
    data.id = id;
    data.version = 2;
    renderer.Draw(list, textures, size);
    EXPECT_TRUE(Near(window->ReadPixel(size.x / 2, size.y / 2), Vec4(0.f, 0.f, 1.f, 1.f)));
    EXPECT_EQ(renderer.UploadedTextures(), 1u);

    textures.Remove(id);
    window->Clear({0.f, 1.f, 0.f, 1.f});
    renderer.Draw(UiDrawList{}, textures, size);
    EXPECT_EQ(renderer.UploadedTextures(), 0u);
    // A draw naming the gone picture falls back to white instead of a stale texture.
    renderer.Draw(list, textures, size);
    EXPECT_TRUE(Near(window->ReadPixel(size.x / 2, size.y / 2), Vec4(1.f)));
    renderer.Release();
}

// A shape whose edge lies off screen (a dimmer or the veil over the whole screen) is drawn by a
// program that gives only its colour. The reference is the same list with that shape's distance
// field stretched by a thousandth, which the renderer cannot tell lies off screen and so draws
// with the shape's own program: every pixel is still deep inside, and the bytes must agree.
TEST(UiRenderer, AShapeWhoseEdgeLiesOffScreenGivesTheShapeProgramsPixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<UiPreviewWindow> window;
    try {
        window = std::make_unique<UiPreviewWindow>(Vec2i(120, 200), "test");
    } catch (const Error& e) {
        GTEST_SKIP() << "no GL ES context here: " << e.what();
    }
    const Vec2i size = window->DrawableSize();
    const Vec2 screen(size);
    const struct Case {
        const char* what;
        float reach; // how far the shape reaches past every edge of the screen
        UiShapeStyle style;
        int drawCalls; // beneath, the shape, above: three runs when it takes the plain colour
    } cases[] = {
        {"a translucent dimmer", 300.f, {0x8C000000u}, 3},
        {"round corners and an outline, both off screen", 300.f, {0x8C302010u, 60.f, 20.f, 0xFFFFFFFFu}, 3},
        {"an opaque panel", 300.f, {0xFF1A0A0Du}, 3},
        {"a soft edge one pixel past the screen", 1.f, {0x8C000000u}, 1},
        {"corners that reach onto the screen", 30.f, {0x8C000000u, 60.f}, 1},
    };
    UiTextures textures;
    UiRenderer renderer;
    for (const Case& c : cases) {
        UiDrawList list;
        list.screenSize = screen;
        UiDrawBuilder builder(list);
        builder.Shape({5.f, 5.f, 60.f, 40.f}, {0xFF00FF00u, 8.f});
        builder.Shape({20.f, 50.f, 80.f, 100.f}, {0xC0FF8000u, 30.f, 4.f, 0xFF0000FFu});
        builder.Shape({-c.reach, -c.reach, screen.x + 2.f * c.reach, screen.y + 2.f * c.reach}, c.style);
        builder.Shape({30.f, 60.f, 40.f, 20.f}, {0x80FFFFFFu, 6.f});
        ASSERT_EQ(list.vertices.size(), 16u);
        UiDrawList stretched = list;
        for (uint32_t v = 8; v < 12; ++v) {
            stretched.vertices[v].local *= 1.001f;
        }
        auto frame = [&](const UiDrawList& drawn, int& calls) {
            window->Clear({1.f, 0.f, 1.f, 1.f});
            renderer.Draw(drawn, textures, size);
            calls = renderer.LastDrawCalls();
            std::vector<uint8_t> pixels;
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    const Vec4 p = window->ReadPixel(x, y) * 255.f + 0.5f;
                    pixels.insert(pixels.end(), {uint8_t(p.x), uint8_t(p.y), uint8_t(p.z), uint8_t(p.w)});
                }
            }
            return pixels;
        };
        int calls = 0, referenceCalls = 0;
        const std::vector<uint8_t> pixels = frame(list, calls);
        const std::vector<uint8_t> reference = frame(stretched, referenceCalls);
        EXPECT_EQ(calls, c.drawCalls) << c.what;
        EXPECT_EQ(referenceCalls, 1) << c.what << ": the reference is all drawn by the shape program";
        EXPECT_TRUE(pixels == reference) << c.what;
        const size_t corner = (size_t(size.y - 1) * size_t(size.x) + size_t(size.x - 1)) * 4;
        EXPECT_NE(pixels[corner], 255) << c.what << ": the shape is drawn over the far corner";
    }
    renderer.Release();
}
