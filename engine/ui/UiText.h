// Text drawn with the interface's signed-distance font: size, colour, alignment, wrapping,
// an outline and a drop shadow. Sizes are canvas units; the outline is drawn outside the
// glyph edge.
#pragma once

#include "engine/ui/UiGraphic.h"

#include <string>

namespace Engine {

#define HATCHLING_EUITEXTALIGN(X) X(Left, 0) X(Center, 1) X(Right, 2)
HATCHLING_ENUM(EUiTextAlign, HATCHLING_EUITEXTALIGN)

#define HATCHLING_EUITEXTVERTICALALIGN(X) X(Top, 0) X(Middle, 1) X(Bottom, 2)
HATCHLING_ENUM(EUiTextVerticalAlign, HATCHLING_EUITEXTVERTICALALIGN)

class UiText : public UiGraphic {
public:
    UiText() { _raycastTarget = false; } // labels let presses through to their button

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Writes a number with grouped thousands and the given decimals ("12,345", "0.50").
    void SetNumber(double value, int decimals = 0);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    void SetAlignment(EUiTextAlign h, EUiTextVerticalAlign v) { _alignment = h, _verticalAlignment = v; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetOutline(float width, const Color& color) { _outlineWidth = width, _outlineColor = color; }
    void SetShadow(const Color& color, Vec2 offset) { _shadowColor = color, _shadowOffset = offset; }

    // The size the text takes in canvas units (width of the widest line, height of all lines).
    Vec2 PreferredSize(UiSystem& system) const;

    void Build(UiDrawBuilder& builder, const UiBuildContext& context) override;

    template <class V> void Visit(V& v) {
        v("text", _text);
        v("fontSize", _fontSize, {.min = 1});
        v("color", _color, {.min = 0, .max = 1});
        v("alignment", _alignment);
        v("verticalAlignment", _verticalAlignment);
        v("wrap", _wrap);
        v("lineSpacing", _lineSpacing, {.min = 0});
        v("outlineWidth", _outlineWidth, {.min = 0});
        v("outlineColor", _outlineColor, {.min = 0, .max = 1});
        v("shadowColor", _shadowColor, {.min = 0, .max = 1});
        v("shadowOffset", _shadowOffset);
        v("raycastTarget", _raycastTarget);
    }

private:
    void Emit(UiDrawBuilder& builder, const UiBuildContext& context, Vec2 offset, const Color& color,
              const Color& outlineColor);

    std::string _text;
    float _fontSize = 48.f;
    EUiTextAlign _alignment = EUiTextAlign::Center;
    EUiTextVerticalAlign _verticalAlignment = EUiTextVerticalAlign::Middle;
    bool _wrap = false;
    float _lineSpacing = 1.f;
    float _outlineWidth = 0.f;
    Color _outlineColor{0.f, 0.f, 0.f, 1.f};
    Color _shadowColor{0.f, 0.f, 0.f, 0.f};
    Vec2 _shadowOffset{0.f, 6.f};
};

} // namespace Engine
