// Tween factories: each fills one record and hands out its handle.
#include "engine/tween/Tweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"

namespace Engine {

using Detail::ETweenKind;

// Builds tween records inside one shared TweenWorld and returns handles to them, while playback
// stays in the world, which receives Update and KillAll directly. A tween factory goes through
// Make, which creates the record and ties it to the target's lifetime, and then writes the end
// value and callbacks into the fields that suit the record's kind. Start values are left for the
// world to capture later, except in the Value overloads, which are given theirs. When services are
// passed in, the manager is registered there for as long as it lives.
Tweens::Tweens(Services* services) : _world(std::make_shared<Detail::TweenWorld>()), _services(services) {
    if (_services) {
        _services->Register(*this);
    }
}

Tweens::~Tweens() {
    // Another manager may hold the Tweens slot by now, and unregistering without this test would
    // remove that one instead.
    if (_services && _services->Find<Tweens>() == this) {
        _services->Unregister<Tweens>();
    }
}

void Tweens::SetCapacity(int tweens, int sequences) {
    // Tweens and sequences share one pool, so their counts add up. Each is clamped before the cast
    // because a negative int would become a huge size_t: (200, -5) reserves 200.
    _world->Reserve(static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences)));
}

size_t Tweens::Capacity() const {
    return _world->Capacity();
}
size_t Tweens::ActiveCount() const {
    return _world->ActiveCount();
}
void Tweens::SetDefaultEase(EEase ease) {
    _world->SetDefaultEase(ease);
}
// Each punch or shake stores its own seed when it is created, so a new seed here affects only
// those made afterwards.
void Tweens::SetSeed(uint64_t seed) {
    _world->Rng().SetSeed(seed);
}
void Tweens::Update(float scaledDt, float unscaledDt) {
    _world->Update(scaledDt, unscaledDt);
}
void Tweens::KillAll(bool complete) {
    _world->KillAll(complete);
}

// Creates the record common to all tween kinds. With a target, the record also gets the object's
// lifetime token, which outlives the raw Transform pointer and lets the world notice a destroyed
// object. A null target leaves both empty, as for value tweens and intervals.
Tween Tweens::Make(ETweenKind kind, Transform* target, float duration) {
    std::shared_ptr<ObjectLifetime> token;
    if (target) {
        token = target->Object().Lifetime();
    }
    const TweenId id = _world->Create(kind, duration);
    Detail::TweenRecord& rec = *_world->Find(id);
    rec.transform = target;
    rec.targetToken = std::move(token);
    return Tween(_world, id);
}

namespace {
// Only for a tween that was just made: Find returns null for a killed or outdated id, and the
// result is dereferenced unchecked. Don't hold the reference while another tween is created, since
// the pool may grow and move its records.
Detail::TweenRecord& RecordOf(const std::shared_ptr<Detail::TweenWorld>& world, const Tween& tween) {
    return *world->Find(tween.Id());
}
} // namespace

Tween Tweens::Move(Transform& target, const Vec3& to, float duration) {
    Tween tween = Make(ETweenKind::Position, &target, duration);
    RecordOf(_world, tween).end = Vec4(to, 0.f);
    return tween;
}

Tween Tweens::MoveLocal(Transform& target, const Vec3& to, float duration) {
    Tween tween = Make(ETweenKind::LocalPosition, &target, duration);
    RecordOf(_world, tween).end = Vec4(to, 0.f);
    return tween;
}

namespace {
// The target value goes into end.x whichever axis is meant, and `axis` selects the coordinate it
// applies to. MoveY to 5 therefore stores axis 1 and end.x 5, not end.y.
Tween AxisMove(Tween tween, const std::shared_ptr<Detail::TweenWorld>& world, uint8_t axis, float to) {
    Detail::TweenRecord& rec = RecordOf(world, tween);
    rec.axis = axis;
    rec.end.x = to;
    return tween;
}
} // namespace

Tween Tweens::MoveX(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::PositionAxis, &t, d), _world, 0, to);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::PositionAxis, &t, d), _world, 1, to);
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::PositionAxis, &t, d), _world, 2, to);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::LocalPositionAxis, &t, d), _world, 0, to);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::LocalPositionAxis, &t, d), _world, 1, to);
}
Tween Tweens::MoveLocalZ(Transform& t, float to, float d) {
    return AxisMove(Make(ETweenKind::LocalPositionAxis, &t, d), _world, 2, to);
}

// Quaternion targets go into qEnd; `end` is used for the Euler kinds.
Tween Tweens::Rotate(Transform& target, const Quat& to, float duration) {
    Tween tween = Make(ETweenKind::Rotation, &target, duration);
    RecordOf(_world, tween).qEnd = to;
    return tween;
}

Tween Tweens::RotateLocal(Transform& target, const Quat& to, float duration) {
    Tween tween = Make(ETweenKind::LocalRotation, &target, duration);
    RecordOf(_world, tween).qEnd = to;
    return tween;
}

// The mode decides what survives of the angles. With y = 450, Fast converts to a quaternion, which
// cannot hold full turns, so the target is the same orientation as 90. FastBeyond360 keeps 450 as
// a plain number, so the extra turn is played.
Tween Tweens::Rotate(Transform& target, const Vec3& euler, float duration, ERotateMode mode) {
    switch (mode) {
    case ERotateMode::Fast:
        return Rotate(target, QuatFromEulerDegrees(euler), duration);
    case ERotateMode::FastBeyond360: {
        Tween tween = Make(ETweenKind::Euler, &target, duration);
        RecordOf(_world, tween).end = Vec4(euler, 0.f);
        return tween;
    }
    case ERotateMode::LocalAxisAdd:
        break;
    }
    // Here `end` holds the amount of rotation to add, not a final orientation.
    Tween tween = Make(ETweenKind::LocalAxisAdd, &target, duration);
    RecordOf(_world, tween).end = Vec4(euler, 0.f);
    return tween;
}

