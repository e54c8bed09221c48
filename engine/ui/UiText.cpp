// Text layout into glyph quads. Positions are worked out in canvas units and mapped to pixels
// per glyph corner, so scaled parents (pressed buttons, pulses) scale text with them.
#include "engine/ui/UiText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiNumberFormat.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

void UiText::SetNumber(double value, int decimals) {
    _text = UiNumberFormat::Fixed(value, decimals, true);
}

// Wraps at the same width as Emit, the object's own rect, so the measured lines match the drawn
// ones. Without wrapping or without a UiRect the width passed is 0.
Vec2 UiText::PreferredSize(UiSystem& system) const {
    const UiRect* rect = Object().GetComponent<UiRect>();
    const float maxWidth = _wrap && rect ? rect->Rect().z : 0.f;
    Vec2 size = system.Font().Measure(_text, _fontSize, maxWidth);
    // Only the height scales: line spacing moves lines apart and leaves their widths alone.
    size.y *= _lineSpacing;
    return size;
}

void UiText::Build(UiDrawBuilder& builder, const UiBuildContext& context) {
    if (_text.empty()) {
        return;
    }
    // The shadow goes in first so that the text is drawn over it. A shadow alpha of 0, the
    // default, skips the pass.
    if (_shadowColor.w > 0.f) {
        // An outlined text casts an outlined shadow in one colour, so the shadow is as thick as
        // the glyphs with their outline.
        Emit(builder, context, _shadowOffset, _shadowColor,
             _outlineWidth > 0.f ? _shadowColor : Colors::Clear);
    }
    Emit(builder, context, Vec2(0.f), _color, _outlineColor);
}

void UiText::Emit(UiDrawBuilder& builder, const UiBuildContext& context, Vec2 offset, const Color& color,
                  const Color& outlineColor) {
    const UiFont& font = context.system.Font();
    const Vec4 box = context.rect.Rect();
    const UiMapping& map = context.rect.Mapping();
    const std::vector<UiTextLine> lines = font.Layout(_text, _fontSize, _wrap ? box.z : 0.f);
    const float lineHeight = font.LineHeight(_fontSize) * _lineSpacing;
    const float total = lineHeight * float(lines.size());
    float y = box.y;
    // In a box 100 high, two lines of 30 make a total of 60, so Middle starts 20 down and Bottom
    // 40. Text taller than the box makes these negative and starts above its top.
    if (_verticalAlignment == EUiTextVerticalAlign::Middle) {
        y += (box.w - total) * 0.5f;
    } else if (_verticalAlignment == EUiTextVerticalAlign::Bottom) {
        y += box.w - total;
    }
    // Lines are spaced by lineHeight; the glyphs sit in the middle of the extra spacing.
    y += (lineHeight - font.LineHeight(_fontSize)) * 0.5f;
    const float k = _fontSize / UiFont::kAtlasPixelHeight; // canvas units per atlas pixel
    const float outline = _outlineWidth > 0.f ? UiFont::OutlineToDistance(_outlineWidth, _fontSize) : 0.f;
    const uint32_t rgba = PackColor(FinalColor(color, context.alpha));
    const uint32_t outlineRgba = PackColor(FinalColor(outlineColor, context.alpha));
    const uint32_t texture = context.system.FontTexture();
    for (const UiTextLine& line : lines) {
        float x = box.x;
        if (_alignment == EUiTextAlign::Center) {
            // Each line is aligned by its own width, so lines of different lengths get different
            // starts.
            x += (box.z - line.width) * 0.5f;
        } else if (_alignment == EUiTextAlign::Right) {
            x += box.z - line.width;
        }
        for (size_t i = 0; i < line.text.size(); ++i) {
            const UiGlyph* glyph = font.Glyph(line.text[i]);
            // A character without a glyph draws nothing and takes no advance.
            if (!glyph) {
                continue;
            }
            // A glyph with no width, such as a space, needs no quad but still advances x below.
            if (glyph->size.x > 0.f) {
                const Vec2 topLeft = Vec2(x, y) + glyph->offset * k + offset;
                // The offset is added before mapping, so the shadow's distance scales with the
                // text.
                const Vec2 a = map.Apply(topLeft), b = map.Apply(topLeft + glyph->size * k);
                builder.Glyph(Vec4(a, b - a), glyph->uv, texture, rgba, outline, outlineRgba);
            }
            x += glyph->advance * k;
            // Kerning belongs to a pair, so a line's last character adds none.
            if (i + 1 < line.text.size()) {
                x += font.Kerning(line.text[i], line.text[i + 1]) * k;
            }
        }
        y += lineHeight;
    }
}

} // namespace Engine
