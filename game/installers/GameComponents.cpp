// The one list of component names for content files.
#include "game/installers/GameComponents.h"

#include "engine/di/DiComponents.h"
#include "game/generation/ChunkComponents.h"
#include "game/installers/LevelSceneInstaller.h"
#include "game/installers/MainSceneInstaller.h"

namespace Game::Installers {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterDiComponents(registry);
    registry.Register<MainSceneInstaller>("MainSceneInstaller");
    registry.Register<LevelSceneInstaller>("LevelSceneInstaller");
    registry.Register<Generation::ChunkComponent>("Chunk");
    registry.Register<Generation::StartChunkComponent>("StartChunk");
    registry.Register<Generation::FinishChunkComponent>("FinishChunk");
    registry.Register<Generation::ChunkElementComponent>("ChunkElement");
}

} // namespace Game::Installers
