// Finding an opaque full-screen cover in a draw list: only a flat, unturned, fully opaque
// rectangle whose soft edge and corners lie outside the screen counts, and the topmost wins;
// on the GL backend, drawing from the cover on (a flat one as a clear) gives exactly the pixels
// of drawing everything.
#include "engine/ui/UiOpaqueCover.h"
#include "engine/core/Error.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiPreviewWindow.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTextures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Engine;

namespace {

constexpr Vec2 kScreen{100.f, 200.f};
// Colours are packed with alpha in the top byte and red in the lowest, so 0xFF1A0A0D is opaque
// with red 0x0D, green 0x0A and blue 0x1A.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// A veil as the game lays it out: the screen and a wide band around it.
constexpr Vec4 kVeil{-400.f, -400.f, 900.f, 1000.f};

// The screen size is set here because the search for a cover measures against it and finds none
// without it.
UiDrawList ListWith(const std::function<void(UiDrawBuilder&)>& build) {
    UiDrawList list;
    list.screenSize = kScreen;
    UiDrawBuilder builder(list);
    build(builder);
    return list;
}

} // namespace

TEST(UiOpaqueCover, CountsOnlyFlatOpaqueRectanglesReachingPastEveryEdge) {
    // The plain veil spans -400 to 500 across and -400 to 600 down, far past the 100x200 screen.
    // Most cases below change one property of it, so a wrong answer points to that property.
    const struct {
        const char* what;
        std::function<void(UiDrawBuilder&)> build;
        bool cover;
    } cases[] = {
        {"a veil", [](UiDrawBuilder& b) { b.Shape(kVeil, {kOpaqueBlack}); }, true},
        {"a veil one step from opaque", [](UiDrawBuilder& b) { b.Shape(kVeil, {0xFE000000u}); }, false},
        {"exactly the screen: its soft edge shows what is beneath",
         [](UiDrawBuilder& b) {
             b.Shape({0.f, 0.f, 100.f, 200.f}, {kOpaqueBlack});
         },
         false},
        {"short of the right edge",
         [](UiDrawBuilder& b) {
             // The right edge is at -10 + 110 = 100, exactly the screen's edge, so the soft edge
             // would fall on visible pixels.
             b.Shape({-10.f, -10.f, 110.f, 220.f}, {kOpaqueBlack});
         },
         false},
        {"short of the bottom edge",
         [](UiDrawBuilder& b) {
             // The bottom edge is at -10 + 211 = 201. One pixel past the screen is still too
             // little room for the soft edge.
             b.Shape({-10.f, -10.f, 120.f, 211.f}, {kOpaqueBlack});
         },
         false},
        {"round corners that reach into the screen",
         [](UiDrawBuilder& b) {
             // The rectangle reaches 10 past every edge, but each corner's 30-unit square runs
             // from -10 to 20 and so overlaps the screen.
             b.Shape({-10.f, -10.f, 120.f, 220.f}, {kOpaqueBlack, 30.f});
         },
         false},
        {"round corners well outside",
         [](UiDrawBuilder& b) {
             b.Shape(kVeil, {kOpaqueBlack, 30.f});
         },
         true},
        {"a translucent outline",
         [](UiDrawBuilder& b) {
             b.Shape(kVeil, {kOpaqueBlack, 0.f, 5.f, 0x80FFFFFFu});
         },
         false},
        {"an opaque outline",
         [](UiDrawBuilder& b) {
             b.Shape(kVeil, {kOpaqueBlack, 0.f, 5.f, 0xFFFFFFFFu});
         },
         true},
        {"turned",
         [](UiDrawBuilder& b) {
             // Turned slightly around its own centre, it would still hide the whole screen, but a
             // turned shape is refused however large it is.
             b.Shape(kVeil, {kOpaqueBlack}, {}, {0.01f, Vec2(50.f, 100.f)});
         },
         false},
        {"half filled",
         [](UiDrawBuilder& b) {
             b.Shape(kVeil, {kOpaqueBlack}, {UiFillKind::Horizontal, 0.5f});
         },
         false},
        {"radially filled all round (a fan, not a quad)",
         [](UiDrawBuilder& b) {
             b.Shape(kVeil, {kOpaqueBlack}, {UiFillKind::Radial, 0.999f});
         },
         false},
        {"a picture: its texels may be translucent",
         [](UiDrawBuilder& b) {
             b.Picture(kVeil, 7, {0.f, 0.f, 1.f, 1.f}, 0xFFFFFFFFu);
         },
         false},
        {"nothing", [](UiDrawBuilder&) {}, false},
    };
    for (const auto& c : cases) {
        const UiDrawList list = ListWith(c.build);
        // Only whether a cover is found is compared here.
        EXPECT_EQ(FindOpaqueCover(list).has_value(), c.cover) << c.what;
    }
}

