// A horizontal value slider: press or drag along it to set the value; its fill image shows the
// value as a fill amount and its handle moves to the value's place.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UiPointerEvents.h"

namespace Engine {

class UiSlider final : public Component, public IUiPointerHandler {
public:
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::LateUpdate;
    Signal<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamped to the range (and rounded with wholeNumbers); fires OnValueChanged on a change.
    void SetValue(float value);
    float NormalizedValue() const;
    void SetRange(float min, float max);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    void SetWholeNumbers(bool v) { _wholeNumbers = v; }
    // Scene files link these by object id; code links them directly.
    void SetFill(GameObject* object) { _fill.object = object; }
    void SetHandle(GameObject* object) { _handle.object = object; }

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;

    template <class V> void Visit(V& v) {
        v("value", _value);
        v("minValue", _minValue);
        v("maxValue", _maxValue);
        v("wholeNumbers", _wholeNumbers);
        v("interactable", _interactable);
        v("fill", _fill);
        v("handle", _handle);
    }

protected:
    void Start() override { ApplyLook(); }
    void LateUpdate() override { ApplyLook(); }

private:
    void SetFromPointer(const UiPointerEvent& e);
    void ApplyLook();

    float _value = 0.f;
    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    bool _interactable = true;
    ObjectRef _fill;   // object with a UiImage whose fill amount shows the value
    ObjectRef _handle; // object with a UiRect placed along the slider
};

} // namespace Engine
