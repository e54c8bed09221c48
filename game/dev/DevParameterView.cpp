// Slider changes to text and signal, and the quiet set.
#include "game/dev/DevParameterView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiNumberFormat.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace Game::Dev {

namespace {
// Gives null both for an empty reference and for an object without the component, so callers need
// a single test.
template <class T> T* RefComponent(const Engine::ObjectRef& ref) {
    return ref ? ref.Get()->GetComponent<T>() : nullptr;
}
} // namespace

void DevParameterView::OnEnable() {
    _lifetimeDisposables.Clear();
    if (auto* slider = RefComponent<Engine::UiSlider>(_slider)) {
        // The slider may have moved while the view was disabled and unsubscribed, so the text is
        // refreshed on enabling.
        ShowValue(slider->Value());
        _lifetimeDisposables += slider->OnValueChanged.Subscribe([this](float value) {
            ShowValue(value);
            if (!_silent) {
                OnValueChanged.Fire(value);
            }
        });
    }
}

std::string DevParameterView::FormatValue(float value) const {
    return Engine::UiNumberFormat::Fixed(value, _fractionDigits, false);
}

void DevParameterView::ShowValue(float value) {
    if (auto* text = RefComponent<Engine::UiText>(_valueText)) {
        text->SetText(FormatValue(value));
    }
}

// A missing slider reads as 0, the same as a slider standing at 0.
float DevParameterView::Value() const {
    auto* slider = RefComponent<Engine::UiSlider>(_slider);
    return slider ? slider->Value() : 0.f;
}

void DevParameterView::SetValueWithoutNotify(float value) {
    auto* slider = RefComponent<Engine::UiSlider>(_slider);
    if (!slider) {
        return;
    }
    // The flag covers just the SetValue call: a change signalled inside it still updates the text,
    // but OnValueChanged is held back. The text is then taken from the slider, not from the
    // argument.
    _silent = true;
    slider->SetValue(value);
    _silent = false;
    // A disabled view has no subscription; its text still follows.
    ShowValue(slider->Value());
}

} // namespace Game::Dev
