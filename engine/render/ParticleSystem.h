// Cheap CPU particles drawn as camera-facing soft discs: continuous emission (per second) and
// bursts at set times, random lifetime, speed and size, colour and size over life, gravity.
// Play/Stop/Clear, a duration after which emission ends (or loops), and a fixed particle cap
// so an effect never allocates while it plays.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <vector>

namespace Engine {

struct ParticleBurst {
    float time = 0.f; // seconds after play
    int count = 10;
    template <class V> void Visit(V& v) {
        v("time", time, {.min = 0});
        v("count", count, {.min = 0, .max = 10000});
    }
};

struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
};

class ParticleSystem final : public Component, public RenderWorldEntry {
public:
    template <class V> void Visit(V& v) {
        v("duration", _duration, {.min = 0});
        v("loop", _loop);
        v("playOnAwake", _playOnAwake);
        v("rate", _rate, {.min = 0});
        v("bursts", _bursts);
        v("lifetime", _lifetime, {.min = 0.001});
        v("speed", _speed);
        v("size", _size, {.min = 0});
        v("sizeOverLife", _sizeOverLife, {.min = 0});
        v("colorStart", _colorStart);
        v("colorEnd", _colorEnd);
        v("gravity", _gravity);
        v("drag", _drag, {.min = 0});
        v("shapeRadius", _shapeRadius, {.min = 0});
        v("spreadAngle", _spreadAngle, {.min = 0, .max = 180});
        v("maxParticles", _maxParticles, {.min = 1, .max = 10000});
        v("worldSpace", _worldSpace);
        v("seed", _seed);
        v("material", _materialPath);
    }

    // Starts emitting from time 0 (a playing system restarts); particles alive stay.
    void Play(bool withChildren = true);
    // Ends emission; particles alive finish their life.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return _playing; }
    // Playing or still showing particles (or, unseen, still within the life of its last ones).
    bool IsAlive() const { return _playing || !_particles.empty() || UnseenAlive(); }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds < 0.f ? 0.f : seconds; }
    bool Loop() const { return _loop; }
    float PlayTime() const { return _time; }

    void Advance(float deltaTime);
    // The same clock, bursts and emission as Advance for a run where nothing draws: no particle
    // is made or moved, but playing, its time and IsAlive go on exactly as they would.
    void AdvanceUnseen(float deltaTime);

    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    // Colour and size of a particle at its age, for drawing.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    bool WorldSpace() const { return _worldSpace; }

    const MaterialPtr& SharedMaterial();
    void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Fn> void ForEachInChildren(bool withChildren, Fn&& fn);
    void Emit(int count);
    // The emission schedule of one step; emitted as `emit(count)`.
    template <class EmitFn> void Schedule(float deltaTime, EmitFn&& emit);
    // Unseen, the youngest particle that would have been made is followed by its age alone,
    // aged as a drawn one is, and counted as living the longest lifetime the system gives.
    bool UnseenAlive() const {
        return _unseenAge >= 0.f && _unseenAge < std::max({0.001f, _lifetime.x, _lifetime.y});
    }

    float _duration = 1.f;
    bool _loop = false;
    bool _playOnAwake = true;
    float _rate = 0.f;
    std::vector<ParticleBurst> _bursts{ParticleBurst{}};
    Vec2 _lifetime{0.6f, 1.f};
    Vec2 _speed{2.f, 4.f};
    Vec2 _size{0.2f, 0.4f};
    Vec2 _sizeOverLife{1.f, 0.f}; // size factor at birth and at death
    Color _colorStart{1.f, 0.9f, 0.4f, 1.f};
    Color _colorEnd{1.f, 0.4f, 0.1f, 0.f};
    float _gravity = 4.f; // downward acceleration
    float _drag = 0.f;
    float _shapeRadius = 0.1f;
    float _spreadAngle = 60.f; // around the object's +y
    int _maxParticles = 200;
    bool _worldSpace = true;
    uint64_t _seed = 1;
    std::string _materialPath;

    MaterialPtr _material;
    Random _random;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0.f;
    float _emitDebt = 0.f;
    size_t _nextBurst = 0;
    float _unseenAge = -1.f; // unseen: age of the youngest particle not made, or below 0 for none
};

// Several particle systems played as one effect: every system on the object and below it.
class ParticleGroup final : public Component {
public:
    template <class V> void Visit(V&) {}

    void Play();
    void Stop();
    void Clear();
    // The longest duration of its systems.
    float Duration() const;
    bool IsAlive() const;
    std::vector<ParticleSystem*> Systems() const;
};

} // namespace Engine
