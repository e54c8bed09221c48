// Touch states per pointer and the pressed colours.
#include "game/input/MobileButton.h"

#include "engine/scene/GameObject.h"

namespace Game::Input {

// Follows each pointer through down, exit, enter and up by its id, and sets the pressed value and
// the colours together in Press and Release. A pointer without an entry counts as None, the same
// as one that was lifted.
MobileButton::EKeyTouchState MobileButton::TouchState(int pointerId) const {
    auto it = _touches.find(pointerId);
    return it == _touches.end() ? EKeyTouchState::None : it->second;
}

void MobileButton::OnPointerDown(int pointerId) {
    if (_enabled) {
        _touches[pointerId] = EKeyTouchState::Down;
        Press();
    }
}

void MobileButton::OnPointerExit(int pointerId) {
    // Only a pointer that pressed the button can release it by leaving; a mouse that merely passes
    // over has no Down state and changes nothing.
    if (TouchState(pointerId) == EKeyTouchState::Down) {
        _touches[pointerId] = EKeyTouchState::Exit;
        Release();
    }
}

void MobileButton::OnPointerEnter(int pointerId) {
    // Requires an earlier Exit of the same pointer, so a finger that went down elsewhere and
    // slides onto the button does not press it.
    if (_enabled && TouchState(pointerId) == EKeyTouchState::Exit) {
        _touches[pointerId] = EKeyTouchState::Down;
        Press();
    }
}

void MobileButton::OnPointerUp(int pointerId) {
    _touches[pointerId] = EKeyTouchState::None;
    Release();
}

void MobileButton::Enable() {
    Object().SetActive(true);
    _enabled = true;
}

void MobileButton::Disable() {
    // Released explicitly, so the pressed value turns false and the colours are reset before the
    // object is hidden.
    Release();
    Object().SetActive(false);
    _enabled = false;
}

void MobileButton::OnDisable() {
    // Forgetting the touches means a finger still on the screen when the button is shown again has
    // to go down anew; entering alone will not press it.
    _touches.clear();
    if (_isPressed.Value()) {
        Release();
    }
}

void MobileButton::Press() {
    _isPressed = true;
    // The value changes first and does not depend on the images, either of which may be null.
    if (_image) {
        _image->SetColor(_pressedIconColor);
    }
    if (_background) {
        _background->SetColor(_pressedColor);
    }
}

void MobileButton::Release() {
    _isPressed = false;
    if (_image) {
        _image->SetColor(_unpressedColor);
    }
    if (_background) {
        _background->SetColor(_unpressedColor);
    }
}

} // namespace Game::Input
