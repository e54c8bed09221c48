// Drives a generation run: seeds the one random generator of the run, selects, mutates,
// rearranges and builds, and keeps the figures the designer reads afterwards.
#pragma once

#include "engine/core/Random.h"
#include "game/generation/ChunksBuilder.h"
#include "game/generation/ChunksRearranger.h"
#include "game/generation/ChunksSelector.h"
#include "game/generation/GenerationConfig.h"
#include "game/generation/GenerationResults.h"
#include "game/generation/LevelGenConfig.h"
#include "game/generation/LevelScene.h"
#include "game/generation/SelectionMutator.h"

namespace Game::Generation {

class LevelGenerator {
public:
    // Both configs must outlive the generator; the level config's Seed is changed by the
    // next and previous actions.
    LevelGenerator(LevelGenConfig& levelConfig, const GenerationConfig& generationConfig);

    // A full run with the current seed; throws Engine::Error naming the file and field when the
    // parameters cannot give a level. After a failure the previous level is gone (as in the
    // editor) but nothing was written anywhere.
    void Generate();
    void GenerateNextSeed();
    void GeneratePrevSeed();
    // The rearrangement again on the current selection, continuing the run's random sequence,
    // then the layout again so the scene follows the new order.
    void RearrangeChunks();
    void CalculateParams();
    void CleanupDangerAndGoodness();

    int GeneratedDanger() const { return _generatedDanger; }
    int GeneratedGoodness() const { return _generatedGoodness; }
    float DeviationDangerPercent() const { return _deviationDangerPercent; }
    float DeviationGoodnessPercent() const { return _deviationGoodnessPercent; }
    float AbsoluteDeviation() const;
    const StartChunk* SelectedStart() const { return _selectedStart; }
    const FinishChunk* SelectedFinish() const { return _selectedFinish; }

    GenerationResults& Results() { return _results; }
    const GenerationResults& Results() const { return _results; }
    const LevelScene& Scene() const { return _scene; }
    const LevelGenConfig& LevelConfig() const { return _levelConfig; }
    Engine::Random& RandomGenerator() { return _random; }
    const Engine::Random& RandomGenerator() const { return _random; }

private:
    void Run(int seedChange);
    void MutateSelection();
    void Build();

    LevelGenConfig& _levelConfig;
    const GenerationConfig& _generationConfig;
    Engine::Random _random;
    ChunksSelector _chunksSelector;
    SelectionMutator _selectionMutator;
    ChunksRearranger _chunksRearranger;
    ChunksBuilder _chunksBuilder;
    GenerationResults _results;
    LevelScene _scene;
    const StartChunk* _selectedStart = nullptr;
    const FinishChunk* _selectedFinish = nullptr;
    int _generatedDanger = 0;
    int _generatedGoodness = 0;
    float _deviationDangerPercent = 0.f;
    float _deviationGoodnessPercent = 0.f;
};

} // namespace Game::Generation
