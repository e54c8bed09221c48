// Lays a level out: the start chunk, the main chunks in level order and the finish chunk, each
// attached at the previous one's connector; turns slow-down traps at random, registers water
// surfaces and stores the level type that follows from the finish.
#pragma once

#include "engine/core/Random.h"
#include "game/generation/GenerationConfig.h"
#include "game/generation/GenerationResults.h"
#include "game/generation/LevelGenConfig.h"
#include "game/generation/LevelScene.h"

namespace Game::Generation {

class ChunksBuilder {
public:
    // "The required finish chunk was not found, or such a boss type is missing." Kept in the
    // designers' original wording, which the team searches for.
    static constexpr const char* MissingFinishMessage =
        "Не удалось найти нужный финальный чанк или такой тип босса отсутствует.";

    void Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
              GenerationResults& results, Engine::Random& random);

    void Build(LevelScene& scene, const StartChunk*& selectedStart, const FinishChunk*& selectedFinish);
    ChunkPose BuildStart(EStartType startType, LevelScene& scene, const StartChunk*& selectedStart);
    ChunkPose BuildMain(const ChunkPose& startConnector, LevelScene& scene);
    void BuildFinish(const ChunkPose& lastConnector, LevelScene& scene, const FinishChunk*& selectedFinish);

    // First start chunk of the wanted type, or null.
    const StartChunk* SelectStartChunk() const;
    // First finish chunk of the wanted type (for a boss fight: of the wanted boss), or null.
    const FinishChunk* SelectFinishChunk() const;

    void RotateSlowDownTraps(PlacedChunk& chunk);
    void SetWaterProperty(LevelScene& scene, const PlacedChunk& chunk);
    void SetLevelTypeInSceneInstaller(LevelScene& scene);

private:
    const LevelGenConfig* _levelConfig = nullptr;
    const GenerationConfig* _generationConfig = nullptr;
    GenerationResults* _results = nullptr;
    Engine::Random* _random = nullptr;
};

} // namespace Game::Generation
