// The GL ES backend on SDL's offscreen driver: analytic shapes keep their exact outline (round
// corners, outlines), text shows fill and outline colours, and a screen is a draw call per run
// of one colouring (shapes, text, pictures).
#include "support/UiTestScreen.h"

#include "engine/core/Error.h"
#include "engine/ui/UiPreviewWindow.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
