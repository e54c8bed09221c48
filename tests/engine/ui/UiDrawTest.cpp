// Fill geometry, batching into few commands, text measurement and layout, number formats.
#include "support/UiTestScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiNumberFormat.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Screen;

namespace {
// Checks the drawing side of the interface from geometry up to whole screens. Fill polygons and a
// rotated shape are tested directly, while the screen tests build elements on a canvas, call
// BuildDrawList and inspect the commands and vertices that come out. Text is measured through the
// same font the screen draws with, so expected positions come from Measure and not from fixed
// numbers. Sprites are loaded by systems with and without pixels, which must agree on sizes.
float Area(const std::vector<Vec2>& polygon) {
    // Shoelace formula: the cross products of neighbouring corners sum to twice the signed area, 2
    // or -2 for the unit square. The modulo closes the polygon from last corner to first, and abs
    // makes the winding direction irrelevant. An empty polygon gives 0.
    float twice = 0.f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}
Vec4 Bounds(const std::vector<Vec2>& polygon) {
    // Starts inside out, so the first point replaces both corners. An empty polygon would come
    // back as lo 1e9 and hi -1e9.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& p : polygon) {
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return Vec4(lo, hi);
}
} // namespace

// The polygons lie in the unit square with y pointing down, so for the straight fills the area
// equals the amount.
TEST(UiFill, CoversTheFilledShareOfTheRectangle) {
    const struct {
        UiFillKind kind;
        float amount;
        // As the rows show, a horizontal fill starts at the left for 0 and at the right for 1, a
        // vertical one at the bottom for 0 and at the top for 1. A radial fill starts at the top
        // for 0 and at the bottom for 2.
        int origin;
        bool clockwise;
        Vec4 bounds; // min x, min y, max x, max y of what is drawn
        float area;  // radial fills sweep an angle, so off the diagonals area and amount differ
    } cases[] = {
        {UiFillKind::Horizontal, 0.25f, 0, true, {0.f, 0.f, 0.25f, 1.f}, 0.25f},
        {UiFillKind::Horizontal, 0.25f, 1, true, {0.75f, 0.f, 1.f, 1.f}, 0.25f},
        {UiFillKind::Vertical, 0.3f, 0, true, {0.f, 0.7f, 1.f, 1.f}, 0.3f}, // from the bottom (y down)
        {UiFillKind::Vertical, 0.3f, 1, true, {0.f, 0.f, 1.f, 0.3f}, 0.3f},
        {UiFillKind::Radial, 0.25f, 0, true, {0.5f, 0.f, 1.f, 0.5f}, 0.25f},  // top, clockwise: upper right
        {UiFillKind::Radial, 0.25f, 0, false, {0.f, 0.f, 0.5f, 0.5f}, 0.25f}, // anticlockwise: upper left
        {UiFillKind::Radial, 0.5f, 2, true, {0.f, 0.f, 0.5f, 1.f}, 0.5f}, // from the bottom round the left
        {UiFillKind::Radial, 0.125f, 0, true, {0.5f, 0.f, 1.f, 0.5f}, 0.125f},
        // 288 degrees from the top: ends on the left edge 18 degrees above the middle.
        {UiFillKind::Radial,
         0.8f,
         0,
         true,
         {0.f, 0.f, 1.f, 1.f},
         1.f - (0.125f + 0.25f * (0.5f - 0.5f * std::tan(0.314159265f)))},
    };
    for (const auto& c : cases) {
        UiFill fill{c.kind, c.amount, c.origin, c.clockwise};
        const std::vector<Vec2> polygon = UiFillPolygon(fill);
        // Worked for the 0.8 row: the sweep meets the left edge 0.5 * tan(18 degrees) = 0.162
        // above the middle. What stays empty is the triangle from there to the corner, 0.25 *
        // 0.338 = 0.084, and the one from the corner to the top middle, 0.125. That leaves 0.791
        // filled, not 0.8.
        EXPECT_NEAR(Area(polygon), c.area, 1e-4f) << int(c.kind) << " " << c.amount << " origin " << c.origin;
        const Vec4 b = Bounds(polygon);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(b[i], c.bounds[i], 1e-4f) << int(c.kind) << " " << c.amount << " bound " << i;
        }
    }
    // Nothing filled means no polygon at all, not one with zero area.
    EXPECT_TRUE(UiFillPolygon({UiFillKind::Radial, 0.f}).empty());
    // At a full turn the sweep ends where it began, and this must still give the whole square and
    // not an empty one.
    EXPECT_NEAR(Area(UiFillPolygon({UiFillKind::Radial, 1.f})), 1.f, 1e-5f);
}

