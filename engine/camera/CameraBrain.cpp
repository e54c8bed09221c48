// Choosing the live camera and blending between shots.
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CameraBrain::CameraBrain(Services& services) : _services(services) {
    _services.Register(*this);
}

CameraBrain::~CameraBrain() {
    if (_services.Find<CameraBrain>() == this) {
        _services.Unregister<CameraBrain>();
    }
    for (VirtualCamera* camera : _cameras) {
        camera->_brain = nullptr;
    }
}

void CameraBrain::Attach(FrameLoop& loop) {
    loop.AddHook(FramePhase::Animate, [this](float dt, float unscaled) { Update(dt, unscaled); });
}

void CameraBrain::SetDefaultBlend(float seconds, EBlendCurve curve) {
    _defaultBlendTime = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;
    _defaultBlendCurve = curve;
}

void CameraBrain::Add(VirtualCamera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) {
        _cameras.push_back(&camera);
    }
}

void CameraBrain::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
    if (_from == &camera) {
        _from = nullptr; // keep blending from its last pose
    }
    if (_live == &camera) {
        // The next Update picks another and blends from where the view is now, unless the next
        // one is in another scene: then a level went away with its cameras and the next shot is
        // of a new place; flying there from the old view would cross the world.
        _fromPose = _output.pose;
        _from = nullptr;
        _live = nullptr;
        _goneScene = &camera.Object().GetScene();
    }
    if (_output.live == &camera) {
        _output.live = nullptr;
    }
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras) {
        if (!best || camera->Priority() >= best->Priority()) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::Update(float deltaTime, float unscaledDeltaTime) {
    float dt = _unscaledTime ? unscaledDeltaTime : deltaTime;
    dt = std::isfinite(dt) ? std::max(dt, 0.f) : 0.f;
    // Copy: a camera's update may not add or remove cameras, but be safe if a target's does.
    // The copy's storage is kept for the next frame.
    std::vector<VirtualCamera*> cameras = std::move(_updating);
    cameras.assign(_cameras.begin(), _cameras.end());
    for (VirtualCamera* camera : cameras) {
        camera->UpdateCamera(dt);
    }
    _updating = std::move(cameras);

    VirtualCamera* next = PickLive();
    if (next != _live) {
        const bool newPlace = !_live && next && _goneScene && &next->Object().GetScene() != _goneScene;
        if (next && _output.valid && !newPlace) {
            // Blend from what is on screen now; if that was a clean shot, keep following it.
            _from = IsBlending() || !_live ? nullptr : _live;
            _fromPose = _output.pose;
            _blendDuration = next->BlendTime() >= 0.f ? next->BlendTime() : _defaultBlendTime;
            _blendCurve = next->BlendTime() >= 0.f ? next->BlendCurve() : _defaultBlendCurve;
            if (_blendCurve == EBlendCurve::Cut) {
                _blendDuration = 0.f;
            }
            _blendElapsed = 0.f;
        } else {
            _blendDuration = 0.f; // the first camera ever, a new place, or none at all: no blend
        }
        _live = next;
        if (next) {
            _goneScene = nullptr;
        }
    } else if (IsBlending()) {
        _blendElapsed += dt;
    }
    if (!_live) {
        _output.live = nullptr;
        _output.blending = false;
        return; // keep the last pose on screen
    }

    const CameraPose target = _live->Pose();
    if (IsBlending()) {
        if (_from) {
            _fromPose = _from->Pose();
        }
        const float weight = EvaluateBlend(_blendCurve, _blendElapsed / _blendDuration);
        // Two shots of the same subject swing around it, so it never leaves the picture.
        Transform* subject = _from && _from->Follow() == _live->Follow() ? _live->Follow() : nullptr;
        _output.pose = subject ? OrbitBlendPoses(_fromPose, target, subject->Position(), weight)
                               : BlendPoses(_fromPose, target, weight);
        _output.blending = true;
    } else {
        _output.pose = target;
        _output.blending = false;
        _from = nullptr;
    }
    _output.live = _live;
    _output.valid = true;
}

} // namespace Engine
