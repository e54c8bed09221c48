// Steering measurement per frame, its hand-over per physics step, and button merging.
#include "game/input/InputState.h"

#include <algorithm>

namespace Game::Input {

// Samples the pointer in Tick, turns its sideways movement into a direction, and lets FixedTick
// pass the summed directions on to physics. Initialize collects the sources of each action in
// _inputs and subscribes to them, so a change in one source recomputes that action's value in
// _buttons. It walks the keyboard's State once, so the keyboard has to be initialized first or its
// keys never join the merge. The collaborators are held by pointer or reference and have to
// outlive this object.
InputState::InputState(std::vector<IMobileButton*> mobileButtons, IKeyboard& keyboard,
                       const Configs::InputConfig& inputConfig, IPointerSource& pointer,
                       Remote::IRemoteConfigsManager& remoteConfigsManager)
    : _mobileButtons(std::move(mobileButtons)), _keyboard(keyboard), _inputConfig(inputConfig),
      _pointer(pointer), _remoteConfigsManager(remoteConfigsManager) {}

// Only the address of the source is kept, so the button or keyboard that owns the value must
// outlive the subscriptions.
void InputState::Register(EInputAction action, const Engine::ObservableValue<bool>& source) {
    // The first source of an action also creates its merged value, which starts as false; later
    // sources of the same action only join the list.
    if (!_inputs.contains(action)) {
        _inputs[action];
        if (!_buttons.contains(action)) {
            _buttons[action] = std::make_unique<Engine::ObservableValue<bool>>(false);
        }
    }
    _inputs[action].push_back(&source);
}

void InputState::Initialize() {
    _joystickEnabled = true;
    for (IMobileButton* button : _mobileButtons) {
        Register(button->Action(), button->IsPressed());
    }
    for (const auto& [action, value] : _keyboard.State()) {
        Register(action, *value);
    }
    // Subscribing waits until both kinds of source are registered, so this one pass covers buttons
    // and keys alike. The callback captures this, and Dispose drops the subscriptions.
    for (const auto& [action, sources] : _inputs) {
        for (const auto* source : sources) {
            _lifetimeDisposables += source->SubscribeToChanges([this, action = action](bool) {
                // The whole list is read again instead of copying the changed value: with two keys
                // of one action held, releasing the first leaves the second true, so the action
                // stays pressed.
                const auto& list = _inputs[action];
                const bool any =
                    std::any_of(list.begin(), list.end(), [](const auto* s) { return s->Value(); });
                *_buttons[action] = any;
            });
        }
    }
    // The sensitivity is 0 until this callback first runs, and up to then a drag gives a direction
    // of 0.
    _lifetimeDisposables += _remoteConfigsManager.IsRemoteConfigsReady().Subscribe(
        [this](bool) { _joystickSensitivity = _remoteConfigsManager.JoystickSensitivity(); });
}

void InputState::EnableJoystick() {
    // Without this a direction from before the pause could be summed again by the next Tick.
    _direction = Engine::Vec2(0.f);
    // A finger already held when steering comes back must not jerk the hero by the distance
    // from a stale position: measure from where it is now.
    _pointerLastXPosition = _pointer.Held() ? _pointer.ViewportX() : 0.f;
    _joystickEnabled = true;
}

void InputState::DisableJoystick() {
    _joystickEnabled = false;
    _direction = Engine::Vec2(0.f);
}

// Enables every on-screen button with this action; with no match nothing happens.
void InputState::EnableButton(EInputAction type) {
    for (IMobileButton* button : _mobileButtons) {
        if (button->Action() == type) {
            button->Enable();
        }
    }
}

void InputState::Tick() {
    if (!_joystickEnabled) {
        return;
    }
    // A new press sets the reference point before the Held block below runs, so the first frame of
    // a touch has a delta of 0 wherever the finger lands.
    if (_pointer.WentDown()) {
        _pointerLastXPosition = _pointer.ViewportX();
    } else if (_pointer.WentUp()) {
        _pointerLastXPosition = 0.f;
        _direction = Engine::Vec2(0.f);
    }
    if (_pointer.Held()) {
        const float x = _pointer.ViewportX();
        const float clamp = _inputConfig.HorizontalDeltaClamp;
        // With a clamp of 0.05 and a sensitivity of 10, a move from 0.50 to 0.53 gives a direction
        // of 0.3, while a jump from 0.50 to 0.70 is cut to 0.05 and gives 0.5.
        const float delta = std::clamp(x - _pointerLastXPosition, -clamp, clamp);
        // The real position is stored, not the clamped one, so the part cut off by the clamp is
        // dropped instead of being caught up in later frames.
        _pointerLastXPosition = x;
        _direction = Engine::Vec2(delta * _joystickSensitivity, 0.f);
    }
    // Adds up over frames until a physics step takes the sum, so no movement is lost when several
    // frames pass between steps.
    _fixedDirection += _direction;
}

// Frames of 0.1 and 0.2 before one step give it 0.3. A second step with no Tick in between gets 0,
// so the same movement is not applied twice.
void InputState::FixedTick() {
    _fixedDirectionOut = _fixedDirection;
    _fixedDirection = Engine::Vec2(0.f);
}

} // namespace Game::Input
