// Registers the track object components (consumables, gates, traps, button traps, walls) by
// their content names.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game::Installers {

void RegisterTrackObjectComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Installers
