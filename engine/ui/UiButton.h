// A pressable element: tints its graphic and shrinks a little while pressed, greys out when
// not interactable, and fires OnClick when a pointer goes down and up on it. Other pointers
// pressing at the same time neither click nor release it.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UiPointerEvents.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Engine {

class GameObject;
class UiGraphic;
class UiRect;

class UiButton final : public Component, public IUiPointerHandler {
public:
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::LateUpdate;
    Signal<> OnClick;
    Signal<bool> OnPressedChanged;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return !_pointers.empty(); }

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerClick(const UiPointerEvent& e) override;

    template <class V> void Visit(V& v) {
        v("interactable", _interactable);
        v("target", _target);
        v("normalColor", _normalColor, {.min = 0, .max = 1});
        v("pressedColor", _pressedColor, {.min = 0, .max = 1});
        v("disabledColor", _disabledColor, {.min = 0, .max = 1});
        v("pressedScale", _pressedScale, {.min = 0.1, .max = 2});
    }

protected:
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }

private:
    void ApplyLook();

    bool _interactable = true;
    ObjectRef _target; // the graphic to tint; this object's own when unset
    Color _normalColor{1.f, 1.f, 1.f, 1.f};
    Color _pressedColor{0.82f, 0.82f, 0.82f, 1.f};
    Color _disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    float _pressedScale = 0.94f;
    std::set<int> _pointers; // pointers holding it down

    // What the look is applied to, found again only when the scenes' objects changed: the look
    // is applied every frame, the search over the subtree would cost more than the rest.
    struct LookParts {
        const GameObject* holder = nullptr;
        uint64_t revision = 0;
        uint64_t holderRevision = 0;
        UiGraphic* target = nullptr;
        std::vector<UiGraphic*> graphics; // this subtree's, inactive ones too
        UiRect* rect = nullptr;
    };
    const LookParts& Parts();
    LookParts _parts;
};

} // namespace Engine
