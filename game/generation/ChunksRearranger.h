// Puts the selected chunks into level order: a greedy pass that follows the danger and
// goodness curves, then three repairs for the neighbour rules. All draws come from the run's
// generator, so the order is reproducible for a seed.
#pragma once

#include "engine/core/Random.h"
#include "game/generation/GenerationConfig.h"
#include "game/generation/GenerationResults.h"
#include "game/generation/LevelGenConfig.h"

namespace Game::Generation {

class ChunksRearranger {
public:
    void Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
              GenerationResults& results, Engine::Random& random);

    // The ordering of every generation run: FirstRearrange, FixFirstChunks,
    // FixChunkOrderConsiderValue, FixStandNextChunks.
    void RearrangeAccumulated();

    // Greedy order by running (cumulative) shares of danger and goodness against the curves.
    void FirstRearrange();
    // Chunks barred from the start are swapped with a random later position.
    void FixFirstChunks();
    // Chunks sharing a DontStandTogether tag within DontStandTogetherValue positions are split.
    void FixChunkOrderConsiderValue();
    // A DontStandSecond chunk right after a DontStandFirst chunk is pushed further back.
    void FixStandNextChunks();

    // Authoring orderings outside a run: each chunk compared on its own share of the largest
    // danger and goodness; and three passes that split direct DontStandTogether neighbours.
    void Rearrange();
    void FixChunksOrder();

    // E(p): both curves, or the goodness curve alone on a bonus level.
    float GetNeededEvaluate(float p) const;

private:
    void FixSideOrder(int s, int j);
    void Swap(int i, int j);
    [[noreturn]] void Refuse(const char* field, const std::string& message) const;

    const LevelGenConfig* _levelConfig = nullptr;
    const GenerationConfig* _generationConfig = nullptr;
    GenerationResults* _results = nullptr;
    Engine::Random* _random = nullptr;
};

} // namespace Game::Generation