// Four shadowed buttons, four labels and a bar fit into one command only if shapes and text use
// the same texture. That is why the command must carry the font texture and cover all the indices.
TEST(UiDraw, AScreenOfShapesAndTextIsOneCommand) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    for (int i = 0; i < 4; ++i) {
        UiImage& button =
            screen.Image(canvas, "Button", {0.5f, 0.5f}, {0.f, 300.f * float(i)}, {500.f, 160.f});
        button.SetShape(EUiShape::Rounded);
        button.SetShadow({0.f, 0.f, 0.f, 0.3f}, {0.f, 10.f});
        GameObject& label =
            screen.Element(button.Object(), "Label", {0.5f, 0.5f}, {0.f, 0.f}, {500.f, 160.f});
        label.AddComponent<UiText>().SetText("Play " + std::to_string(i));
    }
    UiImage& bar = screen.Image(canvas, "Bar", {0.5f, 0.f}, {0.f, 100.f}, {800.f, 50.f});
    bar.SetFillMethod(EUiFillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    UiDrawList list;
    screen.ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, screen.ui.FontTexture());
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
    EXPECT_EQ(list.screenSize, Vec2(1080.f, 1920.f));
    // The half-filled bar ends at the middle of its rectangle.
    float barRight = 0.f;
    for (const UiVertex& v : list.vertices) {
        // In shape vertices, shape.x and shape.y hold half the size of the full rectangle, here
        // 400 and 25 for the 800 by 50 bar. That picks the bar out from the buttons.
        if (v.mode == UiVertexMode::Shape && v.shape.x == 400.f && v.shape.y == 25.f) {
            barRight = std::max(barRight, v.position.x);
        }
    }
    // The bar is centred on x = 540 and runs from 140 to 940; half of 800 added to 140 gives 540.
    // Had no vertex matched, barRight would still be 0 and the test would fail.
    EXPECT_FLOAT_EQ(barRight, 540.f);
}

TEST(UiDraw, HiddenAndTransparentElementsDrawNothing) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    UiImage& hidden = screen.Image(canvas, "Hidden", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
    UiImage& clear = screen.Image(canvas, "Clear", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
    hidden.Object().SetActive(false);
    // Zero alpha has to be skipped while building. Invisible quads would look the same on screen
    // but still fill the vertex list.
    clear.SetColor({1.f, 1.f, 1.f, 0.f});
    UiDrawList list;
    screen.ui.BuildDrawList(list);
    EXPECT_TRUE(list.vertices.empty());
}

TEST(UiFont, MeasuresLinearlyInSizeAndWrapsAtSpaces) {
    Screen screen;
    const UiFont& font = screen.ui.Font();
    const Vec2 small = font.Measure("Coins 1,250", 40.f);
    const Vec2 big = font.Measure("Coins 1,250", 80.f);
    EXPECT_GT(small.x, 100.f);
    // Doubling the font size doubles the width, so glyph advances are not rounded to whole pixels
    // on the way.
    EXPECT_NEAR(big.x, small.x * 2.f, 0.01f);
    EXPECT_NEAR(big.y, font.LineHeight(80.f), 0.01f);
    EXPECT_LT(font.Measure("iii", 50.f).x, font.Measure("WWW", 50.f).x);

    const float oneLine = font.Measure("tap to start the run", 50.f).x;
    // At 60 percent of the full width the sentence cannot fit on one line, but breaks at a space
    // into two that do.
    const std::vector<UiTextLine> lines = font.Layout("tap to start the run", 50.f, oneLine * 0.6f);
    ASSERT_EQ(lines.size(), 2u);
    for (const UiTextLine& line : lines) {
        EXPECT_LE(line.width, oneLine * 0.6f);
    }
    EXPECT_EQ(font.Layout("a\nb\n\nc", 50.f, 0.f).size(), 4u) << "newlines make lines, empty ones too";
    EXPECT_EQ(font.Layout("unbreakable", 50.f, 10.f).size(), 1u) << "a long word stays whole";
    EXPECT_NEAR(font.Measure("a\nb", 50.f).y, font.LineHeight(50.f) * 2.f, 0.01f);
    // The literal is split because a hex escape takes all the hex digits that follow: unsplit, the
    // 2 would be read as part of \x97. The bytes C3 97 decode to (3 << 6) + 0x17 = 0xD7, the
    // multiplication sign.
    EXPECT_EQ(UiFont::DecodeUtf8("x\xC3\x97"
                                 "2"),
              std::u32string(U"x\u00D72"));
}

TEST(UiText, AlignsInsideItsRectangle) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    GameObject& box = screen.Element(canvas, "Box", {0.f, 0.f}, {0.f, 0.f}, {600.f, 200.f});
    // With anchor, position and pivot all at zero, the box begins at the left edge of the screen,
    // so positions in the box equal screen positions.
    box.GetComponent<UiRect>()->SetPivot({0.f, 0.f});
    UiText& text = box.AddComponent<UiText>();
    text.SetText("123");
    text.SetFontSize(60.f);
    const float width = screen.ui.Font().Measure("123", 60.f).x;
    const struct {
        EUiTextAlign align;
        float left; // where the pen starts
    } cases[] = {{EUiTextAlign::Left, 0.f},
                 {EUiTextAlign::Center, (600.f - width) / 2},
                 {EUiTextAlign::Right, 600.f - width}};
    for (const auto& c : cases) {
        text.SetAlignment(c.align, EUiTextVerticalAlign::Top);
        UiDrawList list;
        screen.ui.BuildDrawList(list);
        // Without vertices minX would stay at 1e9 and the comparison below would say nothing
        // useful.
        ASSERT_FALSE(list.vertices.empty());
        float minX = 1e9f;
        for (const UiVertex& v : list.vertices) {
            minX = std::min(minX, v.position.x);
        }
        // Glyph quads start a little left of the pen by the distance-field padding.
        EXPECT_NEAR(minX, c.left, 8.f) << int(c.align);
    }
    // The preferred width is that of the text itself; the 600 wide box does not enter into it.
    EXPECT_NEAR(text.PreferredSize(screen.ui).x, width, 1e-3f);
}

