// Tween playback. Every record is evaluated from its total elapsed time, so a large frame step,
// a sequence jumping over a child or Complete() all land on the same exact values and fire
// the same callbacks as small steps would.
#include "engine/tween/TweenWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Detail {

namespace {

// Pools tween records in reusable slots and plays them. Update advances the top-level records and
// calls Render, which writes a tween's value or moves a sequence's playhead; the sequence then
// renders its children through RenderTimeline. Callbacks and setters may create or kill tweens at
// nearly any point, so records are fetched again by index after user code runs, and a changed
// generation means the record has died. Killing only marks a slot; while _updating is above zero
// nothing is recycled, and the outermost Flush resets dead slots and frees them.
constexpr uint32_t None = UINT32_MAX;

// Exact at both ends: e == 0 gives a, e == 1 gives b, bit for bit.
template <class T> T Mix(const T& a, const T& b, float e) {
    // The shorter a + (b - a) * e can miss b through rounding, which is why both ends are
    // weighted.
    return a * (1.f - e) + b * e;
}

// Lists the kinds that need no Transform, so a new kind counts as needing one until it is added
// here. Update kills a record of the other kinds once its target is gone.
bool UsesTransform(ETweenKind kind) {
    return kind != ETweenKind::Float && kind != ETweenKind::Int && kind != ETweenKind::Vector3 &&
           kind != ETweenKind::Color && kind != ETweenKind::Interval && kind != ETweenKind::Sequence;
}

// A decaying oscillation that starts and ends at 0; negative half-waves are scaled by the
// elasticity, so 0 never swings back past the start.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) {
        return 0.f;
    }
    // The vibrato is the number of half-waves. With vibrato 2, elasticity 0.5 and t = 0.75 the
    // sine is -1, elasticity makes it -0.5, and the fade of 0.25 leaves -0.125.
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
    return (1.f - t) * (wave < 0.f ? wave * elasticity : wave);
}

// Shake: random points, one per segment, fading to nothing; segment ends are 0, so the shake
// lands exactly on the start.
Vec3 ShakeOffset(const TweenRecord& rec, float t) {
    // Vibrato counts points per second here: 10 over 0.5 s gives 5 segments. At least 2 are
    // needed, since a single segment has only its two zero ends and would not move.
    const int segments = std::max(2, static_cast<int>(std::lround(rec.vibrato * rec.duration)));
    const float f = t * static_cast<float>(segments);
    // At t = 1 this is the segment count itself; both neighbouring points are then zero, so the
    // result is exactly zero.
    const int k = std::clamp(static_cast<int>(f), 0, segments);
    auto point = [&](int i) {
        if (i <= 0 || i >= segments) {
            return Vec3(0.f);
        }
        // Each point is seeded from its own index, with no generator state kept between frames, so
        // jumping, rewinding or replaying gives the same shake.
        Random rng(rec.seed + static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
        const Vec3 dir(rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f));
        const float fade = 1.f - static_cast<float>(i) / static_cast<float>(segments);
        // The record's end holds the strength per axis, not a destination. Point 1 of 4 is scaled
        // by a fade of 0.75.
        return dir * Vec3(rec.end) * fade;
    };
    return Mix(point(k), point(k + 1), f - static_cast<float>(k));
}

} // namespace

TweenWorld::TweenWorld() = default;

// Grows all four lists together, so creating and killing up to this many records does not
// reallocate them.
void TweenWorld::Reserve(size_t records) {
    if (records > _records.capacity()) {
        _records.reserve(records);
        _free.reserve(records);
        _active.reserve(records);
        _graveyard.reserve(records);
    }
}

size_t TweenWorld::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_active.begin(), _active.end(), [this](uint32_t i) {
        // Children are left out because their sequence stands for them, and killed records may
        // still be listed until the next Flush.
        return _records[i].alive && _records[i].parent == None;
    }));
}

TweenId TweenWorld::Create(ETweenKind kind, float duration) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        // May move every record, so references and pointers into the pool do not survive a call
        // that can create a tween.
        _records.emplace_back();
    }
    // Only these fields need setting: a reused slot was put back to defaults by Flush, apart from
    // its generation.
    TweenRecord& rec = _records[index];
    rec.alive = true;
    rec.kind = kind;
    rec.duration = duration > 0.f ? duration : 0.f; // negative and NaN durations end at once
    // A sequence defaults to linear so that its playhead follows the clock; the default ease would
    // warp the timing of all its children.
    rec.ease = kind == ETweenKind::Sequence ? EEase::Linear : _defaultEase;
    _active.push_back(index);
    return {index, rec.generation};
}

