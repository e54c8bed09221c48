// An on-screen button that drives one input action from the interface's pointer events, with
// pressed and released colours. A finger that slides off and back on presses it again.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiPointerEvents.h"
#include "game/input/IMobileButton.h"

#include <map>

namespace Game::Input {

// Something that takes a colour: the button's icon or background image.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual void SetColor(Engine::Color color) = 0;
};

// On an interface element it takes the interface's own pointer events, so a finger and the mouse
// (pointer -1) both press it.
class MobileButton final : public Engine::Component, public IMobileButton, public Engine::IUiPointerHandler {
public:
    enum class EKeyTouchState { None = 0, Down = 1, Exit = 2 };

    EInputAction Action() const override { return _action; }
    const Engine::ObservableValue<bool>& IsPressed() const override { return _isPressed; }
    void Enable() override;
    void Disable() override;

    // The interface's pointer events, each with its pointer id.
    void OnPointerDown(int pointerId);
    void OnPointerExit(int pointerId);
    void OnPointerEnter(int pointerId);
    void OnPointerUp(int pointerId);
    void OnPointerDown(const Engine::UiPointerEvent& e) override { OnPointerDown(e.pointerId); }
    void OnPointerExit(const Engine::UiPointerEvent& e) override { OnPointerExit(e.pointerId); }
    void OnPointerEnter(const Engine::UiPointerEvent& e) override { OnPointerEnter(e.pointerId); }
    void OnPointerUp(const Engine::UiPointerEvent& e) override { OnPointerUp(e.pointerId); }

    // Either may be absent; then only the pressed value changes.
    void SetImages(IColorTarget* image, IColorTarget* background) {
        _image = image;
        _background = background;
    }

    template <class V> void Visit(V& v) {
        v("_action", _action);
        v("_pressedColor", _pressedColor, {.min = 0, .max = 1});
        v("_pressedIconColor", _pressedIconColor, {.min = 0, .max = 1});
        v("_unpressedColor", _unpressedColor, {.min = 0, .max = 1});
    }

protected:
    // A hidden button holds no finger: its screen closing must not leave the action pressed.
    void OnDisable() override;

private:
    EKeyTouchState TouchState(int pointerId) const;
    void Press();
    void Release();

    EInputAction _action = EInputAction::None;
    Engine::Color _pressedColor{0.8f, 0.8f, 0.8f, 1.f};
    Engine::Color _pressedIconColor{1.f};
    Engine::Color _unpressedColor{1.f};
    IColorTarget* _image = nullptr;
    IColorTarget* _background = nullptr;
    std::map<int, EKeyTouchState> _touches;
    bool _enabled = true;
    Engine::ObservableValue<bool> _isPressed{false};
};

} // namespace Game::Input
