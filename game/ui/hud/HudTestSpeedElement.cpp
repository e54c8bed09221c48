// The speed slider's text and value.
#include "game/ui/hud/HudTestSpeedElement.h"

#include "engine/ui/UiNumberFormat.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Keeps both decimals even when they are zero, so 1.5 reads "1.50".
std::string HudTestSpeedElement::FormatSpeed(float value) {
    return Engine::UiNumberFormat::Fixed(value, 2, true);
}

// Takes the slider's starting value before subscribing, so text and speed agree before the first
// move. Without a slider the speed stays 0.
void HudTestSpeedElement::Awake() {
    if (auto* slider = RefComponent<Engine::UiSlider>(_slider)) {
        _speed = slider->Value();
        Show(slider->Value());
        _lifetimeDisposables += slider->OnValueChanged.Subscribe([this](float value) {
            // The text changes first, so listeners to the speed find it already up to date.
            Show(value);
            _speed = value;
        });
    }
}

// Leaves the speed to the subscription made in Awake; without a slider the call does nothing.
void HudTestSpeedElement::SetValue(float value) {
    if (auto* slider = RefComponent<Engine::UiSlider>(_slider)) {
        slider->SetValue(value);
    }
}

void HudTestSpeedElement::Show(float value) {
    if (auto* text = RefComponent<Engine::UiText>(_valueText)) {
        text->SetText(FormatSpeed(value));
    }
}

std::string HudTestSpeedElement::ValueText() const {
    auto* text = RefComponent<Engine::UiText>(_valueText);
    return text ? text->Text() : std::string();
}

} // namespace Game::Ui
