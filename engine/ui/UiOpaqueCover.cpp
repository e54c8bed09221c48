// Only quads made by UiDrawBuilder::Shape count: a flat colour whose pixels are exact, unlike
// pictures (their texels may be translucent) and text.
#include "engine/ui/UiOpaqueCover.h"

#include <algorithm>

namespace Engine {

namespace {

// The shape shader softens its edge over about a pixel: a cover must reach this much beyond
// the screen (plus its corner radius) for every pixel on screen to be fully inside.
constexpr float kEdgeMargin = 2.f;

bool Opaque(uint32_t color) {
    return (color >> 24u) == 0xFFu;
}

bool ClipCoversScreen(const Vec4& clip, const Vec2& screen) {
    return clip.x <= 0.f && clip.y <= 0.f && clip.x + clip.z >= screen.x && clip.y + clip.w >= screen.y;
}

// Vertices a, a+1, a+2, a+3 of one quad as AddFan writes it: corners in the order top left,
// top right, bottom right, bottom left, unturned.
bool QuadCoversScreen(const UiDrawList& list, uint32_t a, const Vec2& screen) {
    if (size_t(a) + 4 > list.vertices.size()) {
        return false;
    }
    const UiVertex* v = &list.vertices[a];
    for (int i = 0; i < 4; ++i) {
        if (v[i].mode != UiVertexMode::Shape || !Opaque(v[i].color) || v[i].shape != v[0].shape) {
            return false;
        }
    }
    // An outline paints its own colour along the edge; an opaque one is as good as the fill.
    const Vec4& shape = v[0].shape;
    if (shape.w > 0.f && !Opaque(v[0].outlineColor)) {
        return false;
    }
    const float left = v[0].position.x, top = v[0].position.y;
    const float right = v[2].position.x, bottom = v[2].position.y;
    if (v[1].position != Vec2(right, top) || v[3].position != Vec2(left, bottom)) {
        return false; // turned or not a rectangle
    }
    const float margin = shape.z + kEdgeMargin;
    return left <= -margin && top <= -margin && right >= screen.x + margin && bottom >= screen.y + margin;
}

} // namespace

std::optional<uint32_t> FindOpaqueCover(const UiDrawList& list) {
    const Vec2 screen = list.screenSize;
    if (screen.x <= 0.f || screen.y <= 0.f) {
        return std::nullopt;
    }
    // From the last command back: the topmost cover hides everything before it.
    for (auto command = list.commands.rbegin(); command != list.commands.rend(); ++command) {
        if (command->indexCount < 6 || !ClipCoversScreen(command->clip, screen)) {
            continue;
        }
        const uint32_t end =
            std::min<uint32_t>(command->firstIndex + command->indexCount, uint32_t(list.indices.size()));
        for (uint32_t at = end; at >= command->firstIndex + 6; at -= 3) {
            const uint32_t* t = &list.indices[at - 6];
            const uint32_t a = t[0];
            if (t[1] == a + 1 && t[2] == a + 2 && t[3] == a && t[4] == a + 2 && t[5] == a + 3 &&
                QuadCoversScreen(list, a, screen)) {
                return at - 6;
            }
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> FlatCoverColor(const UiDrawList& list, uint32_t coverIndex) {
    if (size_t(coverIndex) + 6 > list.indices.size()) {
        return std::nullopt;
    }
    const uint32_t a = list.indices[coverIndex];
    if (size_t(a) + 4 > list.vertices.size()) {
        return std::nullopt;
    }
    const UiVertex* v = &list.vertices[a];
    for (int i = 1; i < 4; ++i) {
        if (v[i].color != v[0].color) {
            return std::nullopt; // the colour is interpolated across the screen
        }
    }
    // An outline paints its colour along the edge, which may reach onto the screen.
    if (v[0].shape.w > 0.f && v[0].outlineColor != v[0].color) {
        return std::nullopt;
    }
    return v[0].color;
}

} // namespace Engine