TEST(UiOpaqueCover, TheTopmostCoverHidesWhatCameBeforeAndNotWhatComesAfter) {
    UiDrawList list = ListWith([](UiDrawBuilder& b) {
        // Each shape or picture adds four vertices and six indices, so the five start at indices
        // 0, 6, 12, 18 and 24. The second veil is therefore at 18, and 30 - 18 = 12 indices remain
        // to be drawn.
        b.Shape({10.f, 10.f, 30.f, 30.f}, {0xFF0000FFu}, {}, {});        // a button beneath
        b.Shape(kVeil, {kOpaqueBlack});                                  // first veil
        b.Picture({0.f, 0.f, 50.f, 50.f}, 3, {0.f, 0.f, 1.f, 1.f}, ~0u); // a picture on it
        b.Shape(kVeil, {0xFF202020u});                                   // second veil
        b.Shape({20.f, 20.f, 10.f, 10.f}, {0xFFFFFFFFu});                // loading text on top
    });
    const std::optional<uint32_t> cover = FindOpaqueCover(list);
    ASSERT_TRUE(cover.has_value());
    // Shape quads are six indices each; the picture opened a command of its own.
    EXPECT_EQ(*cover, 18u);
    // The result is a position in the index list, not a vertex number, so it has to go through the
    // indices to reach the quad's colour.
    EXPECT_EQ(list.vertices[list.indices[*cover]].color, 0xFF202020u);
    EXPECT_EQ(list.indices.size() - *cover, 12u) << "the second veil and what lies on it";

    // A cover in a clipped command covers only the clip.
    UiDrawList clipped = ListWith([](UiDrawBuilder& b) { b.Shape(kVeil, {kOpaqueBlack}); });
    // The clip ends at 150 of 200, leaving the bottom 50 rows uncovered although the rectangle
    // itself reaches past them.
    clipped.commands.back().clip = Vec4(0.f, 0.f, 100.f, 150.f);
    EXPECT_FALSE(FindOpaqueCover(clipped).has_value());
    UiDrawList unsized = ListWith([](UiDrawBuilder& b) { b.Shape(kVeil, {kOpaqueBlack}); });
    unsized.screenSize = Vec2(0.f);
    EXPECT_FALSE(FindOpaqueCover(unsized).has_value()) << "no screen size, no claim";
}

