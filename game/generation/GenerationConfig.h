// The chunk library of level generation: main, start and finish chunk templates and the pass
// counts of mutation and order repair. GenerationConfigFile is its file form (content paths).
#pragma once

#include "game/generation/Chunk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Generation {

struct GenerationConfig {
    std::vector<std::shared_ptr<const Chunk>> Chunks; // null entries are unset and skipped
    std::vector<std::shared_ptr<const StartChunk>> StartChunks;
    std::vector<std::shared_ptr<const FinishChunk>> FinishChunks;
    int SelectionMutatorPassCount = 100;
    int FixOrderPassCount = 10;
};

struct GenerationConfigFile {
    // null or "" marks an unset entry, which is skipped like an empty slot in an editor list.
    std::vector<std::optional<std::string>> Chunks;
    std::vector<std::optional<std::string>> StartChunks;
    std::vector<std::optional<std::string>> FinishChunks;
    int SelectionMutatorPassCount = 100;
    int FixOrderPassCount = 10;

    template <class V> void Visit(V& v) {
        v("Chunks", Chunks);
        v("StartChunks", StartChunks);
        v("FinishChunks", FinishChunks);
        v("SelectionMutatorPassCount", SelectionMutatorPassCount, {.min = 0, .max = 100000});
        v("FixOrderPassCount", FixOrderPassCount, {.min = 0, .max = 10000});
    }
};

} // namespace Game::Generation
