// Forwarding to the engine camera; its follow offset is the tracked-object offset.
#include "game/camera/VirtualCameraAdapter.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Error.h"
#include "engine/scene/GameObject.h"

namespace Game::Camera {

// Lets game code drive an engine camera through IVirtualCamera by passing each call to the
// VirtualCamera on the same object. Camera() looks that component up on every call and keeps no
// pointer to it, so a missing one shows as an exception at the first forwarded call, not at load.
// The adapter holds no framing state: getters read back what the engine camera has.
Engine::VirtualCamera& VirtualCameraAdapter::Camera() const {
    auto* camera = Object().GetComponent<Engine::VirtualCamera>();
    if (!camera) {
        throw Engine::Error(Engine::Format(
            "{0}: VirtualCameraAdapter needs a VirtualCamera on the same object", Object().Name()));
    }
    return *camera;
}

void VirtualCameraAdapter::SetPriority(int priority) {
    Camera().SetPriority(priority);
}
int VirtualCameraAdapter::Priority() const {
    return Camera().Priority();
}
void VirtualCameraAdapter::SetFollow(Engine::Transform* target) {
    Camera().SetFollow(target);
}
void VirtualCameraAdapter::SetLookAt(Engine::Transform* target) {
    Camera().SetLookAt(target);
}
Engine::Transform* VirtualCameraAdapter::Follow() const {
    return Camera().Follow();
}
Engine::Vec3 VirtualCameraAdapter::TrackedObjectOffset() const {
    return Camera().FollowOffset();
}
void VirtualCameraAdapter::SetTrackedObjectOffset(Engine::Vec3 offset) {
    Camera().SetFollowOffset(offset);
}
Engine::Vec3 VirtualCameraAdapter::LookAtOffset() const {
    return Camera().LookAtOffset();
}
void VirtualCameraAdapter::SetLookAtOffset(Engine::Vec3 offset) {
    Camera().SetLookAtOffset(offset);
}
void VirtualCameraAdapter::SetNoiseGains(float amplitude, float frequency) {
    // Both gains are set to start a shake; SetNoiseAmplitude alone ends it, leaving the frequency
    // as it was.
    Camera().SetAmplitudeGain(amplitude);
    Camera().SetFrequencyGain(frequency);
}
void VirtualCameraAdapter::SetNoiseAmplitude(float amplitude) {
    Camera().SetAmplitudeGain(amplitude);
}

} // namespace Game::Camera
