// The one list of component names for content files.
#include "game/installers/GameComponents.h"

#include "engine/di/DiComponents.h"
#include "game/installers/LevelSceneInstaller.h"
#include "game/installers/MainSceneInstaller.h"

namespace Game::Installers {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterDiComponents(registry);
    registry.Register<MainSceneInstaller>("MainSceneInstaller");
    registry.Register<LevelSceneInstaller>("LevelSceneInstaller");
}

} // namespace Game::Installers