// Returns false when the record died during the callback. Callers must then stop, and otherwise
// fetch their record pointer again.
bool TweenWorld::Fire(uint32_t index, std::function<void()> TweenRecord::*callback) {
    const uint32_t generation = _records[index].generation;
    if (_records[index].*callback) {
        // A copy: the callback may kill this record, whose slot is then reset.
        std::function<void()> fn = _records[index].*callback;
        fn();
    }
    return StillAlive(index, generation);
}

bool TweenWorld::TargetGone(const TweenRecord& rec) const {
    return rec.targetToken && rec.targetToken->Gone();
}

bool TweenWorld::LinkGone(const TweenRecord& rec) const {
    return rec.linkToken && rec.linkToken->Gone();
}

double TweenWorld::TotalLength(const TweenRecord& rec) const {
    const double loop = rec.kind == ETweenKind::Sequence ? rec.sequenceLength : rec.duration;
    // The delay counts once, not per loop, and an endless count of -1 is taken as 1.
    return rec.delay + loop * std::max(rec.loops, 1);
}

void TweenWorld::Update(float scaledDt, float unscaledDt) {
    // Kills made by callbacks call Flush themselves; the raised counter turns that into a no-op,
    // so _active is not erased from while it is being walked.
    ++_updating;
    // Tweens created by callbacks during this pass start on the next update.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _active[i];
        TweenRecord& rec = _records[index];
        // Children are skipped because their sequence renders them; advancing them here too would
        // move them twice.
        if (!rec.alive || rec.parent != None) {
            continue;
        }
        // Checked before the playing flag, so paused tweens are also removed when their link or
        // target goes.
        if (LinkGone(rec) || (UsesTransform(rec.kind) && TargetGone(rec))) {
            KillRecord(index, true);
            continue;
        }
        if (!rec.playing) {
            continue;
        }
        const double dt = rec.unscaled ? unscaledDt : scaledDt;
        double next = rec.elapsed + dt * rec.direction;
        if (rec.direction < 0 && next <= 0.0) {
            next = 0.0;
            rec.playing = false; // rewound to the start: waits there for PlayForward
        }
        // The reference taken above may dangle after this call, so nothing may use it from here
        // on.
        Render(index, next, false);
    }
    --_updating;
    Flush();
}

void TweenWorld::Kill(TweenId id, bool complete) {
    if (!IsAlive(id)) {
        return;
    }
    // Keeps the slot from being recycled between completing and the second check, so the id cannot
    // come to mean another tween.
    ++_updating;
    if (complete) {
        Complete(id);
    }
    // Completing already kills a normal top-level tween. Endless and nested ones ignore Complete()
    // and are still alive here.
    if (IsAlive(id)) {
        KillRecord(id.index, true);
    }
    --_updating;
    Flush();
}

void TweenWorld::Complete(TweenId id) {
    TweenRecord* rec = Find(id);
    // Endless tweens have no end to jump to; a nested one is driven by its sequence.
    if (!rec || rec->loops < 0 || rec->parent != None) {
        return;
    }
    ++_updating;
    // Renders at the full length like one large time step, so the remaining loop callbacks,
    // completion and kill take the usual path.
    Render(id.index, TotalLength(*rec), false);
    --_updating;
    Flush();
}

void TweenWorld::KillAll(bool complete) {
    // A copy, because each Kill may end in a Flush that erases from _active.
    const std::vector<uint32_t> active = _active;
    for (uint32_t index : active) {
        if (_records[index].alive && _records[index].parent == None) {
            Kill(IdOf(index), complete);
        }
    }
}

