// Base of every drawn interface element (images, texts): a colour, whether pointers hit it,
// and a tint that interactive parents (buttons) set for their pressed and disabled looks.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Component.h"

namespace Engine {

class UiDrawBuilder;
class UiRect;
class UiSystem;

struct UiBuildContext {
    UiSystem& system;
    const UiRect& rect;
    float alpha = 1.f; // product of the groups above
};

class UiGraphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    // Moves the change stamp: hit tests keep what the last layout found while it stands.
    void SetRaycastTarget(bool v) { ChangeStamp::Assign(_raycastTarget, v); }
    const Color& StateTint() const { return _stateTint; }
    void SetStateTint(const Color& tint) { _stateTint = tint; }

    virtual void Build(UiDrawBuilder& builder, const UiBuildContext& context) = 0;

protected:
    // The colour to draw with: designer colour x state tint x group alpha.
    Color FinalColor(const Color& base, float alpha) const {
        Color c = base * _stateTint;
        c.w *= alpha;
        return c;
    }

    Color _color{1.f, 1.f, 1.f, 1.f};
    bool _raycastTarget = true;
    Color _stateTint{1.f, 1.f, 1.f, 1.f};
};

} // namespace Engine
