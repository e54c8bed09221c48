// Exchange of a selected chunk with a reserve chunk, position for position.
#include "game/generation/SelectionMutator.h"

#include "engine/core/Error.h"

#include <utility>

namespace Game::Generation {

void SelectionMutator::Init(GenerationResults& results, Engine::Random& random) {
    _results = &results;
    _random = &random;
}

void SelectionMutator::Mutate() {
    HATCHLING_ASSERT(_results && !_results->SelectedChunksSet.empty() && !_results->ReservedChunksSet.empty(),
                     "Mutate needs a selection and a reserve");
    // Order of the draws matters for reproducing a seed: selection first, then reserve.
    _cachedSelectionIndex = _random->Range(0, int(_results->SelectedChunksSet.size()));
    _cachedReserveIndex = _random->Range(0, int(_results->ReservedChunksSet.size()));
    SwapChunks(_cachedSelectionIndex, _cachedReserveIndex);
}

void SelectionMutator::Revert() {
    SwapChunks(_cachedSelectionIndex, _cachedReserveIndex);
}

void SelectionMutator::SwapChunks(int selectionIndex, int reserveIndex) {
    HATCHLING_ASSERT(selectionIndex >= 0 && size_t(selectionIndex) < _results->SelectedChunksSet.size());
    HATCHLING_ASSERT(reserveIndex >= 0 && size_t(reserveIndex) < _results->ReservedChunksSet.size());
    std::swap(_results->SelectedChunksSet[size_t(selectionIndex)],
              _results->ReservedChunksSet[size_t(reserveIndex)]);
}

} // namespace Game::Generation
