// A group of particle systems played and stopped together; its duration is the longest of
// theirs, which is how long a pooled effect stays out of its pool.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Game::Effects {

class ParticleFX final : public Engine::Component {
public:
    template <class V> void Visit(V& v) { v("_particleSystem", _particleSystem); }

    void Play(bool withChildren);
    void Stop();
    // Seconds: the largest main duration among the systems (their own children included).
    float Duration() const;

private:
    // The listed objects' systems; with an empty list, the systems on this object (their
    // children play with them), so a one-object effect needs no list.
    std::vector<Engine::ParticleSystem*> Systems() const;

    std::vector<Engine::ObjectRef> _particleSystem;
};

} // namespace Game::Effects
