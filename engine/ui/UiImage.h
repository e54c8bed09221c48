// A drawn rectangle: flat, rounded or pill-shaped with an optional outline and drop shadow
// (analytic, so crisp at any size), or a picture from the content folder; either can be
// partly filled (bars, radial timers).
#pragma once

#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiGraphic.h"

#include <string>

namespace Engine {

struct UiSprite;

#define HATCHLING_EUISHAPE(X) X(Rectangle, 0) X(Rounded, 1) X(Circle, 2)
HATCHLING_ENUM(EUiShape, HATCHLING_EUISHAPE)

#define HATCHLING_EUIFILLMETHOD(X) X(None, 0) X(Horizontal, 1) X(Vertical, 2) X(Radial, 3)
HATCHLING_ENUM(EUiFillMethod, HATCHLING_EUIFILLMETHOD)

class UiImage final : public UiGraphic {
public:
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    EUiFillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(EUiFillMethod method) { _fillMethod = method; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    EUiShape Shape() const { return _shape; }
    void SetShape(EUiShape shape) { _shape = shape; }
    void SetCornerRadius(float r) { _cornerRadius = r; }
    void SetOutline(float width, const Color& color) { _outlineWidth = width, _outlineColor = color; }
    void SetShadow(const Color& color, Vec2 offset) { _shadowColor = color, _shadowOffset = offset; }
    // Degrees, clockwise on screen, about the rect's pivot; the image alone turns (not its
    // children, not its hit area).
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string contentPath) {
        _sprite = std::move(contentPath), _loadedSprite = nullptr, _textureLooked = false;
    }

    // The fill as the draw builder takes it.
    UiFill Fill() const;

    void Build(UiDrawBuilder& builder, const UiBuildContext& context) override;

    template <class V> void Visit(V& v) {
        v("color", _color, {.min = 0, .max = 1});
        v("raycastTarget", _raycastTarget);
        v("shape", _shape);
        v("cornerRadius", _cornerRadius, {.min = 0});
        v("outlineWidth", _outlineWidth, {.min = 0});
        v("outlineColor", _outlineColor, {.min = 0, .max = 1});
        v("shadowColor", _shadowColor, {.min = 0, .max = 1});
        v("shadowOffset", _shadowOffset);
        v("fillMethod", _fillMethod);
        v("fillAmount", _fillAmount, {.min = 0, .max = 1});
        v("fillOrigin", _fillOrigin, {.min = 0, .max = 3});
        v("fillClockwise", _fillClockwise);
        v("sprite", _sprite);
        v("rotation", _rotation);
    }

private:
    EUiShape _shape = EUiShape::Rectangle;
    float _cornerRadius = 0.f; // canvas units
    float _outlineWidth = 0.f; // canvas units
    Color _outlineColor{0.f, 0.f, 0.f, 1.f};
    Color _shadowColor{0.f, 0.f, 0.f, 0.f};
    Vec2 _shadowOffset{0.f, 8.f};
    EUiFillMethod _fillMethod = EUiFillMethod::None;
    float _fillAmount = 1.f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _rotation = 0.f;
    std::string _sprite;                     // content path of a PNG; empty draws the shape
    const UiSprite* _loadedSprite = nullptr; // owned by the UiSystem
    bool _textureLooked = false;
};

} // namespace Engine
