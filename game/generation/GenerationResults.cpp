// Sums and distinct tags of the selected chunks.
#include "game/generation/GenerationResults.h"

#include <algorithm>

namespace Game::Generation {

// Totals the selected chunks' danger and goodness, collects their distinct tags and empties the
// results between runs. The sums are computed afresh on each call, while UniqueTags is stored and
// goes stale when the selection changes.
int GenerationResults::SelectedDanger() const {
    int sum = 0;
    for (const Chunk* chunk : SelectedChunksSet) {
        sum += chunk->TotalDanger;
    }
    return sum;
}

int GenerationResults::SelectedGoodness() const {
    int sum = 0;
    for (const Chunk* chunk : SelectedChunksSet) {
        sum += chunk->TotalGoodness;
    }
    return sum;
}

int GenerationResults::CalculateUniqueTags() {
    UniqueTags.clear();
    for (const Chunk* chunk : SelectedChunksSet) {
        for (EChunkTag tag : chunk->Tags) {
            // Tags {A, B} and {B, C} give A, B, C and a count of 3.
            if (std::find(UniqueTags.begin(), UniqueTags.end(), tag) == UniqueTags.end()) {
                UniqueTags.push_back(tag);
            }
        }
    }
    return int(UniqueTags.size());
}

void GenerationResults::Clear() {
    SelectedChunksSet.clear();
    ReservedChunksSet.clear();
    UniqueTags.clear();
}

} // namespace Game::Generation
