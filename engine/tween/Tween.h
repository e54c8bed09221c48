// Handles to running tweens and sequences. A handle is a small copyable value (manager, slot,
// generation): it stays safe after its tween ended, was killed or its manager is gone; every
// call on a dead handle does nothing and the queries answer false.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenWorld.h"

#include <functional>
#include <memory>

namespace Engine {

class GameObject;
class Tween;

// The controls every tween and sequence shares; setters return the handle for chaining.
// Setters that shape playback (ease, delay, loops, relative, From) take effect only before the
// tween starts, which is on the first update after it was made (after its delay).
template <class Self> class TweenControls {
public:
    Self& SetEase(EEase ease, float parameter = 0.f); // parameter: Back's overshoot, Elastic's period
    Self& SetEase(EaseFunction curve);
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, ELoopType type = ELoopType::Restart); // -1: endless
    Self& SetRelative(bool relative = true);
    Self& SetUpdate(bool unscaled); // true: real time, unaffected by the time scale
    Self& SetLink(GameObject& object);
    Self& From();
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    // Runs once when the tween goes away for any reason (after OnComplete, on Kill, when its
    // link dies). Careful: after a link kill the linked object may no longer exist.
    Self& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete(); // endless tweens have no end: nothing happens
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Delay plus all loops, in seconds (endless loops count once).
    float Duration() const;

    TweenId Id() const { return _id; }
    explicit operator bool() const { return IsActive(); }

protected:
    TweenControls() = default;
    TweenControls(std::weak_ptr<Detail::TweenWorld> world, TweenId id) : _world(std::move(world)), _id(id) {}

    Detail::TweenRecord* Record() const;
    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<Detail::TweenWorld> _world;
    TweenId _id;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    Tween(std::weak_ptr<Detail::TweenWorld> world, TweenId id) : TweenControls(std::move(world), id) {}

    // Punch and shake tuning (oscillations; 0..1 how far a punch swings back past the start).
    Tween& SetVibrato(int vibrato);
    Tween& SetElasticity(float elasticity);

private:
    friend class Sequence;
    template <class> friend class TweenControls;
};

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    Sequence(std::weak_ptr<Detail::TweenWorld> world, TweenId id) : TweenControls(std::move(world), id) {}

    // Children must be fresh (not yet started, in no other sequence) and the sequence not yet
    // playing; anything else is refused with a warning. Children play on the sequence's clock.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    Sequence& Join(const Tween& tween); // starts with the last appended or inserted child
    Sequence& Join(const Sequence& sequence);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert(float at, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Tween AsTween() const { return Tween(_world, _id); }

private:
    Sequence& Add(TweenId child, double at);
};

} // namespace Engine
