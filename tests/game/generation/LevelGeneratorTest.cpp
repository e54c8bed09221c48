// Whole runs: reproducible for a seed, next then previous restores the level, the deviation
// figures, and the runs that are refused.
#include "game/generation/LevelGenerator.h"
#include "GenerationFixture.h"
#include "engine/core/Error.h"
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace GenerationFixture;

namespace {

// Makes 20 chunks whose values follow from the index: danger cycles through 0 to 4, goodness
// through 0 to 3, and the two tags lie two places apart in the list, so they always differ. Chunk
// 7 has danger 2, goodness 1 and the tags Enemy and Saw. Saw occurs only with danger 2 or 4, and
// the bonus case of RefusedRuns relies on that.
std::vector<std::shared_ptr<Chunk>> Library() {
    std::vector<std::shared_ptr<Chunk>> chunks;
    const EChunkTag tags[] = {EChunkTag::Meat, EChunkTag::Traps, EChunkTag::Enemy, EChunkTag::Crystal,
                              EChunkTag::Saw};
    for (int i = 0; i < 20; ++i) {
        auto chunk = MakeChunk("c" + std::to_string(i), i % 5, (i * 3) % 4, {tags[i % 5], tags[(i + 2) % 5]});
        chunk->SlowDownTraps = {{"trap", {0.f, 0.f, 0.f}}};
        chunks.push_back(chunk);
    }
    return chunks;
}

// A level that uses all the placement rules and still generates with Library(). RefusedRuns breaks
// one condition of it at a time, so it has to stay valid by itself.
LevelGenConfig Level() {
    LevelGenConfig level = MakeLevel(8);
    level.Seed = 11;
    level.TotalDanger = 15;
    level.TotalGoodness = 10;
    level.UniqueTagsCount = 4;
    level.DontStandTogether = {EChunkTag::Traps};
    level.DontStandInTheBeginning = {EChunkTag::Enemy};
    level.DontStandFirst = {EChunkTag::Saw};
    level.DontStandSecond = {EChunkTag::Meat};
    level.TrapsRotationDegree = 45.f;
    return level;
}

// Turns the whole scene into text, so comparing two snapshots covers positions and settings as
// well as the chunk names.
std::string Snapshot(const LevelGenerator& generator) {
    return generator.Scene().ToJson(Engine::Json::object()).dump();
}

} // namespace

TEST(LevelGenerator, SameSeedGivesTheSameLevel) {
    const GenerationConfig config = MakeConfig(Library());
    // Each generator needs its own level config, because stepping the seed writes to the config it
    // was given. With a shared one, the second generator would change the first one's seed too.
    LevelGenConfig level1 = Level();
    LevelGenConfig level2 = Level();
    LevelGenerator first(level1, config);
    LevelGenerator second(level2, config);
    first.Generate();
    second.Generate();
    EXPECT_EQ(Names(first.Results().SelectedChunksSet), Names(second.Results().SelectedChunksSet));
    EXPECT_EQ(Snapshot(first), Snapshot(second));
    // Shows that the snapshots can differ at all; without this the equality above could hold for a
    // generator that ignores its seed.
    second.GenerateNextSeed();
    EXPECT_NE(Snapshot(first), Snapshot(second)) << "another seed should give another level";
}

// The generator works on the caller's config, so the new seed is visible in level after each step:
// 11, then 12, then 11 again. The final snapshot must match in full, which means a run may not
// carry anything over from the one before.
TEST(LevelGenerator, NextThenPreviousRestoresSeedAndLevel) {
    const GenerationConfig config = MakeConfig(Library());
    LevelGenConfig level = Level();
    LevelGenerator generator(level, config);
    generator.Generate();
    const std::string before = Snapshot(generator);
    generator.GenerateNextSeed();
    EXPECT_EQ(level.Seed, 12);
    generator.GeneratePrevSeed();
    EXPECT_EQ(level.Seed, 11);
    EXPECT_EQ(Snapshot(generator), before);
}

