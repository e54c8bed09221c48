// The rectangle of an interface element, placed in its parent's rectangle by anchors (fractions
// of the parent, 0,0 top left), a pivot (fraction of itself), an offset of the pivot from the
// anchor point and a size added to the anchored span. Units are canvas units (reference
// pixels). The object's transform scale (x, y) scales the element and its children around the
// pivot; its transform position is ignored.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// Canvas units to drawable pixels: p * scale + offset.
struct UiMapping {
    Vec2 scale{1.f};
    Vec2 offset{0.f};
    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Vec2 Inverse(Vec2 p) const { return (p - offset) / scale; }
};

class UiRect final : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    // The setters tell the layout (ChangeStamp::NotePlaced), which lays this subtree out again.
    void SetAnchorMin(Vec2 v) { Assign(_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Assign(_anchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min), SetAnchorMax(max); }
    void SetPivot(Vec2 v) { Assign(_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { Assign(_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { Assign(_sizeDelta, v); }
    // Stretches over the whole parent.
    void Stretch() {
        SetAnchors(Vec2(0.f), Vec2(1.f));
        SetSizeDelta(Vec2(0.f));
        SetAnchoredPosition(Vec2(0.f));
    }

    // Places this rectangle in a parent rectangle (x, y, w, h in canvas units).
    Vec4 Place(const Vec4& parent) const;

    // Results of the last layout pass.
    Vec4 Rect() const { return _rect; } // canvas units, before scales
    const UiMapping& Mapping() const { return _mapping; }
    Vec4 ScreenRect() const; // drawable pixels, scales applied
    bool ContainsScreenPoint(Vec2 point) const { return Contains(ScreenRect(), point); }
    // Whether a rectangle (x, y, width, height) holds a point: edges left and top in, right and
    // bottom out.
    static bool Contains(const Vec4& r, Vec2 point) {
        return point.x >= r.x && point.y >= r.y && point.x < r.x + r.z && point.y < r.y + r.w;
    }

    // Extra scale around the pivot for pressed looks and effects (not saved).
    void SetStateScale(float scale) { Assign(_stateScale, scale); }
    float StateScale() const { return _stateScale; }

    template <class V> void Visit(V& v) {
        v("anchorMin", _anchorMin);
        v("anchorMax", _anchorMax);
        v("pivot", _pivot);
        v("anchoredPosition", _anchoredPosition);
        v("sizeDelta", _sizeDelta);
    }

    // Layout side.
    void SetLayout(const Vec4& rect, const UiMapping& mapping) { _rect = rect, _mapping = mapping; }

private:
    template <class T> void Assign(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            NoteChange();
        }
    }
    // Tells the layout while the element is shown: a hidden one (a bobbing marker on a menu
    // behind the game) is laid out again when it shows, and showing moves the stamp.
    void NoteChange() const;

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0.f};
    Vec2 _sizeDelta{100.f};
    float _stateScale = 1.f;
    Vec4 _rect{0.f};
    UiMapping _mapping;
};

} // namespace Engine