void TweenWorld::KillRecord(uint32_t index, bool fireKill) {
    TweenRecord& rec = _records[index];
    if (!rec.alive) {
        return;
    }
    // Marked dead and given a new generation before any callback runs, so existing handles stop
    // matching and a nested kill of the same record returns at once. The slot itself stays until
    // Flush, which the caller must reach.
    rec.alive = false;
    ++rec.generation;
    _graveyard.push_back(index);
    if (rec.kind == ETweenKind::Sequence) {
        // Child ids are gathered first because a child's kill callback may grow the pool and move
        // this record along with its entries. Children's kill callbacks therefore run before the
        // sequence's own.
        std::vector<TweenId> children;
        for (const SequenceEntry& entry : rec.entries) {
            if (entry.child != None) {
                children.push_back({entry.child, entry.childGeneration});
            }
        }
        for (TweenId child : children) {
            if (IsAlive(child)) {
                KillRecord(child.index, fireKill);
            }
        }
    }
    if (fireKill && _records[index].onKill) {
        ++_updating; // the slot must stay put while its callback runs
        std::function<void()> onKill = _records[index].onKill;
        onKill();
        --_updating;
    }
}

void TweenWorld::Flush() {
    if (_updating > 0) {
        return;
    }
    ++_updating;
    // Adopted children leave the list here, since from now on only their sequence drives them.
    std::erase_if(_active, [this](uint32_t i) { return !_records[i].alive || _records[i].parent != None; });
    while (!_graveyard.empty()) {
        // The list is emptied before the resets, so kills made while captures are destroyed
        // collect in it for the next round of the loop.
        const std::vector<uint32_t> dead = std::move(_graveyard);
        _graveyard.clear();
        for (uint32_t index : dead) {
            // Resetting destroys the callbacks; their captures may kill other tweens.
            TweenRecord fresh;
            // The generation must survive the reset, or an old handle could match the next tween
            // in this slot.
            fresh.generation = _records[index].generation;
            // The old contents end up in the local and are destroyed at the end of the iteration,
            // when the slot already holds its defaults.
            std::swap(_records[index], fresh);
            _free.push_back(index);
        }
    }
    --_updating;
}

void TweenWorld::CaptureStart(TweenRecord& rec) {
    const bool gone = TargetGone(rec);
    // A start fixed by From() is kept; reading the target again would replace it with the value
    // From() has just applied.
    if (!rec.startFixed && !gone) {
        Transform* t = rec.transform;
        switch (rec.kind) {
        case ETweenKind::Position:
            rec.start = Vec4(t->Position(), 0.f);
            break;
        case ETweenKind::LocalPosition:
        case ETweenKind::PunchPosition:
        case ETweenKind::ShakePosition:
            rec.start = Vec4(t->LocalPosition(), 0.f);
            break;
        case ETweenKind::PositionAxis:
            // Single-axis tweens keep their number in x, whichever axis they move.
            rec.start.x = t->Position()[rec.axis];
            break;
        case ETweenKind::LocalPositionAxis:
            rec.start.x = t->LocalPosition()[rec.axis];
            break;
        case ETweenKind::Rotation:
            rec.qStart = t->Rotation();
            break;
        case ETweenKind::LocalRotation:
        case ETweenKind::LocalAxisAdd:
            rec.qStart = t->LocalRotation();
            break;
        case ETweenKind::Euler:
            rec.start = Vec4(t->EulerAngles(), 0.f);
            break;
        case ETweenKind::LocalEuler:
            rec.start = Vec4(t->LocalEulerAngles(), 0.f);
            break;
        case ETweenKind::Scale:
        case ETweenKind::PunchScale:
        case ETweenKind::ShakeScale:
            rec.start = Vec4(t->LocalScale(), 0.f);
            break;
        case ETweenKind::Float:
            if (rec.getFloat) {
                auto get = rec.getFloat;
                rec.start.x = get();
            }
            break;
        case ETweenKind::Color:
            if (rec.getColor) {
                auto get = rec.getColor;
                rec.start = get();
            }
            break;
        // Int and Vector3 tweens read nothing here and use the start already stored in the record.
        default:
            break;
        }
    }
    if (rec.relative) {
        // Cleared because this can run twice, in From() and again on the first render. An object
        // at 3 moved by 2 ends at 5; a second pass would push it further.
        rec.relative = false; // the end is absolute from here on
        switch (rec.kind) {
        case ETweenKind::Rotation:
        case ETweenKind::LocalRotation:
            // Multiplying on the right applies the turn about the object's own axes at the start
            // orientation.
            rec.qEnd = rec.qStart * rec.qEnd;
            break;
        case ETweenKind::Int:
            rec.iEnd = rec.iStart + rec.iEnd;
            break;
        case ETweenKind::LocalAxisAdd:
        case ETweenKind::PunchPosition:
        case ETweenKind::PunchScale:
        case ETweenKind::ShakePosition:
        case ETweenKind::ShakeScale:
            break; // amounts, relative by nature
        default:
            rec.end = rec.start + rec.end;
            break;
        }
    }
}