// The figures fit 100 * (danger / (target + 1) - 1). With danger 22 and target 10 this is 22 / 11
// - 1, so 100; with 10 and 10 it is 10 / 11 - 1, so about -9.0909. The added 1 keeps a target of 0
// from dividing by zero and gives -100 there.
TEST(LevelGenerator, DeviationFigures) {
    struct Case {
        int chunkDanger;
        int target;
        float deviation;
    };
    for (const Case c : {Case{0, 0, -100.f}, Case{10, 10, -9.0909f}, Case{22, 10, 100.f}}) {
        // With one chunk in the library and a length of 1, the level's danger is exactly that
        // chunk's danger.
        GenerationConfig config = MakeConfig({MakeChunk("a", c.chunkDanger, 0)});
        LevelGenConfig level = MakeLevel(1);
        level.TotalDanger = c.target;
        LevelGenerator generator(level, config);
        generator.Generate();
        EXPECT_EQ(generator.GeneratedDanger(), c.chunkDanger);
        EXPECT_NEAR(generator.DeviationDangerPercent(), c.deviation, 1e-3f);
        // The absolute figure adds the sizes of both deviations. The chunk has no goodness, so
        // that part is -100 and contributes the 100.
        EXPECT_NEAR(generator.AbsoluteDeviation(), std::fabs(c.deviation) + 100.f, 1e-3f);
        // Clears the totals but not the selection, so CalculateParams can restore them without
        // another Generate.
        generator.CleanupDangerAndGoodness();
        EXPECT_EQ(generator.GeneratedDanger(), 0);
        generator.CalculateParams();
        EXPECT_EQ(generator.GeneratedDanger(), c.chunkDanger);
    }
}

TEST(LevelGenerator, RearrangeKeepsTheSelection) {
    const GenerationConfig config = MakeConfig(Library());
    LevelGenConfig level = Level();
    LevelGenerator generator(level, config);
    generator.Generate();
    // Takes the names by value and returns the sorted copy, so the generator's own order is
    // untouched.
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = sorted(Names(generator.Results().SelectedChunksSet));
    generator.RearrangeChunks();
    EXPECT_EQ(sorted(Names(generator.Results().SelectedChunksSet)), before);
    // The scene also holds the start and the finish, which are not part of the selected set.
    EXPECT_EQ(generator.Scene().Chunks.size(), before.size() + 2);
}

// Each case changes a valid setup in one respect and expects an Engine::Error that starts with the
// given text. The setup gets both configs, since some refusals come from the level and others from
// the library.
TEST(LevelGenerator, RefusedRuns) {
    struct Case {
        const char* name;
        std::function<void(LevelGenConfig&, GenerationConfig&)> setup;
        const char* message;
    };
    const Case cases[] = {
        {"length 0", [](LevelGenConfig& l, GenerationConfig&) { l.Length = 0; },
         "level.json: /Length: a level needs at least one main chunk"},
        {"no candidates", [](LevelGenConfig& l, GenerationConfig&) { l.IncludedTags = {EChunkTag::Hole}; },
         "level.json: /IncludedTags: no chunk of the library (levelgen/generation.json) has one of the "
         "included tags"},
        {"bonus without safe chunks",
         [](LevelGenConfig& l, GenerationConfig&) {
             l.BonusLevel = true;
             l.IncludedTags = {EChunkTag::Saw};
         },
         "level.json: /IncludedTags: no chunk of the library (levelgen/generation.json) has one of the "
         "included "
         "tags without an excluded tag and without danger (bonus level)"},
        {"bonus with walls",
         [](LevelGenConfig& l, GenerationConfig&) {
             l.BonusLevel = true;
             l.FinishType = EFinishType::Walls;
         },
         "level.json: /FinishType: a bonus level ends at a Simple finish, not Walls"},
        {"no finish", [](LevelGenConfig& l, GenerationConfig&) { l.FinishType = EFinishType::BossFight; },
         Game::Generation::ChunksBuilder::MissingFinishMessage},
        {"no start", [](LevelGenConfig&, GenerationConfig& g) { g.StartChunks.clear(); },
         "level.json: /StartType: no start chunk of type Simple"},
        {"last seed", [](LevelGenConfig& l, GenerationConfig&) { l.Seed = INT_MAX; },
         "level.json: /Seed: 2147483647 is the last seed in this direction"},
    };
    // Both configs are built anew for each case, so a cleared start list or a changed tag does not
    // leak into the next one.
    for (const auto& c : cases) {
        GenerationConfig config = MakeConfig(Library());
        LevelGenConfig level = Level();
        c.setup(level, config);
        LevelGenerator generator(level, config);
        try {
            // The value INT_MAX is not what is refused here but the step beyond it, so this case
            // has to ask for the next seed.
            if (std::string(c.name) == "last seed") {
                generator.GenerateNextSeed();
            } else {
                generator.Generate();
            }
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here, and the test framework reports it as a failure.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const Engine::Error& e) {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix and leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.name << ": " << e.what();
        }
    }
}

