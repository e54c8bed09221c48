// Animates a character built from primitives: named states (Idle, Run, Death, Win, Attack,
// Hurt...), each a procedural motion with a cycle length, looping or not; float parameters
// (a state may scale its speed by one and blend from standing to its motion by another);
// playback speed; cross-fades between states; events at a normalised time of a state (an
// attack's "Hit"), delivered through OnEvent.
//
// Put the animator on the model object, below the object that game code moves: the Body part
// is offset from its rest pose, and a part that is the moving root would fight the movement.
// Parts are named by child path from the animator's object ("Body/Head").
#pragma once

#include "engine/anim/ProceduralPose.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

struct AnimationEvent {
    float time = 0.5f; // normalised, 0..1 of the state's cycle
    std::string name;
    template <class V> void Visit(V& v) {
        v("time", time, {.min = 0, .max = 1});
        v("name", name, {.required = true, .nonEmpty = true});
    }
};

struct AnimatorState {
    std::string name;
    EPoseMotion motion = EPoseMotion::Idle;
    float length = 1.f; // seconds per cycle at speed 1
    bool loop = true;
    float speed = 1.f;
    std::string speedParameter; // multiplies the speed when set
    std::string blendParameter; // 0: standing (idle), 1: the full motion
    std::string next;           // a state that is not looping goes here when it ends
    std::vector<AnimationEvent> events;

    template <class V> void Visit(V& v) {
        v("name", name, {.required = true, .nonEmpty = true});
        v("motion", motion);
        v("length", length, {.min = 0.01});
        v("loop", loop);
        v("speed", speed, {.min = 0});
        v("speedParameter", speedParameter);
        v("blendParameter", blendParameter);
        v("next", next);
        v("events", events);
    }
};

// The states an animator has when its file lists none: what the game's characters expect.
std::vector<AnimatorState> DefaultAnimatorStates();

class Animator final : public Component {
public:
    template <class V> void Visit(V& v) {
        v("states", _states);
        v("defaultState", _defaultState);
        v("parts", _partPaths);
        v("size", _size, {.min = 0.01});
        v("speed", _speed, {.min = 0});
        v("crossFade", _crossFade, {.min = 0});
        v("phaseOffset", _phaseOffset, {.min = 0, .max = 1});
    }

    // Plays a state by name from its start, cross-fading over fadeSeconds (negative: the
    // animator's default). Playing the current state restarts it. False for an unknown name.
    bool Play(const std::string& state, float fadeSeconds = -1.f);
    const std::string& CurrentState() const { return _current.state ? _current.state->name : _empty; }
    bool HasState(const std::string& name) const { return Find(name) != nullptr; }
    // 0..1 through the current cycle (a finished state that does not loop stays at 1).
    float NormalizedTime() const { return _current.normalized; }
    bool IsCrossFading() const { return _fadeDuration > 0.f && _fadeElapsed < _fadeDuration; }

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.f ? 0.f : speed; }

    // Fired with the event's name when the current state passes its time.
    Signal<const std::string&> OnEvent;

    void Advance(float deltaTime);

    // Rag-doll presentation: when on, the animator stops posing and the parts are free to be
    // driven by physics bodies; turning it off restores the rest pose.
    void SetRagdoll(bool ragdoll);
    bool Ragdoll() const { return _ragdoll; }
    struct PartBinding {
        EPosePart part;
        Transform* transform;
    };
    const std::vector<PartBinding>& Parts() const { return _bindings; }
    Transform* PartTransform(EPosePart part) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Track {
        const AnimatorState* state = nullptr;
        float time = 0.f; // seconds into the state, scaled by speed
        float normalized = 0.f;
        float cycles = 0.f; // whole cycles done, for events of looping states
    };
    struct Rest {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // The last offset of a part and the local values it gave. A value whose offset is the same
    // again is not worked out again (the sines and the turn of a part that does not turn this
    // motion, a finished fall); the same values are handed to the transform, which ignores
    // what it holds already, so a part changed by anything else in between is still put back.
    struct Applied {
        PartOffset offset;
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 scale{1.f};
        bool valid = false;
    };
    const AnimatorState* Find(const std::string& name) const;
    void Step(Track& track, float deltaTime, bool fireEvents);
    PoseOffsets PoseOf(const Track& track) const;
    void ApplyPose(const PoseOffsets& pose);

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    std::map<EPosePart, std::string> _partPaths;
    float _size = 1.f;
    float _speed = 1.f;
    float _crossFade = 0.15f;
    float _phaseOffset = 0.f;

    std::map<std::string, float> _floats;
    Track _current;
    Track _previous;
    float _fadeDuration = 0.f;
    float _fadeElapsed = 0.f;
    bool _ragdoll = false;
    bool _bound = false;
    std::vector<PartBinding> _bindings;
    std::vector<Rest> _rest;
    std::vector<Applied> _applied;
    std::string _empty;
};

} // namespace Engine