void TweenWorld::MakeFrom(TweenId id) {
    TweenRecord* rec = Find(id);
    // The comparison relies on the order of ETweenKind: punch and shake kinds must stay at its
    // end, because their end is a strength and cannot be swapped with a start.
    if (!rec || rec->started || rec->kind == ETweenKind::Interval || rec->kind == ETweenKind::Sequence ||
        rec->kind == ETweenKind::LocalAxisAdd || rec->kind >= ETweenKind::PunchPosition) {
        return;
    }
    // Must come before the swap, as it reads the current value and makes a relative end absolute.
    // An object at 5 with target 1 then starts at 1 and travels to 5. A second call swaps the two
    // back.
    CaptureStart(*rec);
    std::swap(rec->start, rec->end);
    std::swap(rec->qStart, rec->qEnd);
    std::swap(rec->iStart, rec->iEnd);
    rec->startFixed = true;
    if (!TargetGone(*rec)) {
        // Shows the starting value at once, even if a delay is still to pass.
        Apply(*rec, 0, 0.f);
    }
}

float TweenWorld::Progress(const TweenRecord& rec, int loop, float t) const {
    const bool backwards = rec.loopType == ELoopType::Yoyo && (loop % 2) == 1;
    // Time is flipped before easing, so a returning loop retraces the outward one exactly: loop 1
    // at t = 0.25 uses 0.75.
    const float u = backwards ? 1.f - t : t;
    if (rec.customEase) {
        // Pinned, so a hand-made curve that misses its ends still lands exactly.
        return u <= 0.f ? 0.f : (u >= 1.f ? 1.f : rec.customEase(u));
    }
    return EvaluateEase(rec.ease, u, rec.easeParameter);
}

