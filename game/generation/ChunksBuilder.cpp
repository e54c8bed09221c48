// Start and finish choice, placement along connectors, trap turns and water registration.
#include "game/generation/ChunksBuilder.h"

#include "engine/core/Error.h"

namespace Game::Generation {

// Lays a level out as one chain: each placed piece yields the pose at which the next one is
// attached, from the start through the main chunks to the finish. Init must run before Build and
// keeps plain pointers, so the configs, results and generator have to outlive the building. Main
// chunks are read from the results in their current order, while start and finish are looked up in
// the library. The only random draws here are the trap turns, taken chunk by chunk in level order.
void ChunksBuilder::Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
                         GenerationResults& results, Engine::Random& random) {
    _levelConfig = &levelConfig;
    _generationConfig = &generationConfig;
    _results = &results;
    _random = &random;
}

void ChunksBuilder::Build(LevelScene& scene, const StartChunk*& selectedStart,
                          const FinishChunk*& selectedFinish) {
    const ChunkPose startConnector = BuildStart(_levelConfig->StartType, scene, selectedStart);
    const ChunkPose lastConnector = BuildMain(startConnector, scene);
    BuildFinish(lastConnector, scene, selectedFinish);
    SetLevelTypeInSceneInstaller(scene);
}

ChunkPose ChunksBuilder::BuildStart(EStartType startType, LevelScene& scene,
                                    const StartChunk*& selectedStart) {
    // SelectStartChunk reads the type from the config; this argument otherwise serves just the
    // error text, so the two must agree.
    HATCHLING_ASSERT(startType == _levelConfig->StartType,
                     "the start type comes from the level's parameters");
    selectedStart = SelectStartChunk();
    if (!selectedStart) {
        // A level without its opening piece has no place for the hero to begin; refuse.
        throw Engine::Error(
            Engine::Format("{0}: /StartType: no start chunk of type {1} in the chunk library's "
                           "StartChunks ({2})",
                           _levelConfig->SourceFile, Engine::ToString(startType), _levelConfig->Generation));
    }
    PlacedChunk& placed = scene.Place(*selectedStart, EPlacedChunkRole::Start, ChunkPose{});
    SetWaterProperty(scene, placed);
    return placed.Pose.Attach(selectedStart->Connector);
}

ChunkPose ChunksBuilder::BuildMain(const ChunkPose& startConnector, LevelScene& scene) {
    ChunkPose connector = startConnector;
    for (const Chunk* chunk : _results->SelectedChunksSet) {
        PlacedChunk& placed = scene.Place(*chunk, EPlacedChunkRole::Main, connector);
        RotateSlowDownTraps(placed);
        SetWaterProperty(scene, placed);
        connector = placed.Pose.Attach(chunk->Connector);
    }
    // With no main chunks this is still startConnector, and the finish would attach directly to
    // the start.
    return connector;
}

void ChunksBuilder::BuildFinish(const ChunkPose& lastConnector, LevelScene& scene,
                                const FinishChunk*& selectedFinish) {
    selectedFinish = SelectFinishChunk();
    if (!selectedFinish) {
        throw Engine::Error(MissingFinishMessage);
    }
    PlacedChunk& placed = scene.Place(*selectedFinish, EPlacedChunkRole::Finish, lastConnector);
    SetWaterProperty(scene, placed);
}

const StartChunk* ChunksBuilder::SelectStartChunk() const {
    for (const auto& start : _generationConfig->StartChunks) {
        if (start && start->StartType == _levelConfig->StartType) {
            return start.get();
        }
    }
    return nullptr;
}

const FinishChunk* ChunksBuilder::SelectFinishChunk() const {
    for (const auto& finish : _generationConfig->FinishChunks) {
        if (!finish || finish->FinishType != _levelConfig->FinishType) {
            continue;
        }
        // A boss finish without a boss among its objects can never match.
        if (_levelConfig->FinishType == EFinishType::BossFight &&
            finish->BossType != std::optional(_levelConfig->BossType)) {
            continue;
        }
        // Library order decides between several matches. No draw is made, so choosing a finish
        // does not shift the random sequence.
        return finish.get();
    }
    return nullptr;
}

void ChunksBuilder::RotateSlowDownTraps(PlacedChunk& chunk) {
    const float degree = _levelConfig->TrapsRotationDegree;
    for (const ChunkTrap& trap : chunk.Source->SlowDownTraps) {
        // The tilt about the horizontal axes stays; the turn replaces the vertical angle.
        Engine::Vec3 rotation = trap.Rotation;
        // One draw per trap, even when the limit is 0, so the count of draws depends on the traps
        // and not on the angle. A limit of 30 gives a y between -30 and 30.
        rotation.y = _random->Range(-degree, degree);
        // The turn is stored on the placed chunk because the template is shared between
        // placements. A second call for the same chunk would append a second set.
        chunk.TrapRotations.push_back({trap.Id, rotation});
    }
}

void ChunksBuilder::SetWaterProperty(LevelScene& scene, const PlacedChunk& chunk) {
    for (const std::string& water : chunk.Source->WaterSurfaces) {
        // The placed chunk's Id tells equal surface names apart: Id "c2" with water "Pond"
        // registers "c2/Pond".
        scene.AddToWaterPropertySetter(chunk.Id + "/" + water);
    }
}

void ChunksBuilder::SetLevelTypeInSceneInstaller(LevelScene& scene) {
    scene.SetLevelType(_levelConfig->FinishType);
    if (_levelConfig->BonusLevel) {
        scene.MarkBonusLevel();
    }
}

} // namespace Game::Generation
