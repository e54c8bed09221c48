// Registers the effect components (pooled effects, particle groups and the small movers) by
// their content names.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game::Effects {

void RegisterEffectComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Effects
