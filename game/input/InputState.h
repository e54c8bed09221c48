// Turns pointer drags into a sideways steering value (summed between physics steps) and merges
// keys and on-screen buttons into one pressed value per action.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/configs/InputConfig.h"
#include "game/input/IInputState.h"
#include "game/input/IKeyboard.h"
#include "game/input/IMobileButton.h"
#include "game/input/IPointerSource.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <vector>

namespace Game::Input {

// Holds the steering state and the merged button values that the rest of the game reads through
// IInputState. Tick writes the per-frame direction and adds it to a running sum, and FixedTick
// moves that sum into the value FixedDirection returns. Per-frame code should therefore read
// Direction, and physics code FixedDirection.
class InputState final : public IInputState,
                         public Engine::IInitializable,
                         public Engine::IDisposable,
                         public Engine::ITickable,
                         public Engine::IFixedTickable {
public:
    InputState(std::vector<IMobileButton*> mobileButtons, IKeyboard& keyboard,
               const Configs::InputConfig& inputConfig, IPointerSource& pointer,
               Remote::IRemoteConfigsManager& remoteConfigsManager);

    Engine::Vec2 Direction() const override { return _direction; }
    Engine::Vec2 FixedDirection() const override { return _fixedDirectionOut; }
    const ButtonMap& Buttons() const override { return _buttons; }
    void EnableJoystick() override;
    void DisableJoystick() override;
    void EnableButton(EInputAction type) override;

    void Initialize() override;
    // Ends the callbacks that capture this object; the merged values stay readable but no longer
    // follow their sources.
    void Dispose() override { _lifetimeDisposables.Clear(); }
    void Tick() override;
    void FixedTick() override;

    bool JoystickEnabled() const { return _joystickEnabled; }

private:
    void Register(EInputAction action, const Engine::ObservableValue<bool>& source);

    // Not owned; the pointers are used without a null check.
    std::vector<IMobileButton*> _mobileButtons;
    IKeyboard& _keyboard;
    const Configs::InputConfig& _inputConfig;
    IPointerSource& _pointer;
    Remote::IRemoteConfigsManager& _remoteConfigsManager;
    bool _joystickEnabled = false;
    Engine::SubscriptionBag _lifetimeDisposables;
    // The raw sources of each action, from buttons and keys together; _buttons has an entry for
    // each action listed here.
    std::map<EInputAction, std::vector<const Engine::ObservableValue<bool>*>> _inputs;
    // In viewport units from 0 to 1; it means something only while the pointer is held.
    float _pointerLastXPosition = 0.f;
    float _joystickSensitivity = 0.f;
    // The sum still being collected. It is kept apart from _fixedDirectionOut so that readers see
    // one steady value from one physics step to the next.
    Engine::Vec2 _fixedDirection{0.f};
    Engine::Vec2 _direction{0.f};
    Engine::Vec2 _fixedDirectionOut{0.f};
    ButtonMap _buttons;
};

} // namespace Game::Input
