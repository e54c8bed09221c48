// Tween and sequence handles: every call looks the record up by generation first.
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"

namespace Engine {

using Detail::TweenRecord;

// Chained setters, playback controls and sequence builders lock the weak manager pointer, find
// their record by id, then write fields on it or forward to the manager. Field writes show when
// the manager next renders the record, while From, Kill and Complete act at once. Setters return
// the handle even when the record is gone, so a chain runs through without effect. Sequence
// builders take a start time from the sequence's length, its last child's position or the caller,
// and pass the child's id on.
template <class Self> TweenRecord* TweenControls<Self>::Record() const {
    auto world = _world.lock();
    // The manager owns the only strong reference, so the record outlives this call.
    return world ? world->Find(_id) : nullptr;
}

template <class Self> Self& TweenControls<Self>::SetEase(EEase ease, float parameter) {
    if (TweenRecord* rec = Record()) {
        rec->ease = ease;
        rec->easeParameter = parameter;
        // Progress() prefers a custom curve whenever one is set, so it must be cleared or the
        // named ease would be ignored.
        rec->customEase = nullptr;
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetEase(EaseFunction curve) {
    if (TweenRecord* rec = Record()) {
        rec->customEase = std::move(curve);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetDelay(float seconds) {
    TweenRecord* rec = Record();
    // A child's total length is added to its sequence when it joins, so a later change of delay or
    // loops would leave that length stale. Hence both are locked once the record has a parent.
    if (rec && !rec->started && rec->parent == UINT32_MAX) {
        rec->delay = seconds > 0.f ? seconds : 0.f;
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetLoops(int loops, ELoopType type) {
    TweenRecord* rec = Record();
    if (rec && !rec->started && rec->parent == UINT32_MAX) {
        // Any negative count becomes -1, endless, and 0 becomes 1, so a tween plays at least once.
        rec->loops = loops < 0 ? -1 : std::max(loops, 1);
        rec->loopType = type;
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetRelative(bool relative) {
    TweenRecord* rec = Record();
    // From() has already turned a relative end into an absolute one; setting the flag after it
    // would add the start a second time.
    if (rec && !rec->started && !rec->startFixed) {
        rec->relative = relative;
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    if (TweenRecord* rec = Record()) {
        // Read only in the manager's update of top-level records; a child follows its sequence's
        // clock whatever is set here.
        rec->unscaled = unscaled;
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetLink(GameObject& object) {
    if (TweenRecord* rec = Record()) {
        auto token = object.Lifetime();
        // Looked up again because the pointer is not trusted across the call to Lifetime().
        if ((rec = Record())) {
            rec->linkToken = std::move(token);
            rec->linkObject = &object;
        }
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::From() {
    if (auto world = _world.lock()) {
        world->MakeFrom(_id);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    if (TweenRecord* rec = Record()) {
        rec->onStart = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* rec = Record()) {
        rec->onUpdate = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* rec = Record()) {
        rec->onStepComplete = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (TweenRecord* rec = Record()) {
        rec->onComplete = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
    if (TweenRecord* rec = Record()) {
        rec->onKill = std::move(callback);
    }
    return Me();
}

template <class Self> void TweenControls<Self>::Kill(bool complete) {
    // The locked pointer keeps the manager alive until the call returns, even if a callback drops
    // the last outside owner.
    if (auto world = _world.lock()) {
        world->Kill(_id, complete);
    }
}

template <class Self> void TweenControls<Self>::Complete() {
    if (auto world = _world.lock()) {
        world->Complete(_id);
    }
}

template <class Self> void TweenControls<Self>::Pause() {
    if (TweenRecord* rec = Record()) {
        rec->playing = false;
    }
}

template <class Self> void TweenControls<Self>::Play() {
    if (TweenRecord* rec = Record()) {
        rec->playing = true;
    }
}

template <class Self> void TweenControls<Self>::PlayForward() {
    if (TweenRecord* rec = Record()) {
        rec->direction = 1;
        rec->playing = true;
    }
}

template <class Self> void TweenControls<Self>::PlayBackwards() {
    if (TweenRecord* rec = Record()) {
        rec->direction = -1;
        // At 0 there is nothing to rewind, so the record waits there instead of playing.
        rec->playing = rec->elapsed > 0.0;
    }
}

template <class Self> bool TweenControls<Self>::IsActive() const {
    return Record() != nullptr;
}

template <class Self> bool TweenControls<Self>::IsPlaying() const {
    const TweenRecord* rec = Record();
    return rec && rec->playing;
}

template <class Self> bool TweenControls<Self>::IsComplete() const {
    const TweenRecord* rec = Record();
    // A top-level record is killed right after its completion callbacks, so outside them this
    // answers false; a child stays alive in its sequence and can keep answering true.
    return rec && rec->completed;
}

template <class Self> float TweenControls<Self>::Duration() const {
    auto world = _world.lock();
    const TweenRecord* rec = world ? world->Find(_id) : nullptr;
    // With a delay of 0.5, a duration of 2 and 3 loops this gives 6.5.
    return rec ? static_cast<float>(world->TotalLength(*rec)) : 0.f;
}

// The bodies live in this source file, so other files link against these two instantiations; a new
// handle type needs its own line here.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetVibrato(int vibrato) {
    TweenRecord* rec = Record();
    if (rec && !rec->started) {
        rec->vibrato = std::max(1, vibrato);
    }
    return *this;
}

Tween& Tween::SetElasticity(float elasticity) {
    TweenRecord* rec = Record();
    if (rec && !rec->started) {
        rec->elasticity = std::clamp(elasticity, 0.f, 1.f);
    }
    return *this;
}

Sequence& Sequence::Add(TweenId child, double at) {
    if (auto world = _world.lock()) {
        world->AddToSequence(_id, child, at);
    }
    return *this;
}

namespace {
// Appending a 1 s and then a 2 s tween places them at 0 and 1 and leaves the length at 3, which is
// where the next Append starts.
double EndOf(const std::weak_ptr<Detail::TweenWorld>& world, TweenId id) {
    auto w = world.lock();
    const TweenRecord* rec = w ? w->Find(id) : nullptr;
    return rec ? rec->sequenceLength : 0.0;
}
double LastAtOf(const std::weak_ptr<Detail::TweenWorld>& world, TweenId id) {
    auto w = world.lock();
    const TweenRecord* rec = w ? w->Find(id) : nullptr;
    return rec ? rec->lastAt : 0.0;
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    return Add(tween.Id(), EndOf(_world, _id));
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Add(sequence.Id(), EndOf(_world, _id));
}
Sequence& Sequence::Join(const Tween& tween) {
    return Add(tween.Id(), LastAtOf(_world, _id));
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Add(sequence.Id(), LastAtOf(_world, _id));
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    return Add(tween.Id(), at);
}
Sequence& Sequence::Insert(float at, const Sequence& sequence) {
    return Add(sequence.Id(), at);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* rec = Record(); rec && !rec->started && seconds > 0.f) {
        // An interval is only extra length, with no entry of its own; lastAt stays, so a following
        // Join still lines up with the last child.
        rec->sequenceLength += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto world = _world.lock()) {
        world->Prepend(_id, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto world = _world.lock()) {
        // The current end is read before the callback is added, so it fires once everything
        // appended so far has played.
        world->AddCallback(_id, std::move(callback), EndOf(_world, _id));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto world = _world.lock()) {
        world->AddCallback(_id, std::move(callback), at);
    }
    return *this;
}

} // namespace Engine
