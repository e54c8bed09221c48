// Button looks and clicks.
#include "engine/ui/UiButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace Engine {

UiGraphic* UiButton::Target() const {
    GameObject* holder = _target ? _target.Get() : &Object();
    return holder->GetComponent<UiGraphic>();
}

void UiButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && !_pointers.empty()) {
        _pointers.clear();
        OnPressedChanged.Fire(false);
    }
    ApplyLook();
}

void UiButton::OnPointerDown(const UiPointerEvent& e) {
    if (!_interactable || !e.interactable) {
        return;
    }
    const bool was = IsPressed();
    _pointers.insert(e.pointerId);
    if (!was) {
        OnPressedChanged.Fire(true);
    }
    ApplyLook();
}

void UiButton::OnPointerUp(const UiPointerEvent& e) {
    if (_pointers.erase(e.pointerId) != 0 && _pointers.empty()) {
        OnPressedChanged.Fire(false);
    }
    ApplyLook();
}

void UiButton::OnPointerClick(const UiPointerEvent& e) {
    if (_interactable && e.interactable) {
        OnClick.Fire();
    }
}

void UiButton::OnDisable() {
    _pointers.clear();
    ApplyLook();
}

void UiButton::ApplyLook() {
    UiGraphic* graphic = Target();
    const Color tint = !_interactable ? _disabledColor : IsPressed() ? _pressedColor : _normalColor;
    if (graphic) {
        graphic->SetStateTint(tint);
    }
    // A disabled button greys out as a whole (labels, icons), not only its background.
    for (UiGraphic* part : Object().GetComponentsInChildren<UiGraphic>(true)) {
        if (part != graphic) {
            part->SetStateTint(_interactable ? _normalColor : _disabledColor);
        }
    }
    if (UiRect* rect = Object().GetComponent<UiRect>()) {
        rect->SetStateScale(IsPressed() && _interactable ? _pressedScale : 1.f);
    }
}

} // namespace Engine
