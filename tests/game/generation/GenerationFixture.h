// Small chunk libraries built in code for the generator tests.
#pragma once

#include "game/generation/GenerationConfig.h"
#include "game/generation/LevelGenConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace GenerationFixture {

using namespace Game;
using namespace Game::Generation;

// Builds a straight chunk along z. The connector sits at the same point as the last path point, so
// a chunk attached there continues the path without a gap. The default tag Meat is one that
// MakeLevel includes, so a chunk made with defaults can be selected.
inline std::shared_ptr<Chunk> MakeChunk(const std::string& name, int danger, int goodness,
                                        std::vector<EChunkTag> tags = {EChunkTag::Meat},
                                        float length = 10.f) {
    auto chunk = std::make_shared<Chunk>();
    chunk->Name = name;
    chunk->TemplatePath = "chunks/" + name + ".json";
    chunk->TotalDanger = danger;
    chunk->TotalGoodness = goodness;
    chunk->Tags = std::move(tags);
    chunk->Connector.Position = {0.f, 0.f, length};
    chunk->PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, length}};
    return chunk;
}

// Sets no danger or goodness, so the level totals in the tests come from the main chunks.
inline std::shared_ptr<StartChunk> MakeStart(EStartType type = EStartType::Simple) {
    auto start = std::make_shared<StartChunk>();
    start->Name = "Start";
    start->TemplatePath = "chunks/Start.json";
    start->StartType = type;
    start->Connector.Position = {0.f, 0.f, 5.f};
    start->PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}};
    return start;
}

// The boss stays empty unless a caller passes one, as the plain finishes in MakeConfig do.
inline std::shared_ptr<FinishChunk> MakeFinish(const std::string& name, EFinishType type,
                                               std::optional<Game::EBossType> boss = std::nullopt) {
    auto finish = std::make_shared<FinishChunk>();
    finish->Name = name;
    finish->TemplatePath = "chunks/" + name + ".json";
    finish->FinishType = type;
    finish->BossType = boss;
    finish->Connector.Position = {0.f, 0.f, 8.f};
    finish->PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 8.f}};
    return finish;
}

// A library with one start and a finish of every plain kind.
inline GenerationConfig MakeConfig(std::vector<std::shared_ptr<Chunk>> chunks) {
    // The config shares ownership of the chunks with the caller. It holds no BossFight finish, and
    // the "no finish" case of RefusedRuns depends on that.
    GenerationConfig config;
    for (auto& chunk : chunks) {
        config.Chunks.push_back(chunk);
    }
    config.StartChunks.push_back(MakeStart());
    config.FinishChunks.push_back(MakeFinish("FinishSimple", EFinishType::Simple));
    config.FinishChunks.push_back(MakeFinish("FinishWalls", EFinishType::Walls));
    config.FinishChunks.push_back(MakeFinish("FinishDevolution", EFinishType::Devolution));
    return config;
}

inline LevelGenConfig MakeLevel(int length) {
    LevelGenConfig level;
    // Error messages begin with this name and quote the library path below, so the texts expected
    // in RefusedRuns change with both.
    level.SourceFile = "level.json";
    level.Generation = "levelgen/generation.json";
    level.Length = length;
    // Hole is left out, and RefusedRuns uses it as a tag that matches no chunk.
    level.IncludedTags = {EChunkTag::Meat, EChunkTag::Traps, EChunkTag::Enemy, EChunkTag::Crystal,
                          EChunkTag::Saw};
    level.DontStandTogetherValue = 1;
    level.DontStandInTheBeginningValue = 1;
    return level;
}

// Keeps order and duplicates, so comparing two results also compares the sequence; callers that
// want only the selection sort them first.
inline std::vector<std::string> Names(const std::vector<const Chunk*>& chunks) {
    std::vector<std::string> names;
    for (const Chunk* chunk : chunks) {
        names.push_back(chunk->Name);
    }
    return names;
}

} // namespace GenerationFixture