TEST(UiOpaqueCover, AFlatCoverGivesItsColourAndAnyOtherGivesNone) {
    // All of these are covers, but only some can be replaced by a clear. The 500-wide outline is
    // wider than the 400 units between the veil's edge and the screen, so two colours may be
    // visible; the 30-wide one shares the fill's colour and changes nothing.
    const struct {
        const char* what;
        UiShapeStyle style;
        int cornerColoured; // a corner given another colour, -1 for none
        std::optional<uint32_t> flat;
    } cases[] = {
        {"a black veil", {kOpaqueBlack}, -1, kOpaqueBlack},
        {"a coloured panel with round corners off screen", {0xFF1A0A0Du, 40.f}, -1, 0xFF1A0A0Du},
        {"an outline of its own colour", {0xFF1A0A0Du, 0.f, 30.f, 0xFF1A0A0Du}, -1, 0xFF1A0A0Du},
        {"an outline of another colour, wide enough to reach the screen",
         {kOpaqueBlack, 0.f, 500.f, 0xFFFFFFFFu},
         -1,
         std::nullopt},
        {"a gradient: one corner another colour", {kOpaqueBlack}, 2, std::nullopt},
        {"a gradient at the first corner", {kOpaqueBlack}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        UiDrawList list = ListWith([&](UiDrawBuilder& b) {
            b.Shape({10.f, 10.f, 30.f, 30.f}, {0xFF0000FFu}); // a button beneath
            b.Shape(kVeil, c.style);
        });
        if (c.cornerColoured >= 0) {
            // The button beneath owns vertices 0 to 3, so the veil's corners are 4 to 7. The new
            // colour is opaque too, so the quad stays a cover and only its flatness is lost.
            list.vertices[4 + c.cornerColoured].color = 0xFF00FF00u;
        }
        const std::optional<uint32_t> cover = FindOpaqueCover(list);
        ASSERT_TRUE(cover.has_value()) << c.what;
        EXPECT_EQ(FlatCoverColor(list, *cover), c.flat) << c.what;
    }
    // An index that names no quad of the list is no cover.
    const UiDrawList veil = ListWith([](UiDrawBuilder& b) { b.Shape(kVeil, {kOpaqueBlack}); });
    // The veil alone has indices 0 to 5, so 6 is just past the end and must be turned down rather
    // than read.
    EXPECT_FALSE(FlatCoverColor(veil, 6u).has_value());
}

TEST(UiOpaqueCover, DrawingFromTheCoverGivesThePixelsOfDrawingEverything) {
    // The last argument of 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<UiPreviewWindow> window;
    try {
        window = std::make_unique<UiPreviewWindow>(Vec2i(120, 200), "test");
    } catch (const Error& e) {
        GTEST_SKIP() << "no GL ES context here: " << e.what();
    }
    // The drawable size may differ from the size asked for, so the list, the veil and the sampling
    // all follow the real one.
    const Vec2i size = window->DrawableSize();
    UiDrawList list;
    list.screenSize = Vec2(size);
    UiDrawBuilder builder(list);
    builder.Shape({5.f, 5.f, 60.f, 40.f}, {0xFF00FF00u, 8.f});
    builder.Shape({-400.f, -400.f, float(size.x) + 800.f, float(size.y) + 800.f}, {0xFF1A0A0Du, 40.f});
    builder.Shape({30.f, 60.f, 40.f, 20.f}, {0xFFFFFFFFu, 6.f});
    const std::optional<uint32_t> cover = FindOpaqueCover(list);
    ASSERT_TRUE(cover.has_value());

    UiTextures textures;
    // Declared after the window, so the renderer and textures are destroyed before it.
    UiRenderer renderer;
    // The two runs get different backgrounds, so any sampled pixel that the veil fails to cover
    // differs between them.
    auto frame = [&](const Vec4& background, std::optional<uint32_t> overCover) {
        window->Clear(background);
        if (overCover) {
            renderer.DrawOverCover(list, textures, size, *overCover);
        } else {
            renderer.Draw(list, textures, size);
        }
        // Every third pixel each way, the edges included: enough to see anything beneath.
        std::vector<uint8_t> pixels;
        // The step is 3 while that stays inside, then whatever is left to reach the last row, then
        // 3 again to leave the loop. With 200 rows it visits 0, 3, up to 198, then 199.
        for (int y = 0; y < size.y; y += (y + 3 < size.y || y == size.y - 1) ? 3 : size.y - 1 - y) {
            for (int x = 0; x < size.x; x += (x + 3 < size.x || x == size.x - 1) ? 3 : size.x - 1 - x) {
                // Adding 0.5 before the cast rounds to the nearest byte, since the cast itself
                // cuts off the fraction; 1.0 becomes 255.5 and still fits as 255.
                const Vec4 p = window->ReadPixel(x, y) * 255.f + 0.5f;
                pixels.insert(pixels.end(), {uint8_t(p.x), uint8_t(p.y), uint8_t(p.z), uint8_t(p.w)});
            }
        }
        return pixels;
    };
    const std::vector<uint8_t> everything = frame({1.f, 0.f, 1.f, 1.f}, std::nullopt);
    const std::vector<uint8_t> fromCover = frame({0.f, 1.f, 1.f, 1.f}, *cover);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of bytes.
    EXPECT_TRUE(everything == fromCover) << "a different background and no button beneath, same picture";
    EXPECT_TRUE(FlatCoverColor(list, *cover).has_value()) << "this cover is drawn as a clear";
    size_t veilPixels = 0;
    for (size_t i = 0; i < everything.size(); i += 4) {
        veilPixels += everything[i] == 0x0D && everything[i + 1] == 0x0A && everything[i + 2] == 0x1A ? 1 : 0;
    }
    // There are four bytes per sample, so the bound is three quarters of the samples. It rules out
    // two pictures that agree only because nothing was drawn.
    EXPECT_GT(veilPixels, everything.size() / 4 * 3 / 4) << "most of the screen is the veil's colour";
}
