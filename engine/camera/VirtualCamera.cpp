// Following, aiming, offset easing and noise of one virtual camera.
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Smooth, non-repeating-looking wobble in -1..1: three sines at unrelated rates, with a phase per
// channel so the axes do not move together. Deterministic, so shaken runs replay exactly.
float Wobble(double time, int channel) {
    // The squared term modulo 7 repeats for some channels (3 and 4 both give 2), and the linear
    // term keeps those apart: 1.631 against 1.768.
    const float phase =
        0.137f * static_cast<float>(channel) + 0.61f * static_cast<float>(channel * channel % 7);
    // Wrapping keeps the float precise on long runs. It leaves no jump, because 1000 seconds is a
    // whole number of cycles for all three rates: 1000, 2130 and 3770.
    const float t = static_cast<float>(std::fmod(time, 1000.0));
    // The weights add up to 1, which bounds the result to -1..1.
    return 0.6f * std::sin(kTwoPi * (t + phase)) + 0.3f * std::sin(kTwoPi * (2.13f * t + 1.7f * phase)) +
           0.1f * std::sin(kTwoPi * (3.77f * t + 2.3f * phase));
}

} // namespace

void VirtualCamera::Awake() {
    // Starts at the configured offset without easing, unless SetFollowOffset has already run and
    // set the current one.
    if (!_offsetInitialised) {
        _currentOffset = _followOffset;
        _offsetInitialised = true;
    }
    // The reference only fills an empty slot, so a target given through SetFollow before this
    // point wins.
    if (_followRef && !_follow) {
        _follow = &_followRef.Get()->GetTransform();
    }
    if (_lookAtRef && !_lookAt) {
        _lookAt = &_lookAtRef.Get()->GetTransform();
    }
}

void VirtualCamera::OnEnable() {
    _brain = GetServices().Find<CameraBrain>();
    if (_brain) {
        _brain->Add(*this);
    }
}

void VirtualCamera::OnDisable() {
    // The brain clears this pointer in its destructor, so a camera that outlives it skips the
    // call.
    if (_brain) {
        _brain->Remove(*this);
        _brain = nullptr;
    }
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // NaN and infinity leave the previous angle in place.
    if (std::isfinite(degrees)) {
        _fieldOfView = std::clamp(degrees, 1.f, 179.f);
    }
}

void VirtualCamera::SetFollowOffset(const Vec3& offset) {
    if (!_offsetInitialised || _offsetEaseTime <= 0.f) {
        _currentOffset = offset;
        _offsetEasing = false;
        _offsetInitialised = true;
    } else {
        // Starting from the offset in use, not the last one requested, means a change in the
        // middle of an ease does not jump; the full ease time starts again.
        _offsetFrom = _currentOffset;
        _offsetElapsed = 0.f;
        _offsetEasing = true;
    }
    _followOffset = offset;
}

void VirtualCamera::SetOffsetEaseTime(float seconds) {
    _offsetEaseTime = std::max(seconds, 0.f);
}

void VirtualCamera::SetDamping(float seconds) {
    _damping = std::max(seconds, 0.f);
}

void VirtualCamera::DropDestroyedTargets() {
    if (_follow && _follow->Object().IsDestroyed()) {
        _follow = nullptr;
    }
    if (_lookAt && _lookAt->Object().IsDestroyed()) {
        _lookAt = nullptr;
    }
}

void VirtualCamera::UpdateCamera(float dt) {
    dt = std::isfinite(dt) ? std::max(dt, 0.f) : 0.f;
    DropDestroyedTargets();
    if (_offsetEasing) {
        _offsetElapsed += dt;
        const float t = _offsetElapsed / _offsetEaseTime;
        _currentOffset = glm::mix(_offsetFrom, _followOffset, EvaluateBlend(EBlendCurve::EaseInOut, t));
        if (t >= 1.f) {
            // Lands exactly on the requested offset, free of interpolation rounding.
            _currentOffset = _followOffset;
            _offsetEasing = false;
        }
    }
    // Gain and frequency scale each step rather than the total, so changing them alters the speed
    // without a jump in the wobble. This runs before the tracking check, so an untracked camera
    // can still shake.
    _noiseTime += static_cast<double>(dt) * _frequencyGain * _noise.frequency;

    if (!_trackingEnabled) {
        return;
    }
    Transform& own = GetTransform();
    if (_follow) {
        const Vec3 wanted = _follow->Position() + _currentOffset;
        if (_damping > 0.f) {
            // Exponential decay makes the result independent of frame rate for a still target: two
            // steps of dt / 2 keep as much of the gap as one of dt. After one damping time about
            // 37% of the gap remains; a zero step keeps all of it.
            const float keep = std::exp(-dt / _damping);
            own.SetPosition(wanted + (own.Position() - wanted) * keep);
        } else {
            own.SetPosition(wanted);
        }
    }
    if (_lookAt) {
        // Must follow the move above, so that the aim is taken from this frame's position.
        own.SetRotation(LookRotation(_lookAt->Position() + _lookAtOffset - own.Position()));
    }
}

CameraPose VirtualCamera::Pose() const {
    const Transform& own = GetTransform();
    CameraPose pose;
    pose.position = own.Position();
    pose.rotation = own.Rotation();
    pose.fieldOfView = _fieldOfView;
    if (_amplitudeGain > 0.f) {
        // Six separate channels, three for position and three for rotation, keep the axes from
        // moving in step.
        const Vec3 shift(Wobble(_noiseTime, 0), Wobble(_noiseTime, 1), Wobble(_noiseTime, 2));
        const Vec3 turn(Wobble(_noiseTime, 3), Wobble(_noiseTime, 4), Wobble(_noiseTime, 5));
        // The shift is along the camera's own axes and uses the unshaken rotation, so it has to
        // come before the turn is applied.
        pose.position += pose.rotation * (shift * _noise.positionAmplitude * _amplitudeGain);
        pose.rotation = glm::normalize(
            pose.rotation * QuatFromEulerDegrees(turn * _noise.rotationAmplitude * _amplitudeGain));
    }
    return pose;
}

} // namespace Engine
