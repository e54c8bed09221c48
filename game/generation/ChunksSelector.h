// Chooses a level's main chunks: library chunks passing the tag rules (and the bonus rule),
// trimmed to the level's length by random removals into the reserve.
#pragma once

#include "engine/core/Random.h"
#include "game/generation/GenerationConfig.h"
#include "game/generation/GenerationResults.h"
#include "game/generation/LevelGenConfig.h"

namespace Game::Generation {

class ChunksSelector {
public:
    void Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
              GenerationResults& results, Engine::Random& random);
    // Replaces SelectedChunksSet; removed candidates are appended to ReservedChunksSet in the
    // order they were drawn.
    void Select();

private:
    const LevelGenConfig* _levelConfig = nullptr;
    const GenerationConfig* _generationConfig = nullptr;
    GenerationResults* _results = nullptr;
    Engine::Random* _random = nullptr;
};

} // namespace Game::Generation
