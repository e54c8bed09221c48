// Pointer events to the on-screen button.
#include "game/ui/battle/UiTapField.h"

#include "engine/scene/GameObject.h"
#include "game/input/MobileButton.h"

namespace Game::Ui {

Input::MobileButton* UiTapField::Button() const {
    return Object().GetComponent<Input::MobileButton>();
}

void UiTapField::OnPointerDown(const Engine::UiPointerEvent& e) {
    if (auto* button = Button()) {
        _pointerDown = e.pointerId;
        button->OnPointerDown(e.pointerId);
    }
}

void UiTapField::OnPointerUp(const Engine::UiPointerEvent& e) {
    if (auto* button = Button()) {
        button->OnPointerUp(e.pointerId);
    }
    if (_pointerDown == e.pointerId) {
        _pointerDown = -2;
    }
}

void UiTapField::OnPointerEnter(const Engine::UiPointerEvent& e) {
    if (auto* button = Button()) {
        button->OnPointerEnter(e.pointerId);
    }
}

void UiTapField::OnPointerExit(const Engine::UiPointerEvent& e) {
    if (auto* button = Button()) {
        button->OnPointerExit(e.pointerId);
    }
}

void UiTapField::OnDisable() {
    // A field hidden under a held finger would leave the strike held down for the next fight.
    if (_pointerDown != -2) {
        if (auto* button = Button()) {
            button->OnPointerUp(_pointerDown);
        }
        _pointerDown = -2;
    }
}

} // namespace Game::Ui
