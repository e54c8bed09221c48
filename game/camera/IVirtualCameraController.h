// Which of the level's virtual cameras is active, what it follows, how the running camera is
// offset, and shaking.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/ObservableValue.h"
#include "game/vocabulary/Enumerations.h"

#include <optional>

namespace Engine {
class Transform;
}

namespace Game::Camera {

class IVirtualCameraController {
public:
    virtual ~IVirtualCameraController() = default;
    virtual const Engine::ObservableValue<EVirtualCamera>& Current() const = 0;
    // The running camera (Main or MainRemote) stops following.
    virtual void DisableTracking() = 0;
    virtual void ActivateCamera(EVirtualCamera type) = 0;
    virtual void SetCameraFollow(EVirtualCamera type, Engine::Transform* target) = 0;
    virtual void ShakeCamera(float duration) = 0;
    virtual bool HasCamera(EVirtualCamera type) const = 0;
    virtual void SetHeroFollow() = 0;
    virtual EVirtualCamera MainCamera() const = 0;
    virtual void SetMainCamera(EVirtualCamera type) = 0;
    // The framing offset of a camera's tracked object; nothing when the scene has no such camera.
    virtual std::optional<Engine::Vec3> GetTrackedObjectOffset(EVirtualCamera type) const = 0;
    virtual void SetTrackedObjectOffset(EVirtualCamera type, Engine::Vec3 offset) = 0;
    // Where a camera aims on its look-at target; nothing when the scene has no such camera.
    virtual std::optional<Engine::Vec3> GetLookAtOffset(EVirtualCamera type) const = 0;
    virtual void SetLookAtOffset(EVirtualCamera type, Engine::Vec3 offset) = 0;
};

} // namespace Game::Camera
