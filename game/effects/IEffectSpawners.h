// Pooled one-shot effects, asked for by what happens on the track. Each kind is keyed by the
// enumeration that picks its variant (which food was eaten, which trap broke, ...).
#pragma once

#include "engine/core/Math.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Effects {

template <typename TKey> class IEffectSpawner {
public:
    virtual ~IEffectSpawner() = default;
    virtual void Spawn(Engine::Vec3 position, TKey type) = 0;
};

class IConsumeEffectSpawner : public IEffectSpawner<EConsumableItem> {};
class ISlowDownTrapDestroyEffectSpawner : public IEffectSpawner<ESlowDownEffect> {};
class IDamagePlaneTrapEffectSpawner : public IEffectSpawner<EDamagePlaneTrap> {};
class ISelectionGateEffectSpawner : public IEffectSpawner<EGateType> {};
class IFinishEffectSpawner : public IEffectSpawner<EFinishEffect> {};

} // namespace Game::Effects
