// A pooled effect with one particle variant per key: a spawn shows only the requested key's
// variant, plays it, and after that variant's duration announces OnStop so the spawner hands the
// instance back to its pool.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"
#include "game/effects/ParticleFX.h"

#include <string>
#include <vector>

namespace Game::Effects {

template <class T> struct EffectItem {
    T Type{};
    Engine::ObjectRef Particle; // an object with a ParticleFX

    template <class V> void Visit(V& v) {
        v("Type", Type);
        v("Particle", Particle);
    }
};

template <class T, class TChild> class BaseEffectCollection : public Engine::Component {
public:
    using KeyType = T;

    template <class V> void Visit(V& v) { v("_effects", _effects); }

    Engine::Signal<TChild&> OnStop;

    // Called by the pool on every spawn, with the instance already active.
    void Reinitialize(Engine::Vec3 position, T type) {
        _stopTimer = {};
        GetTransform().SetPosition(position);
        _particleFX = nullptr;
        for (EffectItem<T>& item : _effects) {
            if (!item.Particle) {
                continue;
            }
            const bool match = item.Type == type;
            item.Particle.Get()->SetActive(match);
            if (match) {
                _particleFX = item.Particle.Get()->template GetComponent<ParticleFX>();
            }
        }
        Play(type);
    }

    // The variant shown by the last spawn, or none.
    ParticleFX* Current() const { return _particleFX; }

protected:
    void OnDestroy() override { _stopTimer = {}; }

private:
    void Play(T type) {
        if (!_particleFX) {
            // Nothing plays; the spawner sees Current() empty and hands the instance back.
            Engine::Log::Warning("{0}: no effect variant for {1}", Object().Name(), Engine::ToString(type));
            return;
        }
        _particleFX->Play(true);
        _stopTimer =
            GetServices().template Get<Engine::Timers>().After(_particleFX->Duration(), [this] { Finish(); });
    }

    void Finish() {
        for (EffectItem<T>& item : _effects) {
            if (item.Particle) {
                item.Particle.Get()->SetActive(false);
            }
        }
        _particleFX = nullptr;
        OnStop.Fire(static_cast<TChild&>(*this));
    }

    std::vector<EffectItem<T>> _effects;
    ParticleFX* _particleFX = nullptr;
    Engine::Subscription _stopTimer;
};

} // namespace Game::Effects
