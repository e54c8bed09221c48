// The outcome of selection and rearrangement: the level's main chunks in level order, the
// reserve used by mutation, and the distinct tags of the selection.
#pragma once

#include "game/generation/Chunk.h"

#include <vector>

namespace Game::Generation {

// The chunks point into the GenerationConfig of the run, which outlives the results.
struct GenerationResults {
    std::vector<const Chunk*> SelectedChunksSet;
    std::vector<const Chunk*> ReservedChunksSet;
    std::vector<EChunkTag> UniqueTags;

    int SelectedDanger() const;
    int SelectedGoodness() const;
    // Rebuilds UniqueTags in order of first appearance and returns their count.
    int CalculateUniqueTags();
    void Clear();
};

} // namespace Game::Generation