// Puts one bad value at a time into a valid parameter file. Number limits are tried just outside
// the range, such as 41 where 40 is allowed, and the misspelled Lenght shows that an unknown field
// is an error and not ignored.
TEST(LevelGenConfig, DesignerLimitsAreValidated) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Length", "41", "l.json: /Length: value 41 is above the maximum 40"},
        {"Length", "-1", "l.json: /Length: value -1 is below the minimum 0"},
        {"TotalDanger", "101", "l.json: /TotalDanger: value 101 is above the maximum 100"},
        {"TotalGoodness", "-5", "l.json: /TotalGoodness: value -5 is below the minimum 0"},
        {"UniqueTagsCount", "26", "l.json: /UniqueTagsCount: value 26 is above the maximum 25"},
        {"DontStandTogetherValue", "11", "l.json: /DontStandTogetherValue: value 11 is above the maximum 10"},
        {"DontStandInTheBeginningValue", "-1",
         "l.json: /DontStandInTheBeginningValue: value -1 is below the minimum 0"},
        {"TrapsRotationDegree", "360.5",
         "l.json: /TrapsRotationDegree: value 360.5 is above the maximum 360"},
        {"FinishType", "\"Boss\"", "l.json: /FinishType: unknown EFinishType name 'Boss'"},
        {"BossType", "\"Tyrannomon\"", "l.json: /BossType: unknown EBossType name 'Tyrannomon'"},
        {"IncludedTags", "[\"Meat\", \"Fish\"]", "l.json: /IncludedTags/1: unknown EChunkTag name 'Fish'"},
        {"DangerCurve", "{\"Keys\": [{\"Time\": 1, \"Value\": 0}, {\"Time\": 0, \"Value\": 1}]}",
         "l.json: /DangerCurve/Keys/1/Time: key time 0 comes before"},
        {"Lenght", "5", "l.json: /Lenght: unknown field"},
    };
    for (const auto& c : cases) {
        // These fields are enough for a valid file, so any error comes from the one field set
        // below, which replaces an existing value or adds a new one.
        Engine::Json json = Engine::Json::parse(R"({"Generation": "levelgen/generation.json", "Seed": 1,
            "Length": 5, "FinishType": "Simple"})");
        json[c.field] = Engine::Json::parse(c.value);
        LevelGenConfig level;
        const auto errors = Engine::FromJson(json, level, "l.json");
        // FromJson returns its errors as a list. Exactly one is expected, and the ASSERT also
        // protects the access to the first element.
        ASSERT_EQ(errors.size(), 1u) << c.field;
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
    // Both missing fields must be reported in one pass, so a designer sees all the gaps at once.
    Engine::Json missing = Engine::Json::parse(R"({"Seed": 1, "FinishType": "Simple"})");
    LevelGenConfig level;
    const auto errors = Engine::FromJson(missing, level, "l.json");
    EXPECT_EQ(errors, (std::vector<std::string>{"l.json: /Generation: missing required field",
                                                "l.json: /Length: missing required field"}));
}