TEST(UiNumberFormat, GroupsThousandsRoundsAndShortens) {
    const struct {
        std::string actual, expected;
    } cases[] = {
        {UiNumberFormat::Fixed(0), "0"},
        {UiNumberFormat::Fixed(999), "999"},
        {UiNumberFormat::Fixed(1234567), "1,234,567"},
        {UiNumberFormat::Fixed(-1234.5, 1), "-1,234.5"},
        {UiNumberFormat::Fixed(0.5, 2), "0.50"},
        {UiNumberFormat::Fixed(2.5), "3"},
        {UiNumberFormat::Fixed(-0.004, 2), "0.00"},
        {UiNumberFormat::Fixed(1234.5, 0, false), "1235"},
        {UiNumberFormat::Compact(9999), "9,999"},
        {UiNumberFormat::Compact(12345), "12.3K"},
        {UiNumberFormat::Compact(100000), "100K"},
        {UiNumberFormat::Compact(9999999), "9.9M"},
        {UiNumberFormat::Compact(2500000000.0), "2.5B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(UiSprite, SmallPicturesShareOneAtlasAndBadPathsAreNamed) {
    Screen screen;
    const UiSprite* coin = screen.ui.LoadSprite("ui/icons/coin.png");
    const UiSprite* lock = screen.ui.LoadSprite("ui/icons/lock.png");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(lock, nullptr);
    // Sharing a texture is what lets small pictures be drawn without a change of texture between
    // them; the uv rectangles must then differ.
    EXPECT_EQ(coin->texture, lock->texture);
    EXPECT_NE(coin->uv, lock->uv);
    EXPECT_EQ(coin->size, Vec2i(128, 128));
    // The same pointer comes back, so callers may compare sprites by address.
    EXPECT_EQ(screen.ui.LoadSprite("ui/icons/coin.png"), coin) << "loaded once";
    const UiTextureData* atlas = screen.ui.Textures().Find(coin->texture);
    ASSERT_NE(atlas, nullptr);
    // The coin's centre pixel is opaque gold in the atlas.
    const int cx = int(coin->uv.x * float(atlas->width)) + 64,
              cy = int(coin->uv.y * float(atlas->height)) + 64;
    // Four bytes per pixel with alpha last. The uv corner times the atlas size gives the first
    // pixel of the coin, and 64 is half of its 128. Casting to size_t first keeps the product out
    // of int.
    EXPECT_EQ(atlas->pixels[(size_t(cy) * size_t(atlas->width) + size_t(cx)) * 4 + 3], 255);
    for (const char* bad : {"ui/icons/none.png", "../secret.png"}) {
        ScopedLogCapture log;
        // A missing picture and a path leading out of the content folder are handled alike: null,
        // and an error line containing the path as it was given.
        EXPECT_EQ(screen.ui.LoadSprite(bad), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad));
    }
}

// Where nothing draws, pictures are read for their size only and the font for its metrics.
TEST(UiSprite, WithoutPixelsSizesAndErrorsStayAndNoTextureIsMade) {
    UiSystem ui(HATCHLING_DEFAULT_CONTENT_DIR, /*keepPixels=*/false);
    const UiSprite* coin = ui.LoadSprite("ui/icons/coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size, Vec2i(128, 128));
    // Texture 0 means no texture, which is why looking it up below finds nothing.
    EXPECT_EQ(coin->texture, 0u);
    EXPECT_EQ(ui.Textures().Find(coin->texture), nullptr);
    EXPECT_EQ(ui.LoadSprite("ui/icons/coin.png"), coin) << "loaded once";
    // A picture bigger than an atlas slot is sized the same as with pixels.
    UiSystem drawing(HATCHLING_DEFAULT_CONTENT_DIR);
    for (const char* path : {"ui/icons/lock.png", "images/settings/bonus_background.png"}) {
        const UiSprite* sized = ui.LoadSprite(path);
        const UiSprite* drawn = drawing.LoadSprite(path);
        ASSERT_NE(sized, nullptr) << path;
        ASSERT_NE(drawn, nullptr) << path;
        EXPECT_EQ(sized->size, drawn->size) << path;
    }
    // The last path leads to JSON, so reading only the size must still notice that a file is no
    // picture.
    for (const char* bad : {"ui/icons/none.png", "../secret.png", "configs/V00.json"}) {
        ScopedLogCapture log;
        EXPECT_EQ(ui.LoadSprite(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad)) << bad;
    }
    const UiFont& font = ui.Font();
    EXPECT_TRUE(font.Atlas().pixels.empty());
    // Compared exactly: layout worked out where nothing draws must match layout on a drawing
    // system. The check that follows rules out both being zero.
    EXPECT_EQ(font.Measure("Level 12", 40.f), drawing.Font().Measure("Level 12", 40.f));
    EXPECT_GT(font.Measure("Level 12", 40.f).x, 0.f);
}

TEST(UiDraw, ARotatedPieceTurnsClockwiseAboutItsPivotAndKeepsItsShapeFrame) {
    UiDrawList list;
    UiDrawBuilder builder(list);
    // A 20x100 bar standing on the point (50, 200), turned a quarter clockwise about its foot.
    const Vec4 rect(40.f, 100.f, 20.f, 100.f);
    UiShapeStyle style;
    style.radius = 10.f;
    builder.Shape(rect, style, {}, UiRotation{glm::radians(90.f), Vec2(50.f, 200.f)});
    builder.Shape(rect, style); // unturned, for comparison
    // Four vertices per shape and none for a shadow. Indices 0 to 3 belong to the turned bar and 4
    // to 7 to the upright one, which the loop relies on when it pairs i with i + 4.
    ASSERT_EQ(list.vertices.size(), 8u);
    Vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < 4; ++i) {
        lo = glm::min(lo, list.vertices[i].position), hi = glm::max(hi, list.vertices[i].position);
        // The rounded corners are computed in the unturned frame.
        EXPECT_EQ(list.vertices[i].local, list.vertices[i + 4].local);
    }
    // Clockwise on a y-down screen: the top of the bar now points right, the foot stays put.
    EXPECT_NEAR(lo.x, 50.f, 1e-3f);
    // A quarter turn clockwise with y down takes an offset (dx, dy) from the pivot to (-dy, dx).
    // The top middle (50, 100) has offset (0, -100) and lands at (150, 200), while the half width
    // of 10 becomes y 190 to 210.
    EXPECT_NEAR(hi.x, 150.f, 1e-3f);
    EXPECT_NEAR(lo.y, 190.f, 1e-3f);
    EXPECT_NEAR(hi.y, 210.f, 1e-3f);
}
