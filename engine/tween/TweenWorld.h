// The storage and playback of every tween and sequence of one Tweens manager: a pool of plain
// records addressed by index and generation, and the time evaluation that drives them.
// Internal to the tween library; games use Tweens, Tween and Sequence.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Transform;
class GameObject;

struct TweenId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
};

namespace Detail {

enum class ETweenKind : uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,      // world, Quat values
    LocalRotation, // local, Quat values
    Euler,         // world, Euler values interpolated as numbers
    LocalEuler,
    LocalAxisAdd, // rotation added about the object's own axes
    Scale,
    Float, // getter/setter or a plain value count
    Int,
    Vector3,
    Color,
    PunchPosition,
    PunchScale,
    ShakePosition,
    ShakeScale,
    Interval, // a delay with callbacks only
    Sequence,
};

struct SequenceEntry {
    double at = 0.0;
    uint32_t child = UINT32_MAX; // record index, or UINT32_MAX for a callback
    uint32_t childGeneration = 0;
    std::function<void()> callback;
};

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool completed = false;
    bool playing = true;
    bool unscaled = false;
    bool relative = false;
    bool startFixed = false; // From() or an explicit start: never re-read from the target
    bool rendered = false;   // has been evaluated since its last rewind
    int8_t direction = 1;
    ETweenKind kind = ETweenKind::Interval;
    ERotateMode rotateMode = ERotateMode::Fast;
    ELoopType loopType = ELoopType::Restart;
    EEase ease = EEase::OutQuad;
    uint8_t axis = 0;
    int loops = 1; // -1: endless
    int stepsDone = 0;
    int vibrato = 10;
    float easeParameter = 0.f;
    float elasticity = 1.f;
    float duration = 0.f;
    float delay = 0.f;
    double elapsed = 0.0; // delay included
    uint32_t parent = UINT32_MAX;
    uint64_t seed = 0;

    Transform* transform = nullptr;
    std::shared_ptr<ObjectLifetime> targetToken;
    std::shared_ptr<ObjectLifetime> linkToken;
    GameObject* linkObject = nullptr;

    Vec4 start{0.f}, end{0.f}; // the end as given until the start is captured, then absolute
    Quat qStart{1.f, 0.f, 0.f, 0.f}, qEnd{1.f, 0.f, 0.f, 0.f};
    int64_t iStart = 0, iEnd = 0;

    EaseFunction customEase;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<void(int64_t)> setInt;
    std::function<void(Vec3)> setVec3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    std::vector<SequenceEntry> entries; // sequences only, sorted by time (stable)
    double sequenceLength = 0.0;
    double playhead = -1.0; // sequences: where the last render left the timeline
    double lastAt = 0.0;    // sequences: start of the last appended or inserted entry (Join)
    int lastLoop = 0;
};

class TweenWorld {
public:
    TweenWorld();

    void Reserve(size_t records);
    size_t Capacity() const { return _records.capacity(); }
    size_t ActiveCount() const;

    // A fresh record; the returned id is valid until the record is killed.
    TweenId Create(ETweenKind kind, float duration);
    TweenRecord* Find(TweenId id) { return IsAlive(id) ? &_records[id.index] : nullptr; }
    bool IsAlive(TweenId id) const {
        return id.index < _records.size() && _records[id.index].alive &&
               _records[id.index].generation == id.generation;
    }
    TweenId IdOf(uint32_t index) const { return {index, _records[index].generation}; }

    void Update(float scaledDt, float unscaledDt);
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void KillAll(bool complete);

    // Sequence building; false when the child cannot be added (already playing or nested).
    bool AddToSequence(TweenId sequence, TweenId child, double at);
    void AddCallback(TweenId sequence, std::function<void()> callback, double at);
    void Prepend(TweenId sequence, double interval);

    // Turns the tween around: it plays from its end value to the target's current value, and
    // the target jumps to that end value now, so it never shows the current value first.
    void MakeFrom(TweenId id);
    // Delay plus every loop; endless loops count once.
    double TotalLength(const TweenRecord& rec) const;

    EEase DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(EEase ease) { _defaultEase = ease; }
    Random& Rng() { return _random; }

private:
    TweenRecord& Rec(uint32_t index) { return _records[index]; }
    bool StillAlive(uint32_t index, uint32_t generation) const {
        return _records[index].alive && _records[index].generation == generation;
    }
    // Calls a record's callback and tells whether the record survived it. Careful: a callback may
    // create tweens (the pool may reallocate) or kill this one; never keep a reference across it.
    bool Fire(uint32_t index, std::function<void()> TweenRecord::*callback);
    bool TargetGone(const TweenRecord& rec) const;
    bool LinkGone(const TweenRecord& rec) const;

    // Evaluates a record at a total elapsed time (delay included). Returns false if it was
    // killed from a callback. `silent` rewinds without callbacks (sequence restarts).
    bool Render(uint32_t index, double elapsed, bool silent);
    bool RenderTween(uint32_t index, double elapsed, bool silent);
    bool RenderSequence(uint32_t index, double elapsed, bool silent);
    bool RenderTimeline(uint32_t index, double from, double to, bool silent);
    // Puts a nested record back to its start (or forward to its end, for backwards play)
    // without callbacks, ready to play its loop again.
    void Rewind(uint32_t index, bool toStart);
    void RewindChildren(uint32_t sequence, bool toStart);
    void CaptureStart(TweenRecord& rec);
    void Apply(TweenRecord& rec, int loop, float t);
    float Progress(const TweenRecord& rec, int loop, float t) const;
    void KillRecord(uint32_t index, bool fireKill);
    // Frees killed records once no update or callback can still be looking at them.
    void Flush();

    std::vector<TweenRecord> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;    // top-level records in creation order, dead ones lazily removed
    std::vector<uint32_t> _graveyard; // killed, freed by Flush
    int _updating = 0;
    EEase _defaultEase = EEase::OutQuad;
    Random _random{0x7e11u};
};

} // namespace Detail
} // namespace Engine
