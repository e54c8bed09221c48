// Fill polygons and batched quads.
#include "engine/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Turns shapes, pictures and glyphs into vertices, indices and commands appended to one
// UiDrawList. Each piece first goes through Reserve, which continues the last command or opens a
// new one, and then through AddFan, which appends its triangles. That order matters, because
// AddFan writes its index count to the last command. Fill polygons live in a 0..1 square, so the
// same points place both the position and the texture coordinate.
constexpr float kPi = 3.14159265358979f;

// Stretches the direction until its larger component is 0.5, which lands on the edge of the unit
// square: angle 0 gives (1, 0.5), 45 degrees gives (1, 1).
Vec2 SquareBoundary(float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}
} // namespace

std::vector<Vec2> UiFillPolygon(const UiFill& fill) {
    const float amount = Clamp01(fill.amount);
    // A Full fill ignores the amount, so even 0 leaves the whole rectangle.
    if (fill.kind == UiFillKind::Full || amount >= 1.f) {
        return {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    }
    if (amount <= 0.f) {
        return {};
    }
    if (fill.kind == UiFillKind::Horizontal) {
        const float a = fill.origin == 1 ? 1.f - amount : 0.f;
        const float b = fill.origin == 1 ? 1.f : amount;
        return {{a, 0.f}, {b, 0.f}, {b, 1.f}, {a, 1.f}};
    }
    if (fill.kind == UiFillKind::Vertical) {
        const float a = fill.origin == 1 ? 0.f : 1.f - amount; // y down: the bottom is 1
        const float b = fill.origin == 1 ? amount : 1.f;
        return {{0.f, a}, {1.f, a}, {1.f, b}, {0.f, b}};
    }
    // Radial: a fan from the centre along the boundary. Screen angles grow clockwise (y down).
    const float start = (-90.f + 90.f * float(std::clamp(fill.origin, 0, 3))) * kPi / 180.f;
    // Origin 0, amount 0.25, clockwise: from -90 to 0 degrees with the corner at -45 between, so
    // the fan is centre, (0.5, 0), (1, 0), (1, 0.5).
    const float sweep = amount * 2.f * kPi * (fill.clockwise ? 1.f : -1.f);
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> angles{start};
    // Corners inside the sweep keep the boundary straight between samples.
    for (int k = -3; k <= 8; ++k) {
        // The start lies in -90..180 degrees and the sweep is under a full turn, so corners from
        // -405 to 495 can matter; k covers -405 to 585.
        const float corner = (-135.f + 90.f * float(k)) * kPi / 180.f;
        if (corner > lo && corner < hi) {
            angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);
    // Start and end keep their places; only the corners between are put in sweep order, or the fan
    // would cross itself.
    if (!fill.clockwise) {
        std::sort(angles.begin() + 1, angles.end() - 1, std::greater<>());
    } else {
        std::sort(angles.begin() + 1, angles.end() - 1);
    }
    std::vector<Vec2> polygon{Vec2(0.5f)};
    for (float a : angles) {
        polygon.push_back(SquareBoundary(a));
    }
    return polygon;
}

void UiDrawBuilder::Reserve(uint32_t texture, UiTextureKind kind) {
    if (!_list.commands.empty()) {
        UiDrawCommand& open = _list.commands.back();
        // A command that holds only shapes takes on the first texture asked for. Shape, picture 5,
        // shape, glyph 7 therefore makes two commands: the first three pieces share one.
        if (texture == 0 || open.texture == texture || !_openTextured) {
            if (texture != 0 && !_openTextured) {
                open.texture = texture;
                open.kind = kind;
                _openTextured = true;
            }
            return;
        }
    }
    UiDrawCommand command;
    command.texture = texture;
    command.kind = kind;
    command.firstIndex = uint32_t(_list.indices.size());
    _list.commands.push_back(command);
    _openTextured = texture != 0;
}

void UiDrawBuilder::AddFan(const std::vector<Vec2>& unitPolygon, const Vec4& rect, const Vec4& uvRect,
                           UiVertex base, const UiRotation& rotation) {
    // A fill of 0 arrives as an empty polygon and adds no geometry.
    if (unitPolygon.size() < 3) {
        return;
    }
    const uint32_t first = uint32_t(_list.vertices.size());
    const Vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const float c = std::cos(rotation.radians), s = std::sin(rotation.radians);
    for (const Vec2& n : unitPolygon) {
        UiVertex v = base;
        v.position = Vec2(rect.x, rect.y) + n * Vec2(rect.z, rect.w);
        v.uv = Vec2(uvRect.x, uvRect.y) + n * Vec2(uvRect.z, uvRect.w);
        // The shape's distance field works in the unturned frame, so only the position turns.
        v.local = v.position - centre;
        if (rotation.radians != 0.f) {
            const Vec2 d = v.position - rotation.pivot;
            // With y down a positive angle turns clockwise: at 90 degrees the offset (1, 0)
            // becomes (0, 1), below the pivot.
            v.position = rotation.pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
        _list.vertices.push_back(v);
    }
    // All triangles share the first point, so n points need 3(n - 2) indices: 6 for a quad.
    for (uint32_t i = 1; i + 1 < unitPolygon.size(); ++i) {
        _list.indices.insert(_list.indices.end(), {first, first + i, first + i + 1});
    }
    // Counted from the command's start, so it covers the earlier pieces batched into it too.
    _list.commands.back().indexCount = uint32_t(_list.indices.size()) - _list.commands.back().firstIndex;
}

void UiDrawBuilder::Shape(const Vec4& rect, const UiShapeStyle& style, const UiFill& fill,
                          const UiRotation& rotation) {
    // Alpha is the top byte. A shape with a fully transparent fill is still drawn if its outline
    // shows.
    const bool outlineShows = style.outlineWidth > 0.f && (style.outlineColor >> 24u) != 0;
    if (rect.z <= 0.f || rect.w <= 0.f || ((style.color >> 24u) == 0 && !outlineShows)) {
        return;
    }
    Reserve(0, UiTextureKind::Rgba);
    UiVertex base{};
    base.color = style.color;
    base.outlineColor = style.outlineColor;
    base.mode = UiVertexMode::Shape;
    // A 200 x 40 rectangle allows at most 20, so a radius of 70 becomes 20 and the ends are half
    // circles.
    const float half = std::min(rect.z, rect.w) * 0.5f;
    base.shape = Vec4(rect.z * 0.5f, rect.w * 0.5f, std::clamp(style.radius, 0.f, half),
                      std::clamp(style.outlineWidth, 0.f, half));
    AddFan(UiFillPolygon(fill), rect, Vec4(0.f, 0.f, 1.f, 1.f), base, rotation);
}

void UiDrawBuilder::Picture(const Vec4& rect, uint32_t texture, const Vec4& uvRect, uint32_t color,
                            const UiFill& fill, const UiRotation& rotation) {
    if (rect.z <= 0.f || rect.w <= 0.f || (color >> 24u) == 0) {
        return;
    }
    Reserve(texture, UiTextureKind::Rgba);
    UiVertex base{};
    base.color = color;
    base.mode = UiVertexMode::Picture;
    AddFan(UiFillPolygon(fill), rect, uvRect, base, rotation);
}

void UiDrawBuilder::Glyph(const Vec4& rect, const Vec4& uvRect, uint32_t texture, uint32_t color,
                          float outline, uint32_t outlineColor) {
    Reserve(texture, UiTextureKind::SdfAlpha);
    UiVertex base{};
    base.color = color;
    base.outlineColor = outlineColor;
    base.shape = Vec4(0.f, std::clamp(outline, 0.f, 0.45f), 0.f, 0.f);
    base.mode = UiVertexMode::SdfText;
    // Static, so that a text does not build a new polygon for each glyph.
    static const std::vector<Vec2> quad{{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    AddFan(quad, rect, uvRect, base);
}

} // namespace Engine
