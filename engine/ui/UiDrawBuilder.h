// Appends interface geometry to a UiDrawList and batches it: consecutive pieces share a
// command whenever they can. Shapes need no texture, so they join whatever command is open;
// text and pictures only split a batch when their texture differs.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace Engine {

// Which part of a rectangle is drawn (bars, radial timers). Coordinates in the rectangle's own
// 0..1 space, y down.
enum class UiFillKind : uint8_t { Full, Horizontal, Vertical, Radial };

struct UiFill {
    UiFillKind kind = UiFillKind::Full;
    float amount = 1.f;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    // the top. Radial: 0 starts at the top, 1 right, 2 bottom, 3 left.
    int origin = 0;
    bool clockwise = true; // radial only
};

struct UiShapeStyle {
    uint32_t color = 0xFFFFFFFFu;
    float radius = 0.f;       // pixels; clamped to half the smaller side
    float outlineWidth = 0.f; // pixels, drawn inside the edge
    uint32_t outlineColor = 0;
};

// A turn of a piece about a point: clockwise on screen (y down), in radians, pivot in pixels.
// Shapes keep their rounded corners and outlines, since those are computed before the turn.
struct UiRotation {
    float radians = 0.f;
    Vec2 pivot{0.f};
};

// The polygon (a fan around its first point) that a fill leaves of the unit rectangle.
std::vector<Vec2> UiFillPolygon(const UiFill& fill);

class UiDrawBuilder {
public:
    explicit UiDrawBuilder(UiDrawList& list) : _list(list) {}

    // rect: x, y, width, height in pixels.
    void Shape(const Vec4& rect, const UiShapeStyle& style, const UiFill& fill = {},
               const UiRotation& rotation = {});
    void Picture(const Vec4& rect, uint32_t texture, const Vec4& uvRect, uint32_t color,
                 const UiFill& fill = {}, const UiRotation& rotation = {});
    // One glyph quad of a signed-distance atlas. outline in distance units (0..0.5).
    void Glyph(const Vec4& rect, const Vec4& uvRect, uint32_t texture, uint32_t color, float outline,
               uint32_t outlineColor);

private:
    // Opens or continues a command for a piece that needs this texture (0: any).
    void Reserve(uint32_t texture, UiTextureKind kind);
    void AddFan(const std::vector<Vec2>& unitPolygon, const Vec4& rect, const Vec4& uvRect, UiVertex base,
                const UiRotation& rotation = {});

    UiDrawList& _list;
    bool _openTextured = false; // the open command's texture was asked for (not just shapes)
};

} // namespace Engine
