// One camera shot: a priority, follow and look-at targets, a follow offset (the tracked-object
// offset) that eases when changed, and noise for shaking. The camera brain renders through the
// highest-priority active one. Following moves this object's transform; clearing the follow
// target (or switching tracking off) leaves the camera where it is. Noise is added to the output
// only, never written to the transform.
#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Engine {

class CameraBrain;

struct CameraNoiseProfile {
    Vec3 positionAmplitude{0.15f, 0.15f, 0.05f}; // world units at amplitude gain 1
    Vec3 rotationAmplitude{1.f, 1.f, 0.5f};      // degrees at amplitude gain 1
    float frequency = 8.f;                       // oscillations per second at frequency gain 1
    template <class V> void Visit(V& v) {
        v("positionAmplitude", positionAmplitude, {.min = 0});
        v("rotationAmplitude", rotationAmplitude, {.min = 0});
        v("frequency", frequency, {.min = 0});
    }
};

class VirtualCamera final : public Component {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);

    // Targets must stay alive while set; destroyed targets are dropped before they are freed.
    Transform* Follow() const { return _follow; }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* LookAt() const { return _lookAt; }
    void SetLookAt(Transform* target) { _lookAt = target; }
    bool TrackingEnabled() const { return _trackingEnabled; }
    void SetTrackingEnabled(bool enabled) { _trackingEnabled = enabled; }

    // Camera position = follow target position + offset (world axes). A new offset is reached
    // over offsetEaseTime seconds with an ease-in-out curve; 0 snaps. FollowOffset is the value
    // last set; CurrentFollowOffset the eased one in use.
    // The look-at target's point aimed at: its position + this offset (world axes).
    const Vec3& LookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const Vec3& offset) { _lookAtOffset = offset; }
    const Vec3& FollowOffset() const { return _followOffset; }
    const Vec3& CurrentFollowOffset() const { return _currentOffset; }
    void SetFollowOffset(const Vec3& offset);
    float OffsetEaseTime() const { return _offsetEaseTime; }
    void SetOffsetEaseTime(float seconds);
    // Seconds the position takes to close most of a gap to the wanted position; 0 is rigid.
    float Damping() const { return _damping; }
    void SetDamping(float seconds);

    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float gain) { _amplitudeGain = gain; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float gain) { _frequencyGain = gain; }
    const CameraNoiseProfile& Noise() const { return _noise; }
    void SetNoise(const CameraNoiseProfile& noise) { _noise = noise; }

    // The blend used when this camera goes live; a negative time takes the brain's default.
    float BlendTime() const { return _blendTime; }
    EBlendCurve BlendCurve() const { return _blendCurve; }
    void SetBlend(float seconds, EBlendCurve curve) {
        _blendTime = seconds;
        _blendCurve = curve;
    }

    // Called by the brain once per frame with its time step.
    void UpdateCamera(float dt);
    // The pose of the shot now, noise included.
    CameraPose Pose() const;

    template <class V> void Visit(V& v) {
        v("priority", _priority);
        v("fieldOfView", _fieldOfView, {.min = 1, .max = 179});
        v("follow", _followRef);
        v("lookAt", _lookAtRef);
        v("followOffset", _followOffset);
        v("lookAtOffset", _lookAtOffset);
        v("damping", _damping, {.min = 0});
        v("offsetEaseTime", _offsetEaseTime, {.min = 0});
        v("trackingEnabled", _trackingEnabled);
        v("amplitudeGain", _amplitudeGain, {.min = 0});
        v("frequencyGain", _frequencyGain, {.min = 0});
        v("noise", _noise);
        v("blendTime", _blendTime);
        v("blendCurve", _blendCurve);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    void DropDestroyedTargets();

    int _priority = 10;
    float _fieldOfView = 60.f;
    ObjectRef _followRef;
    ObjectRef _lookAtRef;
    Transform* _follow = nullptr;
    Transform* _lookAt = nullptr;
    bool _trackingEnabled = true;
    Vec3 _followOffset{0.f, 5.f, -10.f};
    Vec3 _lookAtOffset{0.f};
    float _damping = 0.f;
    float _offsetEaseTime = 0.5f;
    float _amplitudeGain = 0.f;
    float _frequencyGain = 1.f;
    CameraNoiseProfile _noise;
    float _blendTime = -1.f;
    EBlendCurve _blendCurve = EBlendCurve::EaseInOut;

    Vec3 _currentOffset{0.f, 5.f, -10.f};
    Vec3 _offsetFrom{0.f};
    float _offsetElapsed = 0.f;
    bool _offsetEasing = false;
    bool _offsetInitialised = false;
    double _noiseTime = 0.0;
    CameraBrain* _brain = nullptr;
};

} // namespace Engine
