// A stand-alone particle effect, not pooled: Reset moves it and plays it, and it announces
// OnStop once its particles' duration has passed.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Effects {

class ParticleFX;

class BaseParticleEffect : public Engine::Component {
public:
    template <class V> void Visit(V& v) { v("_particleFX", _particleFXRef); }

    Engine::Signal<BaseParticleEffect&> OnStop;

    virtual void Reset(Engine::Vec3 position);
    virtual void Play();

protected:
    void Awake() override;
    void OnDestroy() override;

    ParticleFX* _particleFX = nullptr;

private:
    Engine::ObjectRef _particleFXRef; // empty: the ParticleFX on this object
    Engine::Subscription _stopTimer;
};

} // namespace Game::Effects
