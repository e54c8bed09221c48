// The five pooled effect kinds, one per thing that happens on the track, each keyed by the
// enumeration that picks its variant.
#pragma once

#include "game/effects/BaseEffectCollection.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Effects {

class ConsumeEffect final : public BaseEffectCollection<EConsumableItem, ConsumeEffect> {};
class SlowDownTrapDestroyEffect final
    : public BaseEffectCollection<ESlowDownEffect, SlowDownTrapDestroyEffect> {};
class DamagePlaneTrapEffect final : public BaseEffectCollection<EDamagePlaneTrap, DamagePlaneTrapEffect> {};
class SelectionGateEffect final : public BaseEffectCollection<EGateType, SelectionGateEffect> {};
class FinishEffect final : public BaseEffectCollection<EFinishEffect, FinishEffect> {};

} // namespace Game::Effects
