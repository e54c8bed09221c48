// The water under the track: a hero that falls in drowns, the level is lost and the cameras let
// the hero sink out of view.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Camera {
class IVirtualCameraController;
}
namespace Game::Core {
class LevelEvents;
}

namespace Game::Finish {

class WaterLogic : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Core::LevelEvents& levelEvents, Camera::IVirtualCameraController* cameras);

    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V> void Visit(V&) {}

private:
    Core::LevelEvents* _levelEvents = nullptr;
    Camera::IVirtualCameraController* _cameras = nullptr;
};

} // namespace Game::Finish
