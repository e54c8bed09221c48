// A level camera as the game drives it, over the engine virtual camera on the same object.
#pragma once

#include "engine/scene/Component.h"
#include "game/camera/IVirtualCamera.h"

namespace Engine {
// Declares the component that makes an engine camera usable as an IVirtualCamera, which is how
// VirtualCameraController finds it on a camera object. Its one field of its own is an authored
// noise flag.
class VirtualCamera;
}

namespace Game::Camera {

class VirtualCameraAdapter final : public Engine::Component, public IVirtualCamera {
public:
    void SetPriority(int priority) override;
    int Priority() const override;
    void SetFollow(Engine::Transform* target) override;
    void SetLookAt(Engine::Transform* target) override;
    Engine::Transform* Follow() const override;
    Engine::Vec3 TrackedObjectOffset() const override;
    void SetTrackedObjectOffset(Engine::Vec3 offset) override;
    Engine::Vec3 LookAtOffset() const override;
    void SetLookAtOffset(Engine::Vec3 offset) override;
    // Answers from the authored flag without asking the engine camera, so the flag has to match
    // how that camera is set up.
    bool HasNoise() const override { return _hasNoise; }
    void SetNoiseGains(float amplitude, float frequency) override;
    void SetNoiseAmplitude(float amplitude) override;

    template <class V> void Visit(V& v) { v("_hasNoise", _hasNoise); }

private:
    // Throws instead of returning null, so the forwarding methods need no check.
    Engine::VirtualCamera& Camera() const;
    bool _hasNoise = true;
};

} // namespace Game::Camera
