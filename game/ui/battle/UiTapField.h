// The area of the battle screen that strikes: the interface's pointer events on it (a finger or
// the mouse) press and release the on-screen button on the same object.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiPointerEvents.h"

namespace Game::Input {
class MobileButton;
}

namespace Game::Ui {

class UiTapField final : public Engine::Component, public Engine::IUiPointerHandler {
public:
    void OnPointerDown(const Engine::UiPointerEvent& e) override;
    void OnPointerUp(const Engine::UiPointerEvent& e) override;
    void OnPointerEnter(const Engine::UiPointerEvent& e) override;
    void OnPointerExit(const Engine::UiPointerEvent& e) override;

    template <class V> void Visit(V&) {}

protected:
    void OnDisable() override;

private:
    Input::MobileButton* Button() const;
    int _pointerDown = -2; // none
};

} // namespace Game::Ui
