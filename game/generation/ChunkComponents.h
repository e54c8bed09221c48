// The designer data of chunk templates as scene components, so a level built from chunks
// loads with them: the chunk's root record and the per-element figures.
#pragma once

#include "engine/scene/Component.h"
#include "game/generation/Chunk.h"

namespace Game::Generation {

// Holds one chunk record on the chunk's root object.
template <class Data> class ChunkDataComponent : public Engine::Component {
public:
    Data& Get() { return _data; }
    const Data& Get() const { return _data; }
    template <class V> void Visit(V& v) { _data.Visit(v); }

private:
    Data _data;
};

using ChunkComponent = ChunkDataComponent<Chunk>;
using StartChunkComponent = ChunkDataComponent<StartChunk>;
using FinishChunkComponent = ChunkDataComponent<FinishChunk>;
using ChunkElementComponent = ChunkDataComponent<ChunkElement>;

} // namespace Game::Generation