void TweenWorld::Apply(TweenRecord& rec, int loop, float t) {
    const float e = Progress(rec, loop, t);
    // Incremental loops carry on from the last loop's end; computed, never accumulated.
    const float k = rec.loopType == ELoopType::Incremental ? static_cast<float>(loop) : 0.f;
    auto value = [&] {
        if (k == 0.f) {
            return Mix(rec.start, rec.end, e);
        }
        const Vec4 change = rec.end - rec.start;
        // Both ends shift by whole loops: from 1 to 3 in loop 2, the value runs from 5 to 7.
        return Mix(rec.start + change * k, rec.end + change * k, e);
    };
    // May be unset for value tweens; only the cases that move an object may use it.
    Transform* tr = rec.transform;
    switch (rec.kind) {
    case ETweenKind::Position:
        tr->SetPosition(Vec3(value()));
        break;
    case ETweenKind::LocalPosition:
        tr->SetLocalPosition(Vec3(value()));
        break;
    case ETweenKind::PositionAxis: {
        // The position is read fresh each time so the other two axes keep whatever else is moving
        // them.
        Vec3 p = tr->Position();
        p[rec.axis] = value().x;
        tr->SetPosition(p);
        break;
    }
    case ETweenKind::LocalPositionAxis: {
        Vec3 p = tr->LocalPosition();
        p[rec.axis] = value().x;
        tr->SetLocalPosition(p);
        break;
    }
    case ETweenKind::Rotation:
    case ETweenKind::LocalRotation: {
        // The ends bypass slerp to land exactly on the stored rotations. An ease that dips below 0
        // holds the start, while one that overshoots 1 still goes through slerp.
        const Quat q = e <= 0.f ? rec.qStart : (e == 1.f ? rec.qEnd : glm::slerp(rec.qStart, rec.qEnd, e));
        if (rec.kind == ETweenKind::Rotation) {
            tr->SetRotation(q);
        } else {
            tr->SetLocalRotation(q);
        }
        break;
    }
    case ETweenKind::Euler:
        tr->SetEulerAngles(Vec3(value()));
        break;
    case ETweenKind::LocalEuler:
        tr->SetLocalEulerAngles(Vec3(value()));
        break;
    case ETweenKind::LocalAxisAdd: {
        // Total turn since the start, applied to the stored start rotation so errors do not build
        // up: 90 degrees per loop, in loop 2 at e = 0.5, gives 225.
        const float amount = k + e;
        tr->SetLocalRotation(amount == 0.f ? rec.qStart
                                           : rec.qStart * QuatFromEulerDegrees(Vec3(rec.end) * amount));
        break;
    }
    case ETweenKind::Scale:
        tr->SetLocalScale(Vec3(value()));
        break;
    case ETweenKind::Float:
        if (rec.setFloat) {
            auto set = rec.setFloat; // see Fire: the setter may grow the pool under its own feet
            set(value().x);
        }
        break;
    case ETweenKind::Int:
        if (rec.setInt) {
            // Worked out in double and shifted by whole loops: 0 to 10 in loop 1 runs from 10 to
            // 20.
            const double a = static_cast<double>(rec.iStart) + static_cast<double>(rec.iEnd - rec.iStart) * k;
            const double b = a + static_cast<double>(rec.iEnd - rec.iStart);
            auto set = rec.setInt;
            set(e == 1.f ? static_cast<int64_t>(b) : static_cast<int64_t>(std::llround(Mix(a, b, e))));
        }
        break;
    case ETweenKind::Vector3:
        if (rec.setVec3) {
            auto set = rec.setVec3;
            set(Vec3(value()));
        }
        break;
    case ETweenKind::Color:
        if (rec.setColor) {
            auto set = rec.setColor;
            set(value());
        }
        break;
    case ETweenKind::PunchPosition:
        // The eased progress serves as the wave's time, so the ease changes the rhythm of the
        // punch; the wave itself brings it back to the start.
        tr->SetLocalPosition(Vec3(rec.start) + Vec3(rec.end) * PunchWave(e, rec.vibrato, rec.elasticity));
        break;
    case ETweenKind::PunchScale:
        tr->SetLocalScale(Vec3(rec.start) + Vec3(rec.end) * PunchWave(e, rec.vibrato, rec.elasticity));
        break;
    case ETweenKind::ShakePosition:
        tr->SetLocalPosition(Vec3(rec.start) + ShakeOffset(rec, e));
        break;
    case ETweenKind::ShakeScale:
        tr->SetLocalScale(Vec3(rec.start) + ShakeOffset(rec, e));
        break;
    case ETweenKind::Interval:
    case ETweenKind::Sequence:
        break;
    }
}

// False means the record died and must not be touched. Silent rendering holds back the callbacks,
// but values are still written and setters still run.
bool TweenWorld::Render(uint32_t index, double elapsed, bool silent) {
    return _records[index].kind == ETweenKind::Sequence ? RenderSequence(index, elapsed, silent)
                                                        : RenderTween(index, elapsed, silent);
}

bool TweenWorld::RenderTween(uint32_t index, double elapsed, bool silent) {
    TweenRecord* rec = &_records[index];
    rec->elapsed = elapsed;
    // Applies only before the first start. A started tween wound back into its delay carries on
    // and shows its start value.
    if (elapsed < rec->delay && !rec->started) {
        return true;
    }
    if (!rec->started) {
        rec->started = true;
        // Read before onStart fires, so a callback that moves the target does not change where
        // this tween begins.
        CaptureStart(*rec);
        if (!silent && !Fire(index, &TweenRecord::onStart)) {
            return false;
        }
        rec = &_records[index];
    }
    // Zero-length endless loops would spin without time passing; they play once.
    const int loops = rec->duration > 0.f ? rec->loops : std::max(rec->loops, 1);
    const double local = std::max(0.0, elapsed - rec->delay);
    bool done = false;
    int loop = 0;
    float t = 0.f;
    // A zero duration always ends up here, since 0 >= 0 holds, and so never reaches the divisions
    // below.
    if (loops >= 0 && local >= static_cast<double>(rec->duration) * std::max(loops, 1)) {
        done = true;
        // The end is the last loop at t = 1, not the next loop at 0. For two Yoyo loops that is
        // loop 1 flipped back to 0, the start value.
        loop = std::max(loops, 1) - 1;
        t = 1.f;
    } else {
        const double d = rec->duration;
        // With a duration of 2 and 5 s played this is loop 2, at t = 0.5.
        loop = static_cast<int>(std::floor(local / d));
        t = static_cast<float>((local - loop * d) / d);
    }
    // With the target gone only the value is skipped; callbacks and completion still run.
    if (!TargetGone(*rec)) {
        const uint32_t generation = rec->generation;
        Apply(*rec, loop, t);
        if (!StillAlive(index, generation)) {
            return false; // a value setter killed it
        }
        rec = &_records[index];
    }
    rec->rendered = true;
    if (!silent && !Fire(index, &TweenRecord::onUpdate)) {
        return false;
    }
    const int steps = done ? std::max(loops, 1) : loop;
    // Walks one loop at a time so that a big step fires once per boundary: going from 0.5 s to 4.5
    // s with 2 s loops fires twice. Playing backwards counts down and fires too.
    while (_records[index].stepsDone != steps) {
        TweenRecord& r = _records[index];
        r.stepsDone += r.stepsDone < steps ? 1 : -1;
        if (!silent && !Fire(index, &TweenRecord::onStepComplete)) {
            return false;
        }
    }
    rec = &_records[index];
    if (!done) {
        rec->completed = false; // a sequence played it backwards off its end
        return true;
    }
    if (rec->completed) {
        return true;
    }
    // Set before the callback, so a Complete() made inside it finds the flag and does not fire
    // onComplete again.
    rec->completed = true;
    if (!silent && !Fire(index, &TweenRecord::onComplete)) {
        return false;
    }
    // A finished child stays alive because its sequence may loop or rewind over it; it dies with
    // the sequence.
    if (_records[index].parent == None) {
        KillRecord(index, true);
        return false;
    }
    return true;
}

