// A wall across the track that the right-coloured button sinks into the ground; running into
// it while it stands loses the level.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/buttontraps/IPointerButton.h"
#include "game/configs/TrapsConfig.h"
#include "game/gameplay/ITrackObjectHint.h"

#include <vector>

namespace Game::Core {
class LevelEvents;
}
namespace Game::Camera {
class IVirtualCameraController;
}

namespace Game::ButtonTraps {

// Sits on the object of the wall's blocking collider, which is where its contacts arrive.
class DownWallTrap final : public Engine::Component,
                           public Engine::IInjectable,
                           public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* vcamera,
                   const Configs::TrapsConfig& trapsConfig, std::vector<IPointerButton*> buttons);

    template <class V> void Visit(V& v) {
        v("_wall", _wall);
        v("_wallRenderer", _wallRenderer);
        v("_collider", _collider);
    }

    bool IsOpen() const { return _isOpen; }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override { return GetTransform().Position(); }
    float HintHalfWidth() const override { return 6.f; }
    float HintValue(const Hero::IHeroFacade&) const override { return _isOpen ? 0.f : -100.f; }
    bool HintActive() const override { return !_isOpen && Object().ActiveInHierarchy(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Open();

    Engine::ObjectRef _wall;
    std::vector<Engine::ObjectRef> _wallRenderer; // objects whose MeshRenderers take the colour's material
    Engine::ObjectRef _collider;                  // object with the blocking collider
    Core::LevelEvents* _levelEvents = nullptr;
    Camera::IVirtualCameraController* _vcamera = nullptr;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    std::vector<IPointerButton*> _buttons;
    bool _isOpen = false;
    bool _levelLost = false; // ends the level once, however often the hero bumps into it
    Engine::Tween _tween;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::ButtonTraps
