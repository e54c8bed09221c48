// The content names of the effect components.
#include "game/effects/EffectComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/effects/BaseParticleEffect.h"
#include "game/effects/ChestOpener.h"
#include "game/effects/ObjectRotator.h"
#include "game/effects/ParticleFX.h"
#include "game/effects/PooledEffects.h"
#include "game/effects/VerticalLoopMover.h"

namespace Game::Effects {

// Ties each content name to the component class that is created for it, so a renamed string no
// longer matches content that uses the old one.
void RegisterEffectComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ParticleFX>("ParticleFX");
    // The pooled kinds are registered as their concrete classes, because EffectPool looks for
    // exactly that component on the root of each instance it makes and gives up on the template if
    // it is absent.
    registry.Register<ConsumeEffect>("ConsumeEffect");
    registry.Register<SlowDownTrapDestroyEffect>("SlowDownTrapDestroyEffect");
    registry.Register<DamagePlaneTrapEffect>("DamagePlaneTrapEffect");
    registry.Register<SelectionGateEffect>("SelectionGateEffect");
    registry.Register<FinishEffect>("FinishEffect");
    registry.Register<BaseParticleEffect>("BaseParticleEffect");
    registry.Register<ChestOpener>("ChestOpener");
    registry.Register<ObjectRotator>("ObjectRotator");
    registry.Register<VerticalLoopMover>("VerticalLoopMover");
}

} // namespace Game::Effects
