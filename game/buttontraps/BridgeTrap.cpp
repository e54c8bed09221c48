// Lowering turns every bridge part flat about x, keeping its y and z turn.
#include "game/buttontraps/BridgeTrap.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelEvents.h"

namespace Game::ButtonTraps {

// Ties a raised bridge to its buttons and banks. Injection supplies the level events, settings,
// buttons and bank parts; Start then tints the bridge in the active buttons' colour and subscribes
// to presses and collisions. A right press lowers the bridge, while a collision before that loses
// the level. The flags _isActive and _levelLost let each outcome happen once.
void BridgeTrap::Inject(Engine::Scope& scope) {
    auto* events = scope.TryResolve<Core::LevelEvents>();
    auto* config = scope.TryResolve<Configs::TrapsConfig>();
    if (events && config) {
        Construct(*events, *config, scope.ResolveAll<IPointerButton>(),
                  scope.ResolveAll<Consumables::ICollederPart>());
    }
}

void BridgeTrap::Construct(Core::LevelEvents& levelEvents, const Configs::TrapsConfig& trapsConfig,
                           std::vector<IPointerButton*> buttons,
                           std::vector<Consumables::ICollederPart*> collederParts) {
    // Only addresses are kept, so the events and the settings must outlive this trap.
    _levelEvents = &levelEvents;
    _trapsConfig = &trapsConfig;
    _buttons = std::move(buttons);
    _collederParts = std::move(collederParts);
}

void BridgeTrap::Start() {
    // Without level events and settings the trap was never constructed and stays inert: no tint
    // and no subscriptions.
    if (!_trapsConfig) {
        return;
    }
    for (IPointerButton* button : _buttons) {
        // Inactive buttons do not choose the colour. If several are active, each repaints the
        // parts and the last one in the list wins.
        if (!button->IsAcitve()) {
            continue;
        }
        auto colour = _trapsConfig->BridgeColors.find(button->Color());
        if (colour == _trapsConfig->BridgeColors.end()) {
            Engine::Log::Error("{0}: TrapsConfig.BridgeColors has no entry for {1}", Object().Name(),
                               Engine::ToString(button->Color()));
            continue;
        }
        for (Engine::ObjectRef& ref : _bridgePartsRenderer) {
            if (!ref) {
                continue;
            }
            for (Engine::MeshRenderer* renderer : ref.Get()->GetComponents<Engine::MeshRenderer>()) {
                renderer->PropertyBlock().SetColor("_Color", colour->second);
            }
        }
    }
    // Inactive buttons are subscribed to as well, so one that is switched on later can still lower
    // the bridge.
    for (IPointerButton* button : _buttons) {
        _subscriptions += button->OnButtonPress().Subscribe([this](bool isActive) {
            if (isActive) {
                Lower();
            }
        });
    }
    for (Consumables::ICollederPart* part : _collederParts) {
        _subscriptions += part->OnPlayerCollision().Subscribe([this] {
            if (_isActive || _levelLost || !_levelEvents) {
                return;
            }
            // Set before the level is ended, so that a further collision set off by that call
            // finds the flag already up.
            _levelLost = true;
            _levelEvents->EndLevel(false);
        });
    }
}

void BridgeTrap::Lower() {
    if (_isActive) {
        return; // a second right button has nothing left to lower
    }
    // Set before the parts start turning, so the banks stop being deadly at the press and not at
    // the end of the animation.
    _isActive = true;
    auto* tweens = GetServices().Find<Engine::Tweens>();
    for (Engine::ObjectRef& ref : _bridgeParts) {
        if (!ref) {
            continue;
        }
        Engine::Transform& part = ref.Get()->GetTransform();
        const Engine::Vec3 euler = part.EulerAngles();
        // A part at (-60, 90, 0) ends at (0, 90, 0).
        const Engine::Vec3 flat{0.f, euler.y, euler.z};
        // The settings are not tested for null, because Lower is reached only through
        // subscriptions made after the check in Start. With no tween service or no positive
        // duration, the part snaps flat at once.
        if (!tweens || _trapsConfig->BridgeAnimationDuration <= 0.f) {
            part.SetEulerAngles(flat);
            continue;
        }
        tweens->Rotate(part, flat, _trapsConfig->BridgeAnimationDuration, Engine::ERotateMode::Fast)
            .SetEase(Engine::EEase::OutSine)
            .SetLink(*ref.Get());
    }
}

void BridgeTrap::OnDestroy() {
    // The callbacks hold a raw pointer to this trap, so they must be gone before it is.
    _subscriptions.Clear();
}

} // namespace Game::ButtonTraps
