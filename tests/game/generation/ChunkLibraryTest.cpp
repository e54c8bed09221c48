// Reading chunk templates as data: the designer component, traps, water, the boss, unset
// library slots, and content paths that would leave the content folder.
#include "game/generation/ChunkLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Game;
using namespace Game::Generation;
namespace fs = std::filesystem;

// Loads chunk templates through ChunkLibrary, first from the shared test content folder and then
// from a temporary folder that the second test fills itself. Problems come back as text appended
// to a vector the caller owns, not as exceptions. A refused chunk gives a null result together
// with at least one message, and that message starts with the path as it was asked for.
TEST(ChunkLibrary, ReadsTemplatesOfTheLibrary) {
    ChunkLibrary library(fs::path(HATCHLING_TEST_DATA_DIR) / "content");
    std::vector<std::string> errors;
    const auto config = library.LoadGenerationConfig("levelgen/generation.json", errors);
    ASSERT_TRUE(config) << (errors.empty() ? "" : errors[0]);
    // An ASSERT, because the checks below index slots 1 and 7, which must not run on a shorter
    // list.
    ASSERT_EQ(config->Chunks.size(), 9u);
    EXPECT_EQ(config->Chunks.back(), nullptr); // the unset slot stays a slot

    const Chunk& traps = *config->Chunks[1];
    EXPECT_EQ(traps.TemplatePath, "chunks/Traps.json");
    EXPECT_EQ(traps.TotalDanger, 3);
    EXPECT_EQ(traps.Tags, (std::vector<EChunkTag>{EChunkTag::Traps}));
    EXPECT_EQ(traps.Connector.Position, Engine::Vec3(0.f, 0.f, 20.f));
    ASSERT_EQ(traps.SlowDownTraps.size(), 2u);
    EXPECT_EQ(traps.SlowDownTraps[1].Id, "trap-2");
    EXPECT_EQ(config->Chunks[7]->WaterSurfaces, (std::vector<std::string>{"water"}));

    ASSERT_EQ(config->FinishChunks.size(), 2u);
    EXPECT_FALSE(config->FinishChunks[0]->BossType.has_value());
    EXPECT_EQ(config->FinishChunks[1]->FinishType, EFinishType::BossFight);
    EXPECT_EQ(config->FinishChunks[1]->BossType, Game::EBossType::Raptormon);
    EXPECT_EQ(config->StartChunks[0]->StartType, EStartType::Simple);

    // Listed twice, loaded once.
    EXPECT_EQ(library.LoadChunk("chunks/Traps.json", errors).get(), config->Chunks[1].get());
}

TEST(ChunkLibrary, RefusesUnsafeAndBrokenTemplates) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("chunklib-" + std::to_string(::getpid()));
    fs::create_directories(dir / "chunks");
    // The path starts correctly but ends at z = 8 while the connector sits at z = 10. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(dir / "chunks/Gap.json") << R"({"name": "Gap", "components": [{"$type": "Chunk",
        "Connector": {"Position": [0, 0, 10]}, "PathPoints": [[0, 0, 0], [0, 0, 8]]}]})";
    std::ofstream(dir / "chunks/Broken.json") << R"({"name": "Broken", )";
    ChunkLibrary library(dir);
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"chunks/Gap.json",
         "chunks/Gap.json: /components/0/PathPoints: the path must start at [0, 0, 0] and end at "
         "the connector's position"},
        {"chunks/Broken.json", "chunks/Broken.json: /: invalid JSON"},
        {"chunks/Missing.json", "chunks/Missing.json: cannot open file"},
        {"../secrets.json", "../secrets.json: not a content path"},
        {"/etc/passwd", "/etc/passwd: not a content path"},
        {"chunks/../../x.json", "chunks/../../x.json: not a content path"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(library.LoadChunk(c.path, errors), nullptr) << c.path;
        ASSERT_FALSE(errors.empty()) << c.path;
        // rfind with position 0 matches only at the start, so the message may go on with further
        // detail.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
    fs::remove_all(dir);
}
