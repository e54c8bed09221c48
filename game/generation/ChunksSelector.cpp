// Candidate filtering and the random trim to length.
#include "game/generation/ChunksSelector.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Game::Generation {

// Filters the library by tags and danger, then removes random candidates until the level's length
// is met. Init must run before Select, and the chosen pointers stay owned by the config.
void ChunksSelector::Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
                          GenerationResults& results, Engine::Random& random) {
    _levelConfig = &levelConfig;
    _generationConfig = &generationConfig;
    _results = &results;
    _random = &random;
}

void ChunksSelector::Select() {
    HATCHLING_ASSERT(_results != nullptr, "ChunksSelector used before Init");
    std::vector<const Chunk*> candidates;
    for (const auto& chunk : _generationConfig->Chunks) {
        if (chunk && chunk->HasTagOf(_levelConfig->IncludedTags)) {
            candidates.push_back(chunk.get());
        }
    }
    std::erase_if(candidates, [&](const Chunk* c) { return c->HasTagOf(_levelConfig->ExcludedTags); });
    if (_levelConfig->BonusLevel) {
        std::erase_if(candidates, [](const Chunk* c) { return c->TotalDanger > 0; });
    }
    // Clamped before the cast, since a negative int would become a huge size_t and stop the
    // trimming.
    const size_t length = size_t(std::max(0, _levelConfig->Length));
    while (candidates.size() > length) {
        // With 7 candidates and length 5 the draws cover 0 to 6, then 0 to 5. Survivors keep their
        // library order.
        const int r = _random->Range(0, int(candidates.size()));
        _results->ReservedChunksSet.push_back(candidates[size_t(r)]);
        candidates.erase(candidates.begin() + r);
    }
    _results->SelectedChunksSet = std::move(candidates);
}

} // namespace Game::Generation
