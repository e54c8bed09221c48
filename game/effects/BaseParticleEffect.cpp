// Times its OnStop on game time, like the pooled effects.
#include "game/effects/BaseParticleEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"
#include "game/effects/ParticleFX.h"

namespace Game::Effects {

// Awake picks the particle group, from the reference if set and otherwise from this object, and
// Play does nothing without one. Reset goes through the virtual Play.
void BaseParticleEffect::Awake() {
    _particleFX = _particleFXRef ? _particleFXRef.Get()->GetComponent<ParticleFX>()
                                 : Object().GetComponent<ParticleFX>();
}

void BaseParticleEffect::Reset(Engine::Vec3 position) {
    GetTransform().SetPosition(position);
    Play();
}

void BaseParticleEffect::Play() {
    if (!_particleFX) {
        return;
    }
    _particleFX->Play(true);
    if (auto* timers = GetServices().Find<Engine::Timers>()) {
        // Storing the new timer replaces the old one: a 2 s effect replayed after 1.5 s announces
        // its stop at 3.5 s.
        _stopTimer = timers->After(_particleFX->Duration(), [this] { OnStop.Fire(*this); });
    }
}

void BaseParticleEffect::OnDestroy() {
    _stopTimer = {};
}

} // namespace Game::Effects
