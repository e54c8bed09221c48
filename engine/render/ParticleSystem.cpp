// Particle emission and simulation.
#include "engine/render/ParticleSystem.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Runs particles on the CPU, from emission through movement to death. Play rewinds the clock and
// the burst cursor; Advance ages and moves the living, drops the dead, then asks Schedule how many
// are due and has Emit make them. AdvanceUnseen feeds the same Schedule but makes nothing, keeping
// just the age of the youngest particle that would exist, which IsAlive reads. Schedule does
// nothing until Play has set _playing.
template <class Fn> void ParticleSystem::ForEachInChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>(true)) {
        fn(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInChildren(withChildren, [](ParticleSystem& s) {
        s._playing = true;
        s._time = 0.f;
        s._emitDebt = 0.f;
        s._nextBurst = 0;
        // Schedule walks the bursts with one cursor and stops at the first that is not due, so an
        // unsorted late burst would hold back the earlier ones behind it.
        std::sort(s._bursts.begin(), s._bursts.end(),
                  [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachInChildren(withChildren, [](ParticleSystem& s) { s._playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInChildren(withChildren, [](ParticleSystem& s) {
        s._particles.clear();
        // Without this a stopped, unseen system would still count as alive after being cleared.
        s._unseenAge = -1.f;
    });
}

void ParticleSystem::Awake() {
    _random.SetSeed(_seed);
    // Emit stops at the same cap, so its push_back fits in this storage and does not reallocate
    // during play.
    _particles.reserve(size_t(_maxParticles));
    if (_playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnEnable() {
    JoinRenderWorld(*this, true);
}

void ParticleSystem::OnDisable() {
    JoinRenderWorld(*this, false);
}

// The first call settles the material and later calls return that one. A path without a library to
// load it also ends in the default.
const MaterialPtr& ParticleSystem::SharedMaterial() {
    if (!_material) {
        MaterialLibrary* library = GetServices().Find<MaterialLibrary>();
        if (library && !_materialPath.empty()) {
            _material = library->LoadOrFallback(_materialPath, Format("object '{0}'", Object().Name()));
        } else {
            // Each system gets its own default so render-queue changes stay local to it.
            _material = std::make_shared<Material>("DefaultParticle", EShader::Particle);
            _material->SetBlend(EBlendMode::Additive);
        }
    }
    return _material;
}

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    const Mat4& world = transform.LocalToWorld();
    const float spread = glm::radians(_spreadAngle);
    // Particles over the cap are dropped, not queued: with 195 alive and a cap of 200, a count of
    // 10 makes 5.
    for (int i = 0; i < count && int(_particles.size()) < _maxParticles; ++i) {
        // A direction within the cone around +y, uniform over the cap.
        const float cosMax = std::cos(spread);
        // Equal slices of height cover equal areas of a sphere, so z is drawn evenly instead of
        // the angle, which would crowd the axis. A spread of 60 degrees gives z from 0.5 to 1.
        const float z = _random.Range(cosMax, 1.f);
        const float phi = _random.Range(0.f, 6.2831853f);
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        const Vec3 localDir{r * std::cos(phi), z, r * std::sin(phi)};
        const Vec3 offset = localDir * _random.Range(0.f, _shapeRadius);
        Particle p;
        p.lifetime = std::max(0.001f, _random.Range(_lifetime.x, _lifetime.y));
        p.size = _random.Range(_size.x, _size.y);
        const float speed = _random.Range(_speed.x, _speed.y);
        if (_worldSpace) {
            p.position = Vec3(world * Vec4(offset, 1.f));
            // w = 0 leaves out the translation, and normalising removes the object's scale, so
            // speed stays in world units per second.
            p.velocity = glm::normalize(Vec3(world * Vec4(localDir, 0.f))) * speed;
        } else {
            p.position = offset;
            p.velocity = localDir * speed;
        }
        _particles.push_back(p);
    }
}

template <class EmitFn> void ParticleSystem::Schedule(float dt, EmitFn&& emit) {
    if (!_playing) {
        return;
    }
    const float before = _time;
    _time += dt;
    const float end = _duration;
    // Bursts timed after the duration do not fire, even when a long step passes them.
    while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time <= std::min(_time, end)) {
        emit(_bursts[_nextBurst].count);
        ++_nextBurst;
    }
    // Counts just the part of the step inside the duration: from 0.9 with dt 0.3 and a duration of
    // 1, 0.1 seconds emit.
    const float emitTime = std::max(0.f, std::min(_time, end) - before);
    _emitDebt += _rate * emitTime;
    // The fraction is carried over, or low rates would emit nothing: a rate of 10 at dt 0.016 adds
    // 0.16 a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
    const int whole = int(_emitDebt);
    _emitDebt -= float(whole);
    emit(whole);
    if (_time >= end) {
        // A looping system of zero duration stops here instead of firing its bursts again on each
        // step.
        if (_loop && end > 0.f) {
            _time = 0.f;
            _nextBurst = 0;
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.f) {
        return;
    }
    // Age and move first, so particles born this step start at their emitter.
    const float dragFactor = std::exp(-_drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _gravity * dt;
        // Exponential decay makes the drag factor independent of the frame rate: two half steps
        // multiply to the same factor as one whole step.
        p.velocity *= dragFactor;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_unseenAge >= 0.f) {
        _unseenAge += dt;
    }
    Schedule(dt, [this](int count) { Emit(count); });
}

void ParticleSystem::AdvanceUnseen(float dt) {
    if (dt <= 0.f) {
        return;
    }
    if (!_particles.empty()) {
        // Made while drawn (a run that stopped drawing): they count as just made.
        _particles.clear();
        _unseenAge = 0.f;
    } else if (_unseenAge >= 0.f) {
        _unseenAge += dt;
    }
    Schedule(dt, [this](int count) {
        // Schedule also emits counts of 0; taking those as births would keep resetting the age,
        // and the system would stay alive while it plays without emitting.
        if (count > 0) {
            _unseenAge = 0.f;
        }
    });
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Clamp01(p.age / p.lifetime);
    return glm::mix(_colorStart, _colorEnd, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Clamp01(p.age / p.lifetime);
    return p.size * Lerp(_sizeOverLife.x, _sizeOverLife.y, t);
}

void ParticleGroup::Play() {
    for (ParticleSystem* s : Systems()) {
        // Systems() already includes the descendants, so passing true would restart nested systems
        // repeatedly.
        s->Play(false);
    }
}

void ParticleGroup::Stop() {
    for (ParticleSystem* s : Systems()) {
        s->Stop(false);
    }
}

void ParticleGroup::Clear() {
    for (ParticleSystem* s : Systems()) {
        s->Clear(false);
    }
}

float ParticleGroup::Duration() const {
    float longest = 0.f;
    for (ParticleSystem* s : Systems()) {
        longest = std::max(longest, s->Duration());
    }
    return longest;
}

bool ParticleGroup::IsAlive() const {
    for (ParticleSystem* s : Systems()) {
        if (s->IsAlive()) {
            return true;
        }
    }
    return false;
}

std::vector<ParticleSystem*> ParticleGroup::Systems() const {
    return Object().GetComponentsInChildren<ParticleSystem>(true);
}

} // namespace Engine
