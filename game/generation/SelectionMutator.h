// One random exchange between the selection and the reserve, and its undo. The generator keeps
// or reverts each exchange depending on the deviation and tag variety it leads to.
#pragma once

#include "engine/core/Random.h"
#include "game/generation/GenerationResults.h"

namespace Game::Generation {

class SelectionMutator {
public:
    void Init(GenerationResults& results, Engine::Random& random);
    // Draws a selection position, then a reserve position, and exchanges the two chunks.
    // Both lists must be non-empty.
    void Mutate();
    // Exchanges the chunks of the last Mutate back.
    void Revert();
    void SwapChunks(int selectionIndex, int reserveIndex);

    int CachedSelectionIndex() const { return _cachedSelectionIndex; }
    int CachedReserveIndex() const { return _cachedReserveIndex; }

private:
    GenerationResults* _results = nullptr;
    Engine::Random* _random = nullptr;
    int _cachedSelectionIndex = 0;
    int _cachedReserveIndex = 0;
};

} // namespace Game::Generation
