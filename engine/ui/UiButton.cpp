// Button looks and clicks.
#include "engine/ui/UiButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace Engine {

// Turns pointer events into press and click notifications and shows the button's state through
// tints and a scale. The set of held pointers is the shared state: OnPressedChanged marks its
// change between empty and not empty, and ApplyLook redraws from it. Disabling the button drops
// held pointers and reports the release at once.
void UiButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && !_pointers.empty()) {
        _pointers.clear();
        OnPressedChanged.Fire(false);
    }
    ApplyLook();
}

// With two fingers, only the first down fires true and only the last up fires false.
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
    // erase returns 0 for a pointer that was never recorded or was already cleared, so a late
    // release does not fire false twice.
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

// Caches the component lookups, as ApplyLook runs on every press and release. The pointers are
// raw, so they rely on a scene's Revision changing whenever its components do. The target may be
// in another scene, hence two revisions.
const UiButton::LookParts& UiButton::Parts() {
    GameObject* holder = _target ? _target.Get() : &Object();
    const uint64_t revision = Object().GetScene().Revision();
    const uint64_t holderRevision = holder ? holder->GetScene().Revision() : 0;
    if (holder != _parts.holder || revision != _parts.revision || holderRevision != _parts.holderRevision) {
        _parts.holder = holder;
        _parts.revision = revision;
        _parts.holderRevision = holderRevision;
        _parts.target = holder ? holder->GetComponent<UiGraphic>() : nullptr;
        _parts.graphics = Object().GetComponentsInChildren<UiGraphic>(true);
        _parts.rect = Object().GetComponent<UiRect>();
    }
    return _parts;
}

void UiButton::ApplyLook() {
    const LookParts& parts = Parts();
    UiGraphic* graphic = parts.target;
    // Disabled wins over pressed.
    const Color tint = !_interactable ? _disabledColor : IsPressed() ? _pressedColor : _normalColor;
    if (graphic) {
        graphic->SetStateTint(tint);
    }
    // A disabled button greys out as a whole (labels, icons), not only its background.
    for (UiGraphic* part : parts.graphics) {
        if (part != graphic) {
            part->SetStateTint(_interactable ? _normalColor : _disabledColor);
        }
    }
    if (parts.rect) {
        parts.rect->SetStateScale(IsPressed() && _interactable ? _pressedScale : 1.f);
    }
}

} // namespace Engine
