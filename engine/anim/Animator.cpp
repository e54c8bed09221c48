// Animator states, cross-fades, events and posing.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Bit for bit, as the transform compares what it is given (types of floats only, no padding).
template <class T> bool SameBits(const T& a, const T& b) {
    // Comparing bits makes 0 and -0 differ, which costs a needless recompute at worst, and lets a
    // NaN match an identical NaN.
    static_assert(sizeof(T) % sizeof(float) == 0 && alignof(T) == alignof(float));
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// The built-in set for animators that were given no states. Order matters: the first entry is the
// start state when no default is named. Attack and Hurt play once and return to None, while Death
// and Die have no next state and hold their last pose.
std::vector<AnimatorState> DefaultAnimatorStates() {
    auto state = [](std::string name, EPoseMotion motion, float length, bool loop) {
        AnimatorState s;
        s.name = std::move(name);
        s.motion = motion;
        s.length = length;
        s.loop = loop;
        return s;
    };
    std::vector<AnimatorState> states;
    // Locomotion: standing at SpeedRate 0, running at 1, cadence scaled by RunSpeed.
    AnimatorState move = state("None", EPoseMotion::Run, 0.55f, true);
    move.blendParameter = "SpeedRate";
    move.speedParameter = "RunSpeed";
    states.push_back(move);
    states.push_back(state("Idle", EPoseMotion::Idle, 2.f, true));
    AnimatorState run = state("Run", EPoseMotion::Run, 0.55f, true);
    run.speedParameter = "RunSpeed";
    states.push_back(run);
    states.push_back(state("Death", EPoseMotion::Die, 1.f, false));
    states.push_back(state("Die", EPoseMotion::Die, 1.f, false));
    states.push_back(state("Win", EPoseMotion::Win, 1.2f, true));
    AnimatorState attack = state("Attack", EPoseMotion::Attack, 0.8f, false);
    // Event times are fractions of the state's length, not seconds: 0.5 of 0.8 s fires Hit 0.4 s
    // in at normal speed.
    attack.events.push_back({0.5f, "Hit"});
    attack.next = "None";
    states.push_back(attack);
    AnimatorState hurt = state("Hurt", EPoseMotion::Hurt, 0.45f, false);
    hurt.next = "None";
    states.push_back(hurt);
    return states;
}

// The result points into _states, and the tracks keep such pointers, so the list must not be
// changed while a state is playing. Of two states with the same name the first is found.
const AnimatorState* Animator::Find(const std::string& name) const {
    for (const AnimatorState& s : _states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

float Animator::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

// Binds the parts, records their present local transforms as the rest pose that offsets are added
// to, and picks the start state. The parts must therefore stand in their rest pose when this runs.
void Animator::Awake() {
    if (_states.empty()) {
        _states = DefaultAnimatorStates();
    }
    _bindings.clear();
    _rest.clear();
    for (const auto& [part, path] : _partPaths) {
        Transform* t = path.empty() ? &GetTransform() : GetTransform().Find(path);
        if (!t) {
            Log::Error("Animator on '{0}': part {1} names '{2}', which is not a child of it", Object().Name(),
                       ToString(part), path);
            // A missing part is left out of both lists, which keeps _bindings and _rest matched
            // index by index; the other parts still animate.
            continue;
        }
        _bindings.push_back({part, t});
        _rest.push_back({t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    }
    // Cached results were computed from the old rest pose, so they are marked invalid here.
    _applied.assign(_bindings.size(), Applied{});
    _bound = true;
    const std::string& start = _defaultState.empty() ? _states.front().name : _defaultState;
    if (!Find(start)) {
        Log::Error("Animator on '{0}': default state '{1}' does not exist", Object().Name(), start);
    }
    _current.state = Find(start) ? Find(start) : &_states.front();
    // The offset is a fraction of the start state's length: 0.25 of a 2 s state starts at 0.5 s,
    // so that animators sharing a state need not move in step.
    _current.time = _phaseOffset * _current.state->length;
}

void Animator::OnEnable() {
    if (AnimatorSystem* system = GetServices().Find<AnimatorSystem>()) {
        system->Add(*this);
    }
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = GetServices().Find<AnimatorSystem>()) {
        system->Remove(*this);
    }
}

// Switches to the named state from its beginning, even if it is already playing. A negative fade
// means the animator's own _crossFade and zero cuts at once. An unknown name changes nothing and
// returns false.
bool Animator::Play(const std::string& name, float fadeSeconds) {
    const AnimatorState* state = Find(name);
    if (!state) {
        Log::Warning("Animator on '{0}': no state '{1}'", Object().Name(), name);
        return false;
    }
    const float fade = fadeSeconds < 0.f ? _crossFade : fadeSeconds;
    if (_current.state && fade > 0.f) {
        // The outgoing track is copied with its time, so it keeps moving while it fades. A fade
        // already running loses its older track here, as two tracks at most are blended.
        _previous = _current;
        _fadeDuration = fade;
        _fadeElapsed = 0.f;
    } else {
        _fadeDuration = 0.f;
    }
    _current = Track{state, 0.f, 0.f, 0.f};
    return true;
}

// Moves a track by dt and fires the events it passed. Positions are counted in cycles, so 2.3 in a
// looping state means two full cycles and a normalized time of 0.3. A state that does not loop
// stops at exactly 1, and later steps cross no more events.
void Animator::Step(Track& track, float dt, bool fireEvents) {
    const AnimatorState& s = *track.state;
    float speed = s.speed * _speed;
    if (!s.speedParameter.empty()) {
        speed *= GetFloat(s.speedParameter, 1.f);
    }
    const float before = track.time / s.length;
    track.time += dt * speed;
    float after = track.time / s.length;
    if (!s.loop && after >= 1.f) {
        after = 1.f;
        track.time = s.length;
    }
    if (fireEvents && after > before) {
        // Every event whose time lies in (before, after], once per cycle crossed.
        for (float cycle = std::floor(before); cycle <= after; cycle += 1.f) {
            for (const AnimationEvent& e : s.events) {
                const float at = cycle + e.time;
                if (at > before && at <= after) {
                    OnEvent.Fire(e.name);
                    // The handler can call Play, which overwrites the track this reference points
                    // to; the remaining events belong to the state that was left.
                    if (track.state != &s) {
                        return;
                    }
                }
            }
        }
    }
    if (track.state != &s) {
        return; // an event handler played another state, which starts from its beginning
    }
    track.normalized = s.loop ? after - std::floor(after) : after;
    track.cycles = std::floor(after);
}

PoseOffsets Animator::PoseOf(const Track& track) const {
    const AnimatorState& s = *track.state;
    const float phase = s.loop ? track.normalized : std::min(1.f, track.time / s.length);
    if (!s.blendParameter.empty()) {
        // A parameter that was never set counts as 0, the standing pose; 0.5 is halfway to the
        // full motion.
        const float amount = Clamp01(GetFloat(s.blendParameter, 0.f));
        const PoseOffsets standing = EvaluatePose(EPoseMotion::Idle, phase * 0.25f, _size);
        return BlendPoses(standing, EvaluatePose(s.motion, phase, _size), amount);
    }
    return EvaluatePose(s.motion, phase, _size);
}

// One frame: step the current state, follow its next state if it has ended, step the fading one,
// then pose. A dt of zero still poses the parts.
void Animator::Advance(float dt) {
    if (!_bound || !_current.state || dt < 0.f) {
        return;
    }
    const AnimatorState* before = _current.state;
    Step(_current, dt, true);
    // An event handler may have played another state; the new one starts next frame.
    if (_current.state == before && !before->loop && _current.normalized >= 1.f && !before->next.empty()) {
        // Checked first because Play would log a warning every frame for a missing name; the state
        // then just holds its end.
        if (Find(before->next)) {
            Play(before->next);
        }
    }
    if (IsCrossFading()) {
        // Fires no events, so a state that is fading out cannot land a hit any more.
        Step(_previous, dt, false);
        _fadeElapsed += dt;
    }
    // Time, events and state changes go on under a ragdoll; the parts' transforms are left alone.
    if (_ragdoll) {
        return;
    }
    PoseOffsets pose = PoseOf(_current);
    if (IsCrossFading()) {
        // The weight belongs to the new pose: 0.05 s into a 0.2 s fade it counts for a quarter.
        pose = BlendPoses(PoseOf(_previous), pose, Clamp01(_fadeElapsed / _fadeDuration));
    }
    ApplyPose(pose);
}

// Recomputes a part's position, rotation or scale when its offset changed, and reuses the last
// result otherwise. The transforms are set every time, so a change made elsewhere in between is
// overwritten.
void Animator::ApplyPose(const PoseOffsets& pose) {
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const PartOffset& o = pose[size_t(_bindings[i].part)];
        const Rest& rest = _rest[i];
        Applied& last = _applied[i];
        if (!last.valid || !SameBits(o.position, last.offset.position)) {
            // The offset is turned by the rest rotation, so it follows the part's own axes and not
            // its parent's.
            last.position = rest.position + rest.rotation * o.position;
        }
        if (!last.valid || !SameBits(o.eulerDegrees, last.offset.eulerDegrees)) {
            last.rotation = rest.rotation * QuatFromEulerDegrees(o.eulerDegrees);
        }
        if (!last.valid || !SameBits(o.scale, last.offset.scale)) {
            last.scale = rest.scale * o.scale;
        }
        last.offset = o;
        last.valid = true;
        Transform& t = *_bindings[i].transform;
        t.SetLocalPosition(last.position);
        t.SetLocalRotation(last.rotation);
        t.SetLocalScale(last.scale);
    }
}

void Animator::SetRagdoll(bool ragdoll) {
    // Without this, a repeated call with false would snap an animated part back to rest.
    if (_ragdoll == ragdoll) {
        return;
    }
    _ragdoll = ragdoll;
    if (!ragdoll) {
        for (size_t i = 0; i < _bindings.size(); ++i) {
            _bindings[i].transform->SetLocalPosition(_rest[i].position);
            _bindings[i].transform->SetLocalRotation(_rest[i].rotation);
            _bindings[i].transform->SetLocalScale(_rest[i].scale);
        }
    }
}

// Null when the part was not bound, either because no path was given for it or because Awake did
// not find its child.
Transform* Animator::PartTransform(EPosePart part) const {
    for (const PartBinding& b : _bindings) {
        if (b.part == part) {
            return b.transform;
        }
    }
    return nullptr;
}

void AnimatorSystem::Advance(float deltaTime) {
    // Copy: an event handler may enable or disable animators. The copy's storage is kept for
    // the next frame (taken, so a nested call would simply make its own).
    std::vector<Animator*> animators = std::move(_advancing);
    animators.assign(_animators.begin(), _animators.end());
    for (Animator* a : animators) {
        // An animator removed by an earlier one's event is skipped; its pointer may be stale, so
        // it is compared here before any use. One added during the loop waits for the next frame.
        if (std::find(_animators.begin(), _animators.end(), a) != _animators.end()) {
            a->Advance(deltaTime);
        }
    }
    _advancing = std::move(animators);
}

} // namespace Engine
