// Layout: start and finish choice (with the boss match), placement along connectors, trap turns,
// water registration and the level type the scene stores.
#include "game/generation/ChunksBuilder.h"
#include "GenerationFixture.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GenerationFixture;
using Game::EBossType;

namespace {

// Lays out short levels with ChunksBuilder from hand-made chunks and checks the resulting scene.
// Rig holds all the inputs and outputs of one build: its constructor fills the selection and calls
// Init, a test then adjusts level or config, and Build writes the scene and the chosen start and
// finish. The builder has to see those later changes, so they must come before Build. Failed
// builds are read through BuildError, and the last test exercises LevelScene alone, without a
// builder.
struct Rig {
    // Keeps the chunks alive, since the selection in results holds only raw pointers to them.
    std::vector<std::shared_ptr<Chunk>> owned;
    GenerationConfig config;
    LevelGenConfig level = MakeLevel(3);
    GenerationResults results;
    Engine::Random random{3};
    ChunksBuilder builder;
    LevelScene scene;
    const StartChunk* start = nullptr;
    const FinishChunk* finish = nullptr;

    explicit Rig(std::vector<std::shared_ptr<Chunk>> chunks) : owned(std::move(chunks)) {
        config = MakeConfig(owned);
        for (auto& chunk : owned) {
            // The selection is filled directly, without a selector, so the argument order is the
            // order in which the chunks are placed.
            results.SelectedChunksSet.push_back(chunk.get());
        }
        builder.Init(level, config, results, random);
    }
    void Build() { builder.Build(scene, start, finish); }
};

// Turns a refused build into its message. An empty string means the build succeeded, so comparing
// with an expected message also fails when nothing was thrown. Exceptions of other types pass
// through and fail the test.
std::string BuildError(Rig& rig) {
    try {
        rig.Build();
    } catch (const Engine::Error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(ChunksBuilder, TakesTheFirstFinishOfTheType) {
    Rig rig({MakeChunk("a", 1, 1)});
    // The fixture's config already has a finish named FinishDevolution. The second one is appended
    // behind it, so the earlier entry has to win.
    rig.config.FinishChunks.push_back(MakeFinish("FinishDevolution2", EFinishType::Devolution));
    rig.level.FinishType = EFinishType::Devolution;
    rig.Build();
    EXPECT_EQ(rig.finish->Name, "FinishDevolution");
    EXPECT_EQ(rig.scene.Chunks.back().Source, rig.finish);
    EXPECT_EQ(rig.scene.LevelType(), Game::ELevelType::Devolution);
}

TEST(ChunksBuilder, BossFinishMatchesTheBossType) {
    Rig rig({MakeChunk("a", 1, 1)});
    rig.config.FinishChunks.push_back(MakeFinish("NoBoss", EFinishType::BossFight)); // no boss: never matches
    rig.config.FinishChunks.push_back(MakeFinish("Raptor", EFinishType::BossFight, EBossType::Raptormon));
    rig.config.FinishChunks.push_back(MakeFinish("Stego", EFinishType::BossFight, EBossType::Stegomon));
    rig.level.FinishType = EFinishType::BossFight;
    // All three added finishes have the type BossFight, so the type alone would stop at NoBoss.
    // Only the boss comparison leads to Stego.
    rig.level.BossType = EBossType::Stegomon;
    rig.Build();
    EXPECT_EQ(rig.finish->Name, "Stego");
    EXPECT_EQ(rig.scene.LevelType(), Game::ELevelType::Boss);

    Rig missing({MakeChunk("a", 1, 1)});
    missing.config.FinishChunks.push_back(MakeFinish("NoBoss", EFinishType::BossFight));
    missing.level.FinishType = EFinishType::BossFight;
    // None is a value, while NoBoss has no boss set at all. The two must not count as equal, or
    // this level would get a finish without a boss.
    missing.level.BossType = EBossType::None;
    EXPECT_EQ(BuildError(missing), ChunksBuilder::MissingFinishMessage);
    EXPECT_FALSE(missing.scene.LevelType().has_value()); // left without a level type
    missing.level.BossType = EBossType::Tyranomon;
    EXPECT_EQ(BuildError(missing), ChunksBuilder::MissingFinishMessage);
}

// A bonus level ends at the simple finish but is stored as a bonus level, so the game runs its
// rules; the same parameters without the flag give an ordinary level.
TEST(ChunksBuilder, BonusLevelIsStoredAsBonus) {
    for (const bool bonus : {true, false}) {
        Rig rig({MakeChunk("a", 0, 3)});
        rig.level.BonusLevel = bonus;
        rig.Build();
        EXPECT_EQ(rig.finish->FinishType, EFinishType::Simple);
        EXPECT_EQ(rig.scene.LevelType(), bonus ? Game::ELevelType::Bonus : Game::ELevelType::Default);
    }
}

TEST(ChunksBuilder, RefusesAMissingStartChunk) {
    Rig rig({MakeChunk("a", 1, 1)});
    // Both entries have to be passed over: the null one without being dereferenced, the other
    // because its type is None while the level asks for Simple.
    rig.config.StartChunks = {nullptr, MakeStart(EStartType::None)};
    EXPECT_EQ(BuildError(rig), "level.json: /StartType: no start chunk of type Simple in the chunk library's "
                               "StartChunks (levelgen/generation.json)");
}

TEST(ChunksBuilder, PlacesEachChunkAtThePreviousConnector) {
    auto straight = MakeChunk("straight", 0, 0, {EChunkTag::Meat}, 10.f);
    auto turn = MakeChunk("turn", 0, 0, {EChunkTag::Meat}, 6.f);
    turn->Connector.Position = {2.f, 0.f, 6.f};
    turn->Connector.Rotation = {0.f, 90.f, 0.f};
    // The last point equals the connector's position, the same rule that chunk templates must meet
    // when they are loaded.
    turn->PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, {2.f, 0.f, 6.f}};
    Rig rig({turn, straight});
    rig.Build();
    ASSERT_EQ(rig.scene.Chunks.size(), 4u);
    const auto& placed = rig.scene.Chunks;
    EXPECT_EQ(placed[0].Role, EPlacedChunkRole::Start);
    EXPECT_EQ(placed[3].Role, EPlacedChunkRole::Finish);
    // Compares with a tolerance because a quarter turn in float leaves tiny remainders where exact
    // zeros are expected.
    auto near = [](const Engine::Vec3& a, const Engine::Vec3& b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(placed[1].Pose.Position, {0.f, 0.f, 5.f}));
    // The turn starts at (0, 0, 5) and its connector adds (2, 0, 6). Its 90 degrees apply only
    // from the next chunk on.
    EXPECT_TRUE(near(placed[2].Pose.Position, {2.f, 0.f, 11.f}));
    // After a quarter turn about y, the straight chunk runs along +x.
    EXPECT_TRUE(near(placed[3].Pose.Position, {12.f, 0.f, 11.f}));
    EXPECT_TRUE(near(placed[3].Pose.Rotation * Engine::Vec3(0.f, 0.f, 1.f), {1.f, 0.f, 0.f}));
    // The level path runs through every chunk's points from start to finish, joints kept once.
    ASSERT_FALSE(rig.scene.PathPoints.empty());
    EXPECT_TRUE(near(rig.scene.PathPoints.front(), {0.f, 0.f, 0.f}));
    // The finish begins at x = 12 and its path runs 8 further along +x.
    EXPECT_TRUE(near(rig.scene.PathPoints.back(), {20.f, 0.f, 11.f}));
    // Start gives 2 points, the turn adds 2, and the straight chunk and the finish add 1 each,
    // because a chunk's first point coincides with the previous chunk's last.
    EXPECT_EQ(rig.scene.PathPoints.size(), 6u);
}

TEST(ChunksBuilder, TurnsMainChunkTrapsWithinTheLimitAndKeepsTilt) {
    auto traps = MakeChunk("traps", 2, 0);
    traps->SlowDownTraps = {{"trap-1", {10.f, 33.f, 0.f}}, {"trap-2", {0.f, -12.f, 5.f}}};
    // Zero degrees shows replacement most clearly: trap-1 was authored at 33 about y and must end
    // at 0, not stay at 33.
    for (const float degree : {0.f, 30.f}) {
        // The same chunk is placed twice, and each placement gets its own overrides and its own
        // draws, four in all.
        Rig rig({traps, traps});
        rig.level.TrapsRotationDegree = degree;
        // The copy is taken before Build and advances separately. Its first value matches trap-1
        // of the first chunk only if Build draws nothing earlier.
        Engine::Random replay = rig.random;
        rig.Build();
        for (size_t i = 1; i <= 2; ++i) {
            const auto& overrides = rig.scene.Chunks[i].TrapRotations;
            ASSERT_EQ(overrides.size(), 2u);
            EXPECT_EQ(overrides[0].Id, "trap-1");
            EXPECT_FLOAT_EQ(overrides[0].Rotation.x, 10.f);
            EXPECT_FLOAT_EQ(overrides[1].Rotation.z, 5.f);
            for (const auto& trap : overrides) {
                // The turn replaces the authored angle: one draw per trap in chunk order.
                EXPECT_FLOAT_EQ(trap.Rotation.y, replay.Range(-degree, degree));
                EXPECT_LE(std::fabs(trap.Rotation.y), degree);
            }
        }
        EXPECT_TRUE(rig.scene.Chunks[0].TrapRotations.empty());
    }
}

TEST(ChunksBuilder, RegistersWaterSurfacesOfEveryPlacedChunk) {
    auto pond = MakeChunk("pond", 1, 1);
    pond->WaterSurfaces = {"water"};
    Rig rig({pond, MakeChunk("dry", 0, 0), pond});
    rig.Build();
    // The number is the index among the placed chunks, with the start at 0. The pond at 1 and 3 is
    // registered once per placement, and the dry chunk at 2 adds nothing.
    EXPECT_EQ(rig.scene.WaterRenderers, (std::vector<std::string>{"chunk-01/water", "chunk-03/water"}));
}

TEST(LevelScene, LevelTypeFollowsTheFinish) {
    const std::pair<EFinishType, Game::ELevelType> cases[] = {
        {EFinishType::None, Game::ELevelType::Default},
        {EFinishType::Simple, Game::ELevelType::Default},
        {EFinishType::BossFight, Game::ELevelType::Boss},
        {EFinishType::Devolution, Game::ELevelType::Devolution},
        {EFinishType::Walls, Game::ELevelType::Walls},
    };
    for (const auto& [finish, expected] : cases) {
        LevelScene scene;
        scene.SetLevelType(finish);
        EXPECT_EQ(scene.LevelType(), expected) << Engine::ToString(finish);
    }
    LevelScene scene;
    try {
        // A value outside the enum has to be refused instead of falling back to Default.
        scene.SetLevelType(static_cast<EFinishType>(99));
        ADD_FAILURE() << "accepted an unknown finish type";
    } catch (const Engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Parameter(), "levelType");
    }
    // The refusal must come before anything is stored, so the scene still has no level type.
    EXPECT_FALSE(scene.LevelType().has_value());
}
