// Slider value, pointer mapping and looks.
#include "engine/ui/UiSlider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Keeps a value within a range and shows it through a fill image and a handle. Pointer presses and
// drags become a fraction of the slider's width on screen, then go through SetValue like any other
// change. Only a value that differs updates the looks and then fires OnValueChanged.
void UiSlider::SetRange(float min, float max) {
    _minValue = std::min(min, max);
    _maxValue = std::max(min, max);
    SetValue(_value);
}

void UiSlider::SetValue(float value) {
    value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) {
        value = std::round(value);
    }
    if (value != _value) {
        _value = value;
        ApplyLook();
        OnValueChanged.Fire(_value);
    }
}

float UiSlider::NormalizedValue() const {
    // Equal ends would divide by zero, so an empty range counts as 0.
    return _maxValue == _minValue ? 0.f : Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    SetFromPointer(e);
}

void UiSlider::OnPointerDrag(const UiPointerEvent& e) {
    SetFromPointer(e);
}

void UiSlider::SetFromPointer(const UiPointerEvent& e) {
    const UiRect* rect = Object().GetComponent<UiRect>();
    if (!_interactable || !e.interactable || !rect) {
        return;
    }
    const Vec4 screen = rect->ScreenRect();
    if (screen.z <= 0.f) {
        return;
    }
    // With a left edge at 100 and width 200, a pointer at 150 gives 0.25, or 2.5 in a range of 0
    // to 10.
    const float t = Clamp01((e.position.x - screen.x) / screen.z);
    SetValue(Lerp(_minValue, _maxValue, t));
}

void UiSlider::ApplyLook() {
    const float t = NormalizedValue();
    if (GameObject* fill = _fill.Get()) {
        if (UiImage* image = fill->GetComponent<UiImage>()) {
            image->SetFillAmount(t);
        }
    }
    if (GameObject* handle = _handle.Get()) {
        if (UiRect* rect = handle->GetComponent<UiRect>()) {
            rect->SetAnchors(Vec2(t, rect->AnchorMin().y), Vec2(t, rect->AnchorMax().y));
        }
    }
}

} // namespace Engine