bool TweenWorld::RenderSequence(uint32_t index, double elapsed, bool silent) {
    const uint32_t generation = _records[index].generation;
    TweenRecord* rec = &_records[index];
    rec->elapsed = elapsed;
    if (elapsed < rec->delay && !rec->started) {
        return true;
    }
    if (!rec->started) {
        rec->started = true;
        if (!silent && !Fire(index, &TweenRecord::onStart)) {
            return false;
        }
        rec = &_records[index];
    }
    const double length = rec->sequenceLength;
    const int loops = length > 0.0 ? rec->loops : std::max(rec->loops, 1);
    const double local = std::max(0.0, elapsed - rec->delay);
    bool done = false;
    int loop = 0;
    float t = 0.f;
    // An empty sequence is done at once, which keeps the divisions by its length out of reach.
    if (loops >= 0 && local >= length * std::max(loops, 1)) {
        done = true;
        loop = std::max(loops, 1) - 1;
        t = 1.f;
    } else {
        loop = static_cast<int>(std::floor(local / length));
        t = static_cast<float>((local - loop * length) / length);
    }
    const bool yoyo = _records[index].loopType == ELoopType::Yoyo;
    // Finish every loop boundary crossed since the last render, in order.
    while (_records[index].lastLoop != loop) {
        TweenRecord& r = _records[index];
        const bool forward = r.lastLoop < loop;
        const bool legBackwards = yoyo && (r.lastLoop % 2) == 1;
        // The edge this leg leaves by: the full length when a forward leg is played forwards or a
        // backward leg is rewound, and 0 in the other two cases.
        const double legEdge = forward == legBackwards ? 0.0 : length;
        if (!RenderTimeline(index, r.playhead, legEdge, silent)) {
            return false;
        }
        TweenRecord& after = _records[index];
        after.lastLoop += forward ? 1 : -1;
        after.stepsDone += forward ? 1 : -1;
        after.playhead = legEdge;
        // Incremental sequences take this path too. With length 3, stepping from 2.5 to 4 plays
        // 2.5 to 3, rewinds the children, then plays up to 1. Yoyo needs no rewind, because the
        // next leg starts at the edge just reached.
        if (!yoyo) {
            // Restart: children go back to their start values before the next loop plays.
            RewindChildren(index, forward);
        }
        if (forward && !silent && !Fire(index, &TweenRecord::onStepComplete)) {
            return false;
        }
    }
    rec = &_records[index];
    // The ease bends the time of the whole sequence, so children speed up and slow down together.
    double playhead = length * Progress(*rec, loop, t);
    if (rec->ease == EEase::Linear && !rec->customEase) {
        // Straight from the clock in double: a float round trip would stop children just short
        // of their ends (2.5 s into 3 s comes back as 2.4999998).
        const double inLoop = local - loop * length;
        // On a returning leg the playhead runs down: length 3 and 4 s played is 1 s into loop 1,
        // so it stands at 2.
        playhead = yoyo && (loop % 2) == 1 ? length - inLoop : inLoop;
    }
    // A large step can leave the clock beyond the last loop, so the playhead is pinned to the
    // edge.
    if (done) {
        playhead = yoyo && (loop % 2) == 1 ? 0.0 : length;
    }
    if (!RenderTimeline(index, rec->playhead, playhead, silent)) {
        return false;
    }
    _records[index].playhead = playhead;
    if (!silent && !Fire(index, &TweenRecord::onUpdate)) {
        return false;
    }
    rec = &_records[index];
    if (!done) {
        rec->completed = false;
        return true;
    }
    if (rec->completed) {
        return true;
    }
    rec->completed = true;
    // The boundary walk above counts only loops left behind; the final one is counted here, and
    // the completed flag keeps that from repeating on every render at the end.
    ++rec->stepsDone;
    if (!silent && !Fire(index, &TweenRecord::onStepComplete)) {
        return false;
    }
    if (!silent && !Fire(index, &TweenRecord::onComplete)) {
        return false;
    }
    if (StillAlive(index, generation) && _records[index].parent == None) {
        KillRecord(index, true);
        return false;
    }
    return StillAlive(index, generation);
}

