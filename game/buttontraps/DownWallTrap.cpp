// Opening switches the collider off first, so a hero arriving mid-animation runs through.
#include "game/buttontraps/DownWallTrap.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/core/LevelEvents.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::ButtonTraps {

// Ties a wall to its buttons: Start gives the wall the material of the active buttons' colour and
// subscribes to the presses. A right press opens the wall by disabling its colliders and sliding
// it down, while a player who hits it before that loses the level. Inject must have found the
// level events and the settings, or the wall neither reacts to buttons nor ends the level. The
// flags _isOpen and _levelLost make each outcome happen once.
void DownWallTrap::Inject(Engine::Scope& scope) {
    auto* events = scope.TryResolve<Core::LevelEvents>();
    auto* config = scope.TryResolve<Configs::TrapsConfig>();
    if (events && config) {
        Construct(*events, scope.TryResolve<Camera::IVirtualCameraController>(), *config,
                  scope.ResolveAll<IPointerButton>());
    }
}

void DownWallTrap::Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* vcamera,
                             const Configs::TrapsConfig& trapsConfig, std::vector<IPointerButton*> buttons) {
    _levelEvents = &levelEvents;
    // May be null in a level without cameras, so it is tested before use.
    _vcamera = vcamera;
    _trapsConfig = &trapsConfig;
    _buttons = std::move(buttons);
}

void DownWallTrap::Start() {
    if (!_trapsConfig) {
        return;
    }
    auto* library = GetServices().Find<Engine::MaterialLibrary>();
    for (IPointerButton* button : _buttons) {
        // Only active buttons decide the look, and with several of them the last one in the list
        // wins. The subscriptions below take in the inactive ones too.
        if (!button->IsAcitve()) {
            continue;
        }
        auto material = _trapsConfig->Material.find(button->Color());
        if (material == _trapsConfig->Material.end()) {
            Engine::Log::Error("{0}: TrapsConfig.Material has no entry for {1}", Object().Name(),
                               Engine::ToString(button->Color()));
            continue;
        }
        // Tested after the colour lookup, so a missing settings entry is logged even when no
        // material can be loaded.
        if (!library) {
            continue;
        }
        Engine::MaterialPtr shared = library->LoadOrFallback(material->second, Object().Name() + "/Material");
        for (Engine::ObjectRef& ref : _wallRenderer) {
            if (!ref) {
                continue;
            }
            for (Engine::MeshRenderer* renderer : ref.Get()->GetComponents<Engine::MeshRenderer>()) {
                renderer->SetSharedMaterial(shared);
            }
        }
    }
    for (IPointerButton* button : _buttons) {
        _subscriptions += button->OnButtonPress().Subscribe([this](bool isActive) {
            if (isActive) {
                Open();
            }
        });
    }
}

void DownWallTrap::Open() {
    // A second right press must not start another slide.
    if (_isOpen) {
        return;
    }
    // Set first, so a collision reported from here on no longer loses the level.
    _isOpen = true;
    if (_collider) {
        // The object may carry several colliders, and one left enabled would still block the way.
        for (Engine::Collider* collider : _collider.Get()->GetComponents<Engine::Collider>()) {
            collider->SetEnabled(false);
        }
    }
    // Without a wall object there is nothing to slide, but the trap already counts as open.
    if (!_wall) {
        return;
    }
    Engine::Transform& wall = _wall.Get()->GetTransform();
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens || _trapsConfig->WallAnimationDuration <= 0.f) {
        Engine::Vec3 p = wall.Position();
        // Only the height changes: a wall at (3, 2.5, 40) jumps to (3, 0, 40), the same height the
        // animated slide ends at.
        wall.SetPosition({p.x, 0.f, p.z});
        return;
    }
    // The handle is kept so that OnDestroy can end a slide that is still running.
    _tween = tweens->MoveY(wall, 0.f, _trapsConfig->WallAnimationDuration)
                 .SetEase(Engine::EEase::OutSine)
                 .SetLink(*_wall.Get());
}

void DownWallTrap::OnCollisionEnter(const Engine::Collision& collision) {
    // Contacts by anything other than the player are ignored, and so is the player once the wall
    // is open or the level is already lost.
    if (!TrackObjects::PlayerFacade(collision) || _isOpen || _levelLost || !_levelEvents) {
        return;
    }
    // Raised before EndLevel, so that contacts following from that call cannot end the level
    // twice.
    _levelLost = true;
    _levelEvents->EndLevel(false);
    if (_vcamera) {
        _vcamera->DisableTracking();
    }
}

void DownWallTrap::OnDestroy() {
    // The press callbacks point at this trap and must not outlive it.
    _subscriptions.Clear();
    _tween.Kill();
}

} // namespace Game::ButtonTraps
