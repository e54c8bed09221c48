// Tag tests shared by selection and rearrangement.
#include "game/generation/Chunk.h"

#include <algorithm>

namespace Game::Generation {

// Answers tag questions about chunks by linear search, which leaves the order of the tags and
// repeated tags without effect.
static bool Contains(const std::vector<EChunkTag>& list, EChunkTag tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

bool Chunk::HasTagOf(const std::vector<EChunkTag>& list) const {
    return std::any_of(Tags.begin(), Tags.end(), [&](EChunkTag tag) { return Contains(list, tag); });
}

// Tags {A, B} and {B, C} with the list {A, C} give false.
bool Chunk::SharesTagOf(const Chunk& other, const std::vector<EChunkTag>& list) const {
    return std::any_of(list.begin(), list.end(),
                       [&](EChunkTag tag) { return Contains(Tags, tag) && Contains(other.Tags, tag); });
}

} // namespace Game::Generation
