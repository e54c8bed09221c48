// The tween manager: makes tweens and sequences and advances them once per frame (after
// LateUpdate) with the scaled and the unscaled frame time. One per application.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Services;
class Transform;

class Tweens {
public:
    // Registers itself with the services when given, so components can find it.
    explicit Tweens(Services* services = nullptr);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Pre-allocates room; more tweens than this still work, the pool just grows.
    void SetCapacity(int tweens, int sequences);
    size_t Capacity() const;
    // Tweens and sequences currently alive at the top level (nested children not counted).
    size_t ActiveCount() const;

    // The ease of new tweens (sequences start linear).
    void SetDefaultEase(EEase ease);
    // Seeds the randomness of shakes, so a run can be repeated exactly.
    void SetSeed(uint64_t seed);

    void Update(float scaledDt, float unscaledDt);
    void KillAll(bool complete = false);

    // Transform tweens. A tween never touches a transform whose object was destroyed: it is
    // killed instead. Positions and rotations are world space unless named Local; scale is local.
    Tween Move(Transform& target, const Vec3& to, float duration);
    Tween MoveLocal(Transform& target, const Vec3& to, float duration);
    Tween MoveX(Transform& target, float to, float duration);
    Tween MoveY(Transform& target, float to, float duration);
    Tween MoveZ(Transform& target, float to, float duration);
    Tween MoveLocalX(Transform& target, float to, float duration);
    Tween MoveLocalY(Transform& target, float to, float duration);
    Tween MoveLocalZ(Transform& target, float to, float duration);
    Tween Rotate(Transform& target, const Quat& to, float duration);
    Tween Rotate(Transform& target, const Vec3& eulerDegrees, float duration,
                 ERotateMode mode = ERotateMode::Fast);
    Tween RotateLocal(Transform& target, const Quat& to, float duration);
    Tween RotateLocal(Transform& target, const Vec3& eulerDegrees, float duration,
                      ERotateMode mode = ERotateMode::Fast);
    Tween Scale(Transform& target, const Vec3& to, float duration);
    Tween Scale(Transform& target, float to, float duration);
    // Swings away by `punch` and springs back to where it started.
    Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.f);
    Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.f);
    // Random jolts up to `strength` per axis, `vibrato` per second, fading out; ends where it began.
    Tween ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato = 10);
    Tween ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato = 10);

    // Any property: read once at the start, written every update. Getters only read; setters may
    // start or kill tweens.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to,
               float duration);
    Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                  float duration);

    // Value counts: from and to given, each value handed to onUpdate.
    Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    Tween Value(int64_t from, int64_t to, float duration, std::function<void(int64_t)> onUpdate);
    Tween Value(const Vec3& from, const Vec3& to, float duration, std::function<void(Vec3)> onUpdate);

    // Waits, then calls; a tween like any other (Kill cancels it, SetUpdate(true) for real time).
    Tween DelayedCall(float delay, std::function<void()> callback);
    Tween Interval(float duration);

    Sequence CreateSequence();

private:
    Tween Make(Detail::ETweenKind kind, Transform* target, float duration);

    std::shared_ptr<Detail::TweenWorld> _world;
    Services* _services;
};

} // namespace Engine
