// Chunk templates as the generator sees them: the designer data on a template's root (danger,
// goodness, tags, connector, path) plus what the generator needs from the template's objects
// (slow-down traps to turn, water surfaces, the boss, objects for the preview).
#pragma once

#include "engine/core/Math.h"
#include "game/vocabulary/EBossType.h"
#include "game/vocabulary/GenerationKinds.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Generation {

// Where the next chunk attaches, in the chunk's own space. A chunk begins at its origin facing
// +z, so a straight piece of length L has its connector at (0, 0, L) with no rotation.
struct ChunkConnector {
    Engine::Vec3 Position{0.f};
    Engine::Vec3 Rotation{0.f}; // Euler degrees, applied z, x, then y

    template <class V> void Visit(V& v) {
        v("Position", Position);
        v("Rotation", Rotation);
    }
};

// Designer figures of one element inside a chunk; informative only, the chunk's totals rule.
struct ChunkElement {
    int Danger = 0;
    int Goodness = 0;

    template <class V> void Visit(V& v) {
        v("Danger", Danger, {.min = 0});
        v("Goodness", Goodness, {.min = 0});
    }
};

// A slow-down trap found in a chunk template; its id names it in the level's overrides.
struct ChunkTrap {
    std::string Id;
    Engine::Vec3 Rotation{0.f}; // as authored in the template, Euler degrees
};

// Any object of the template, flattened into chunk space, for the preview.
struct ChunkObject {
    std::string Name;
    std::string Kind; // Food, Crystal, Gate, Enemy, Trap, Wall, Bridge, Springboard, Boss, Water, Other
    Engine::Vec3 Position{0.f};
};

class Chunk {
public:
    Chunk() = default;
    Chunk(const Chunk&) = default;
    Chunk& operator=(const Chunk&) = default;
    virtual ~Chunk() = default;

    // Designer values of the template's root component.
    int TotalDanger = 0;
    int TotalGoodness = 0;
    std::vector<EChunkTag> Tags;
    ChunkConnector Connector;
    std::vector<Engine::Vec3> PathPoints; // chunk space, from entry to exit; the level path runs through them
    float Width = 10.f;                   // track width, for outlines in the preview

    template <class V> void Visit(V& v) {
        v("TotalDanger", TotalDanger, {.min = 0});
        v("TotalGoodness", TotalGoodness, {.min = 0});
        v("Tags", Tags);
        v("Connector", Connector, {.required = true});
        v("PathPoints", PathPoints);
        v("Width", Width, {.min = 0});
    }

    // Filled from the template file, not designer fields.
    std::string TemplatePath; // content path, e.g. "chunks/main/MeatRun.json"
    std::string Name;
    std::vector<ChunkTrap> SlowDownTraps;
    std::vector<std::string> WaterSurfaces; // ids of objects tagged "Water"
    std::vector<ChunkObject> Objects;
    std::optional<EBossType> BossType; // from a BossView among the objects
    std::vector<ChunkElement> Elements;

    // At least one tag of the list is among the chunk's tags.
    bool HasTagOf(const std::vector<EChunkTag>& list) const;
    // One and the same tag of the list is among the tags of both chunks.
    bool SharesTagOf(const Chunk& other, const std::vector<EChunkTag>& list) const;
};

class StartChunk : public Chunk {
public:
    EStartType StartType = EStartType::Simple;

    template <class V> void Visit(V& v) {
        Chunk::Visit(v);
        v("StartType", StartType, {.required = true});
    }
};

class FinishChunk : public Chunk {
public:
    EFinishType FinishType = EFinishType::Simple;

    template <class V> void Visit(V& v) {
        Chunk::Visit(v);
        v("FinishType", FinishType, {.required = true});
    }
};

} // namespace Game::Generation
