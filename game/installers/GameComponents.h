// Every component type a game scene or template file may name, engine and game alike.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Game::Installers {

void RegisterGameComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Installers