// Moves the children and fires the callbacks between two playheads. Returns false once the
// sequence itself has died; a child's death does not stop it.
bool TweenWorld::RenderTimeline(uint32_t index, double from, double to, bool silent) {
    const uint32_t generation = _records[index].generation;
    const bool forward = to >= from;
    const size_t count = _records[index].entries.size();
    for (size_t n = 0; n < count; ++n) {
        // Backwards runs latest first, so where children share a property the earliest one writes
        // last.
        const size_t j = forward ? n : count - 1 - n;
        // Re-read each time: a callback may have moved the records.
        const SequenceEntry& entry = _records[index].entries[j];
        const double at = entry.at;
        if (entry.child == None) {
            // The starting edge is left out and the arriving edge included, so steps 1 to 2 and 2
            // to 3 fire a callback at 2 once.
            const bool crossed = forward ? (from < at && at <= to) : (to <= at && at < from);
            if (crossed && !silent && entry.callback) {
                std::function<void()> callback = entry.callback;
                callback();
                if (!StillAlive(index, generation)) {
                    return false;
                }
            }
            continue;
        }
        const TweenId child{entry.child, entry.childGeneration};
        // A child killed on its own leaves its entry behind; the generation tells it from a new
        // tween in the same slot.
        if (!IsAlive(child)) {
            continue;
        }
        const TweenRecord& c = _records[child.index];
        if (to - at < 0.0 && !c.started) {
            continue; // not reached yet
        }
        // Child time, held within its own length: a 2 s child placed at 1, with the playhead at 4,
        // gets 2 instead of 3.
        const double target = std::clamp(to - at, 0.0, TotalLength(c));
        // A child already at its target is left alone, so a finished one does not keep overwriting
        // a later child on the same property.
        if (c.rendered && c.elapsed == target) {
            continue;
        }
        Render(child.index, target, silent);
        if (!StillAlive(index, generation)) {
            return false;
        }
    }
    return true;
}

void TweenWorld::RewindChildren(uint32_t sequence, bool toStart) {
    const size_t count = _records[sequence].entries.size();
    for (size_t n = 0; n < count; ++n) {
        // Latest first when rewinding, so the earliest child's start is what stays on screen.
        const SequenceEntry& entry = _records[sequence].entries[toStart ? count - 1 - n : n];
        if (entry.child != None && IsAlive({entry.child, entry.childGeneration})) {
            Rewind(entry.child, toStart);
        }
    }
    TweenRecord& r = _records[sequence];
    // Just outside the timeline, so callbacks at its very edge fire again in the next loop.
    r.playhead = toStart ? -1.0 : r.sequenceLength + 1.0;
}

