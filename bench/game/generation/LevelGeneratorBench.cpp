// Cost of generation runs: one 40-chunk level from a 60-chunk library (every step, the full
// mutation and repair passes), and a 1000-seed catalog of a shipped level.
#include "game/generation/ChunkLibrary.h"
#include "game/generation/LevelGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Game;
using namespace Game::Generation;

namespace {

// Makes a library in memory from index arithmetic alone, with no files and no random numbers, so
// each run generates from the same input.
GenerationConfig SixtyChunkLibrary() {
    const EChunkTag tags[] = {EChunkTag::Meat,  EChunkTag::Crystal, EChunkTag::Traps, EChunkTag::Enemy,
                              EChunkTag::Gates, EChunkTag::Saw,     EChunkTag::Hole,  EChunkTag::StoneWall};
    GenerationConfig config;
    for (int i = 0; i < 60; ++i) {
        auto chunk = std::make_shared<Chunk>();
        chunk->Name = "chunk" + std::to_string(i);
        chunk->TemplatePath = "chunks/" + chunk->Name + ".json";
        chunk->TotalDanger = (i * 7) % 6;
        chunk->TotalGoodness = (i * 5) % 5;
        // The first tag cycles with i and the second shifts by one every eight chunks, which
        // varies the pairs: chunk 0 has Meat and Enemy, chunk 8 has Meat and Gates. Once in each
        // group of eight the two coincide, as in chunk 3 with Enemy twice.
        chunk->Tags = {tags[i % 8], tags[(i / 8 + 3) % 8]};
        // The connector sits on the last path point, z = 30, so the path ends where the chunk
        // does.
        chunk->Connector.Position = {0.f, 0.f, 30.f};
        chunk->PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 15.f}, {0.f, 0.f, 30.f}};
        chunk->SlowDownTraps = {{"trap-1", {}}, {"trap-2", {}}};
        config.Chunks.push_back(chunk);
    }
    auto start = std::make_shared<StartChunk>();
    start->Connector.Position = {0.f, 0.f, 20.f};
    config.StartChunks.push_back(start);
    auto finish = std::make_shared<FinishChunk>();
    // Must match the finish type the level below asks for, since this is the library's one finish
    // chunk.
    finish->FinishType = EFinishType::Walls;
    config.FinishChunks.push_back(finish);
    return config;
}

// Times a single run with every placement rule filled in. The generator is built once before the
// loop, so its construction is left out of the figure, unlike in the catalog below.
void FullRun40From60(benchmark::State& state) {
    const GenerationConfig config = SixtyChunkLibrary();
    LevelGenConfig level;
    level.Length = 40;
    level.TotalDanger = 100;
    level.TotalGoodness = 80;
    level.FinishType = EFinishType::Walls;
    // The same eight tags the library hands out, so no chunk carries a tag the level leaves out.
    level.IncludedTags = {EChunkTag::Meat,  EChunkTag::Crystal, EChunkTag::Traps, EChunkTag::Enemy,
                          EChunkTag::Gates, EChunkTag::Saw,     EChunkTag::Hole,  EChunkTag::StoneWall};
    level.UniqueTagsCount = 8;
    level.DontStandTogether = {EChunkTag::Traps, EChunkTag::Enemy};
    level.DontStandTogetherValue = 2;
    level.DontStandInTheBeginning = {EChunkTag::Enemy, EChunkTag::Saw};
    level.DontStandInTheBeginningValue = 2;
    level.DontStandFirst = {EChunkTag::Hole};
    level.DontStandSecond = {EChunkTag::Saw};
    level.TrapsRotationDegree = 30.f;
    LevelGenerator generator(level, config);
    for (auto _ : state) {
        generator.GenerateNextSeed();
        benchmark::DoNotOptimize(generator.Scene().Chunks.data());
    }
}
BENCHMARK(FullRun40From60)->Unit(benchmark::kMicrosecond);

void Catalog1000Seeds(benchmark::State& state) {
    std::vector<std::string> errors;
    ChunkLibrary library(HATCHLING_DEFAULT_CONTENT_DIR);
    auto level = ChunkLibrary::LoadLevelGenConfig(
        std::string(HATCHLING_DEFAULT_CONTENT_DIR) + "/levelgen/level10.json", errors);
    if (!level) {
        state.SkipWithError("level10.json did not load");
        return;
    }
    // The level names the generation config it needs, so it has to be loaded first. Both loads
    // stay outside the timed loop.
    auto config = library.LoadGenerationConfig(level->Generation, errors);
    if (!config) {
        state.SkipWithError("the chunk library did not load");
        return;
    }
    for (auto _ : state) {
        for (int seed = 0; seed < 1000; ++seed) {
            // The seed is set before the generator is built from the level. Each iteration repeats
            // seeds 0 to 999, so iterations do equal work; one iteration is 1000 levels, so 50 ms
            // reported means 50 microseconds per level, construction included.
            level->Seed = seed;
            LevelGenerator generator(*level, *config);
            generator.Generate();
            benchmark::DoNotOptimize(generator.GeneratedDanger());
        }
    }
}
BENCHMARK(Catalog1000Seeds)->Unit(benchmark::kMillisecond);

} // namespace
