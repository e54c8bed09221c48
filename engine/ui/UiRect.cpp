// Anchored placement.
#include "engine/ui/UiRect.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Turns anchors, pivot, offset and size into a rectangle, and maps the laid-out result to drawable
// pixels.
void UiRect::NoteChange() const {
    if (Object().ActiveInHierarchy()) {
        ChangeStamp::NotePlaced(Object());
    }
}

Vec4 UiRect::Place(const Vec4& parent) const {
    const Vec2 parentPos(parent.x, parent.y), parentSize(parent.z, parent.w);
    // With the default fields, a parent of 0, 0, 200, 100 gives size 100 x 100, anchor point 100,
    // 50 and so a top left corner of 50, 0.
    const Vec2 size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    const Vec2 anchorPoint = parentPos + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    const Vec2 pos = anchorPoint + _anchoredPosition - _pivot * size;
    return Vec4(pos, size);
}

Vec4 UiRect::ScreenRect() const {
    const Vec2 a = _mapping.Apply(Vec2(_rect.x, _rect.y));
    const Vec2 b = _mapping.Apply(Vec2(_rect.x + _rect.z, _rect.y + _rect.w));
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b); // negative scales mirror
    return Vec4(lo, hi - lo);
}

} // namespace Engine