Tween Tweens::RotateLocal(Transform& target, const Vec3& euler, float duration, ERotateMode mode) {
    switch (mode) {
    case ERotateMode::Fast:
        return RotateLocal(target, QuatFromEulerDegrees(euler), duration);
    case ERotateMode::FastBeyond360: {
        Tween tween = Make(ETweenKind::LocalEuler, &target, duration);
        RecordOf(_world, tween).end = Vec4(euler, 0.f);
        return tween;
    }
    case ERotateMode::LocalAxisAdd:
        break;
    }
    // Adding a rotation about the object's own axes is the same in world and local terms, so both
    // variants share one kind.
    return Rotate(target, euler, duration, ERotateMode::LocalAxisAdd);
}

Tween Tweens::Scale(Transform& target, const Vec3& to, float duration) {
    Tween tween = Make(ETweenKind::Scale, &target, duration);
    RecordOf(_world, tween).end = Vec4(to, 0.f);
    return tween;
}

Tween Tweens::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vec3(to), duration);
}

namespace {
// Shared setup of punches and shakes. `end` holds the amplitude of the swing, not a destination.
// At least one vibration is kept, so 0 or a negative vibrato becomes 1, and elasticity is limited
// to 0..1.
Tween Oscillation(Tween tween, const std::shared_ptr<Detail::TweenWorld>& world, const Vec3& amount,
                  int vibrato, float elasticity) {
    Detail::TweenRecord& rec = RecordOf(world, tween);
    rec.end = Vec4(amount, 0.f);
    rec.vibrato = std::max(1, vibrato);
    rec.elasticity = std::clamp(elasticity, 0.f, 1.f);
    rec.ease = EEase::Linear; // the wave shapes itself; an ease would only bunch it up
    // Drawn for punches as well as shakes, so adding a punch shifts the seeds of all shakes
    // created after it. Repeating a run needs the same SetSeed and the same order of creation.
    rec.seed = world->Rng().NextUInt();
    return tween;
}
} // namespace

Tween Tweens::PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Oscillation(Make(ETweenKind::PunchPosition, &target, duration), _world, punch, vibrato,
                       elasticity);
}

Tween Tweens::PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato,
                         float elasticity) {
    return Oscillation(Make(ETweenKind::PunchScale, &target, duration), _world, punch, vibrato, elasticity);
}

Tween Tweens::ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato) {
    return Oscillation(Make(ETweenKind::ShakePosition, &target, duration), _world, strength, vibrato, 1.f);
}

Tween Tweens::ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato) {
    return Oscillation(Make(ETweenKind::ShakeScale, &target, duration), _world, strength, vibrato, 1.f);
}

// There is no transform and so no target token: whatever the getter and setter capture must stay
// valid while the tween can still run. startFixed stays false, so the start comes from the getter.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    Tween tween = Make(ETweenKind::Float, nullptr, duration);
    Detail::TweenRecord& rec = RecordOf(_world, tween);
    rec.getFloat = std::move(getter);
    rec.setFloat = std::move(setter);
    rec.end.x = to;
    return tween;
}

Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to,
                   float duration) {
    return To(std::move(getAlpha), std::move(setAlpha), to, duration);
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                      float duration) {
    Tween tween = Make(ETweenKind::Color, nullptr, duration);
    Detail::TweenRecord& rec = RecordOf(_world, tween);
    rec.getColor = std::move(getter);
    rec.setColor = std::move(setter);
    rec.end = to;
    return tween;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Tween tween = Make(ETweenKind::Float, nullptr, duration);
    Detail::TweenRecord& rec = RecordOf(_world, tween);
    rec.setFloat = std::move(onUpdate);
    rec.start.x = from;
    rec.end.x = to;
    // No getter is set, so `from` must be marked as fixed or the world would try to read a start
    // value that nobody supplies.
    rec.startFixed = true;
    return tween;
}

// Whole numbers have their own 64-bit fields because a float is exact only up to 16,777,216; a
// count to 16,777,217 kept in `end` would land one short.
Tween Tweens::Value(int64_t from, int64_t to, float duration, std::function<void(int64_t)> onUpdate) {
    Tween tween = Make(ETweenKind::Int, nullptr, duration);
    Detail::TweenRecord& rec = RecordOf(_world, tween);
    rec.setInt = std::move(onUpdate);
    rec.iStart = from;
    rec.iEnd = to;
    rec.startFixed = true;
    return tween;
}

Tween Tweens::Value(const Vec3& from, const Vec3& to, float duration, std::function<void(Vec3)> onUpdate) {
    Tween tween = Make(ETweenKind::Vector3, nullptr, duration);
    Detail::TweenRecord& rec = RecordOf(_world, tween);
    rec.setVec3 = std::move(onUpdate);
    rec.start = Vec4(from, 0.f);
    rec.end = Vec4(to, 0.f);
    rec.startFixed = true;
    return tween;
}

// The wait is the interval's duration, not the record's delay, so the callback runs as an ordinary
// completion.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    return Interval(delay).OnComplete(std::move(callback));
}

Tween Tweens::Interval(float duration) {
    return Make(ETweenKind::Interval, nullptr, duration);
}

// Bypasses Make because a sequence has no target and needs a Sequence handle. Its duration starts
// at 0 since it has no entries yet.
Sequence Tweens::CreateSequence() {
    return Sequence(_world, _world->Create(ETweenKind::Sequence, 0.f));
}

} // namespace Engine
