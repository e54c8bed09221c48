// The root of a screen: lays its children out in a space of canvas units scaled to the screen
// from a reference resolution. matchWidthOrHeight 0 keeps the reference width across the
// screen, 1 the reference height, values between blend the two (logarithmically, so 0.5 of a
// twice-as-wide screen is the geometric mean).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Component.h"

namespace Engine {

class UiSystem;

class UiCanvas final : public Component {
public:
    static float ScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

    float ScaleFactor(Vec2 screenSize) const {
        return ScaleFactor(screenSize, _referenceResolution, _matchWidthOrHeight);
    }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { ChangeStamp::Assign(_sortOrder, order); }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r) { ChangeStamp::Assign(_referenceResolution, r); }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { ChangeStamp::Assign(_matchWidthOrHeight, m); }

    template <class V> void Visit(V& v) {
        v("referenceResolution", _referenceResolution, {.min = 1});
        v("matchWidthOrHeight", _matchWidthOrHeight, {.min = 0, .max = 1});
        v("sortOrder", _sortOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 _referenceResolution{1080.f, 1920.f};
    float _matchWidthOrHeight = 0.f;
    int _sortOrder = 0;
    UiSystem* _system = nullptr;
};

} // namespace Engine
