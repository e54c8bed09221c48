// Registers the track object components (consumables, gates, traps, button traps, walls) by
// their content names.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game::Traps {

void RegisterTrackObjectComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Traps
