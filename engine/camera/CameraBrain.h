// The camera service: renders through the highest-priority active virtual camera and blends to a
// new one over the blend time and curve configured on it (or the brain's default). It runs in the
// frame loop's Animate phase, after LateUpdate, so cameras see where everything ended up this
// frame; Output() is what the renderer reads.
#pragma once

#include "engine/camera/CameraPose.h"

#include <vector>

namespace Engine {

class Scene;
class Services;
class FrameLoop;
class VirtualCamera;

struct CameraOutput {
    CameraPose pose;
    VirtualCamera* live = nullptr; // the camera blended towards, or shown
    bool blending = false;
    bool valid = false; // false until some camera has been live
};

class CameraBrain {
public:
    explicit CameraBrain(Services& services);
    ~CameraBrain();
    CameraBrain(const CameraBrain&) = delete;
    CameraBrain& operator=(const CameraBrain&) = delete;

    // Adds the FramePhase::Animate hook. The brain must outlive the loop's use of it.
    void Attach(FrameLoop& loop);
    // One frame: update every active camera, pick the live one, advance the blend.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Real time keeps the cameras moving while the game is paused (time scale 0).
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    void SetDefaultBlend(float seconds, EBlendCurve curve);
    float DefaultBlendTime() const { return _defaultBlendTime; }

    const CameraOutput& Output() const { return _output; }
    VirtualCamera* Live() const { return _live; }
    bool IsBlending() const { return _blendDuration > 0.f && _blendElapsed < _blendDuration; }

private:
    friend class VirtualCamera;
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    VirtualCamera* PickLive() const;

    Services& _services;
    std::vector<VirtualCamera*> _cameras;  // in enabling order; a later one wins a priority tie
    std::vector<VirtualCamera*> _updating; // Update's copy, kept for its storage
    VirtualCamera* _live = nullptr;
    VirtualCamera* _from = nullptr; // the camera we blend away from while it is still around
    CameraPose _fromPose;           // its last pose, or the blended pose when a blend was cut short
    float _blendElapsed = 0.f;
    float _blendDuration = 0.f;
    EBlendCurve _blendCurve = EBlendCurve::EaseInOut;
    float _defaultBlendTime = 1.f;
    EBlendCurve _defaultBlendCurve = EBlendCurve::EaseInOut;
    bool _unscaledTime = false;
    CameraOutput _output;
    // The scene of a live camera that went away, compared with the next camera's and never
    // read: another scene means a new place, shown at once.
    const Scene* _goneScene = nullptr;
};

} // namespace Engine