void TweenWorld::Rewind(uint32_t index, bool toStart) {
    // A child that has not started has changed nothing, so there is nothing to undo.
    if (toStart && !_records[index].started) {
        return;
    }
    if (_records[index].kind == ETweenKind::Sequence) {
        RewindChildren(index, toStart);
        TweenRecord& r = _records[index];
        // When entering from the end, the counters are set as if all loops had played, so playing
        // backwards begins in the last one.
        r.lastLoop = toStart ? 0 : std::max(r.loops, 1) - 1;
        r.stepsDone = toStart ? 0 : std::max(r.loops, 1);
        r.completed = !toStart;
        r.elapsed = toStart ? 0.0 : TotalLength(r);
        r.rendered = false;
        return;
    }
    if (toStart) {
        TweenRecord& rec = _records[index];
        // The started flag is kept, so the next loop reuses the captured start and onStart does
        // not fire again.
        rec.stepsDone = 0;
        rec.completed = false;
        rec.elapsed = 0.0;
        if (!TargetGone(rec)) {
            Apply(rec, 0, 0.f);
        }
    } else {
        // Jumps to the end without callbacks, so that the loop can then be played backwards from
        // there.
        Render(index, TotalLength(_records[index]), true);
    }
    // Forces the next timeline pass to render this child even if its elapsed time already equals
    // the target.
    _records[index].rendered = false;
}

bool TweenWorld::AddToSequence(TweenId sequence, TweenId child, double at) {
    TweenRecord* seq = Find(sequence);
    TweenRecord* rec = Find(child);
    if (!seq || !rec || seq->kind != ETweenKind::Sequence || sequence.index == child.index) {
        return false;
    }
    // A sequence that already has a parent is refused too, since its length was counted when it
    // was added.
    if (seq->started || seq->parent != None || rec->started || rec->parent != None) {
        Log::Warning("Tween sequence: only fresh tweens can be added, and only before the sequence plays");
        return false;
    }
    if (rec->loops < 0) {
        Log::Warning("Tween sequence: an endless tween inside a sequence plays once");
        rec->loops = 1;
    }
    rec->parent = sequence.index;
    // Undoes a Pause or PlayBackwards made before adding; from here the sequence alone decides the
    // child's time.
    rec->playing = true;
    rec->direction = 1;
    const double length = TotalLength(*rec);
    SequenceEntry entry;
    entry.at = std::max(0.0, at);
    entry.child = child.index;
    entry.childGeneration = child.generation;
    // Inserts after entries with the same time, which keeps the list sorted and lets equal times
    // run in the order they were added.
    auto pos = std::upper_bound(seq->entries.begin(), seq->entries.end(), entry.at,
                                [](double a, const SequenceEntry& e) { return a < e.at; });
    seq->entries.insert(pos, std::move(entry));
    // Only a child that reaches past the end extends the sequence: with length 3, a 2 s child at 2
    // makes it 4, while a 1 s child at 0 changes nothing.
    seq->sequenceLength = std::max(seq->sequenceLength, std::max(0.0, at) + length);
    // The place the next Join starts from. Callbacks do not move it.
    seq->lastAt = std::max(0.0, at);
    return true;
}

void TweenWorld::AddCallback(TweenId sequence, std::function<void()> callback, double at) {
    TweenRecord* seq = Find(sequence);
    if (!seq || seq->kind != ETweenKind::Sequence || seq->started || seq->parent != None) {
        return;
    }
    SequenceEntry entry;
    entry.at = std::max(0.0, at);
    entry.callback = std::move(callback);
    auto pos = std::upper_bound(seq->entries.begin(), seq->entries.end(), entry.at,
                                [](double a, const SequenceEntry& e) { return a < e.at; });
    // A callback placed beyond the last child lengthens the sequence, otherwise the playhead would
    // not get that far.
    seq->sequenceLength = std::max(seq->sequenceLength, entry.at);
    seq->entries.insert(pos, std::move(entry));
}

void TweenWorld::Prepend(TweenId sequence, double interval) {
    TweenRecord* seq = Find(sequence);
    // The negated comparison also turns away NaN, which would spoil every entry time.
    if (!seq || seq->kind != ETweenKind::Sequence || seq->started || seq->parent != None ||
        !(interval > 0.0)) {
        return;
    }
    // Shifting all entries equally keeps them sorted. Entries at 0 and 1 in a sequence of length
    // 3, with 0.5 prepended, move to 0.5 and 1.5 and the length becomes 3.5.
    for (SequenceEntry& entry : seq->entries) {
        entry.at += interval;
    }
    seq->sequenceLength += interval;
    seq->lastAt += interval;
}

} // namespace Engine::Detail
