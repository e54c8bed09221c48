// Image geometry: shadow first, then the shape or picture, all in one batch.
#include "engine/ui/UiImage.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

UiFill UiImage::Fill() const {
    UiFill fill;
    fill.kind = _fillMethod == EUiFillMethod::Horizontal ? UiFillKind::Horizontal
                : _fillMethod == EUiFillMethod::Vertical ? UiFillKind::Vertical
                : _fillMethod == EUiFillMethod::Radial   ? UiFillKind::Radial
                                                         : UiFillKind::Full;
    fill.amount = _fillAmount;
    fill.origin = _fillOrigin;
    fill.clockwise = _fillClockwise;
    return fill;
}

// A sprite that loads replaces the shape entirely: no shadow, outline or corner radius is drawn
// with it. An empty path, or a sprite that failed to load, falls through to the shape.
void UiImage::Build(UiDrawBuilder& builder, const UiBuildContext& context) {
    const Vec4 rect = context.rect.ScreenRect();
    const Vec2 scale = context.rect.Mapping().scale;
    // Radius and outline need one scale for both axes, so the smaller is used: at scale (2, 1.5) a
    // corner radius of 10 becomes 15 pixels. The absolute value keeps them positive on a mirrored
    // axis.
    const float unit = std::min(std::abs(scale.x), std::abs(scale.y));
    const UiFill fill = Fill();
    UiRotation rotation;
    if (_rotation != 0.f) {
        rotation.radians = _rotation * 3.14159265358979f / 180.f;
        // The pivot is a fraction of the rect: (0.5, 0.5) in a 200 by 80 rect at (100, 50) gives
        // (200, 90).
        rotation.pivot = Vec2(rect.x, rect.y) + context.rect.Pivot() * Vec2(rect.z, rect.w);
    }
    if (!_sprite.empty()) {
        if (!_textureLooked) {
            // Set before the result is known, so a failed load is not tried again on each build;
            // SetSprite clears it.
            _textureLooked = true;
            _loadedSprite = context.system.LoadSprite(_sprite);
        }
        if (_loadedSprite) {
            builder.Picture(rect, _loadedSprite->texture, _loadedSprite->uv,
                            PackColor(FinalColor(_color, context.alpha)), fill, rotation);
            return;
        }
    }
    UiShapeStyle style;
    style.radius = _shape == EUiShape::Circle    ? 1e9f
                   : _shape == EUiShape::Rounded ? _cornerRadius * unit
                                                 : 0.f;
    if (_shadowColor.w > 0.f) {
        // Copied while only the radius is set, so the shadow takes no outline.
        UiShapeStyle shadow = style;
        shadow.color = PackColor(FinalColor(_shadowColor, context.alpha));
        const Vec2 offset = _shadowOffset * scale;
        UiRotation shadowRotation = rotation;
        // The pivot moves with the shadow, so turning the image leaves the shadow's offset on
        // screen unchanged instead of swinging it around.
        shadowRotation.pivot += offset;
        builder.Shape(rect + Vec4(offset, 0.f, 0.f), shadow, fill, shadowRotation);
    }
    style.color = PackColor(FinalColor(_color, context.alpha));
    style.outlineWidth = _outlineWidth * unit;
    style.outlineColor = PackColor(FinalColor(_outlineColor, context.alpha));
    builder.Shape(rect, style, fill, rotation);
}

} // namespace Engine
