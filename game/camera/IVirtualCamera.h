// One virtual camera as the game drives it: priority, follow and look-at targets, the framing
// offset of the tracked object and the noise used for shaking. The engine's camera adapts to it.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace Game::Camera {

class IVirtualCamera {
public:
    virtual ~IVirtualCamera() = default;
    virtual void SetPriority(int priority) = 0;
    virtual int Priority() const = 0;
    virtual void SetFollow(Engine::Transform* target) = 0;
    virtual void SetLookAt(Engine::Transform* target) = 0;
    virtual Engine::Transform* Follow() const = 0;
    virtual Engine::Vec3 TrackedObjectOffset() const = 0;
    virtual void SetTrackedObjectOffset(Engine::Vec3 offset) = 0;
    // Where the camera aims, as an offset from its look-at target.
    virtual Engine::Vec3 LookAtOffset() const = 0;
    virtual void SetLookAtOffset(Engine::Vec3 offset) = 0;
    // False when the camera has no noise; shaking then does nothing.
    virtual bool HasNoise() const = 0;
    virtual void SetNoiseGains(float amplitude, float frequency) = 0;
    virtual void SetNoiseAmplitude(float amplitude) = 0;
};

} // namespace Game::Camera
