// Selection: the tag and bonus filters, the random trim into the reserve, and the mutation's
// keep-or-undo rule including tag variety.
#include "game/generation/ChunksSelector.h"
#include "GenerationFixture.h"
#include "game/generation/LevelGenerator.h"

#include <gtest/gtest.h>

#include <set>

using namespace GenerationFixture;

namespace {

GenerationResults SelectOnce(const LevelGenConfig& level, const GenerationConfig& config, uint64_t seed) {
    GenerationResults results;
    Engine::Random random(seed);
    ChunksSelector selector;
    selector.Init(level, config, results, random);
    selector.Select();
    return results;
}

} // namespace

TEST(ChunksSelector, TrimsToLengthByRandomRemovalsInDrawOrder) {
    std::vector<std::shared_ptr<Chunk>> chunks;
    for (int i = 0; i < 12; ++i) {
        chunks.push_back(MakeChunk("c" + std::to_string(i), i, 0));
    }
    const GenerationConfig config = MakeConfig(chunks);
    const LevelGenConfig level = MakeLevel(5);
    const GenerationResults results = SelectOnce(level, config, 42);

    // Replay the draws: one per removal, over a list shrinking by one each time.
    Engine::Random replay(42);
    std::vector<std::string> candidates;
    for (int i = 0; i < 12; ++i) {
        candidates.push_back("c" + std::to_string(i));
    }
    std::vector<std::string> reserve;
    while (candidates.size() > 5) {
        const int r = replay.Range(0, int(candidates.size()));
        reserve.push_back(candidates[size_t(r)]);
        candidates.erase(candidates.begin() + r);
    }
    EXPECT_EQ(Names(results.ReservedChunksSet), reserve);
    EXPECT_EQ(Names(results.SelectedChunksSet), candidates); // library order
    EXPECT_EQ(results.ReservedChunksSet.size(), 7u);
}

TEST(ChunksSelector, FiltersByTagsBonusAndUnsetEntries) {
    auto meat = MakeChunk("meat", 0, 1, {EChunkTag::Meat});
    auto mixed = MakeChunk("mixed", 0, 1, {EChunkTag::Meat, EChunkTag::Saw}); // included and excluded
    auto notIncluded = MakeChunk("hole", 0, 1, {EChunkTag::Hole});
    auto safe = MakeChunk("safe", 0, 2, {EChunkTag::Crystal});
    auto risky = MakeChunk("risky", 1, 2, {EChunkTag::Crystal});
    GenerationConfig config = MakeConfig({meat, mixed, notIncluded, safe, risky});
    config.Chunks.insert(config.Chunks.begin() + 1, nullptr); // an unset slot
    config.Chunks.push_back(meat);                            // listed twice: a candidate twice
    LevelGenConfig level = MakeLevel(10);
    level.ExcludedTags = {EChunkTag::Saw};

    EXPECT_EQ(Names(SelectOnce(level, config, 1).SelectedChunksSet),
              (std::vector<std::string>{"meat", "safe", "risky", "meat"}));
    level.BonusLevel = true;
    EXPECT_EQ(Names(SelectOnce(level, config, 1).SelectedChunksSet),
              (std::vector<std::string>{"meat", "safe", "meat"}));
    level.IncludedTags.clear();
    EXPECT_TRUE(SelectOnce(level, config, 1).SelectedChunksSet.empty());
}

TEST(ChunksSelector, ShortLibrarySelectsAllAndSkipsMutation) {
    GenerationConfig config = MakeConfig({MakeChunk("a", 1, 1), MakeChunk("b", 2, 2), MakeChunk("c", 3, 3)});
    LevelGenConfig level = MakeLevel(5);
    LevelGenerator generator(level, config);
    generator.Generate();
    EXPECT_EQ(generator.Results().SelectedChunksSet.size(), 3u);
    EXPECT_TRUE(generator.Results().ReservedChunksSet.empty());
}

// Length 1 from two chunks: selection puts one in the reserve, and every mutation exchanges the
// two, so the outcome of a single pass shows whether the exchange was kept.
struct MutationCase {
    const char* name;
    int aDanger, bDanger, targetDanger;
    int aTags, bTags, uniqueTagsCount;
    const char* expected; // "swapped", "unchanged" or "toward-b"
};

class SelectionMutation : public ::testing::TestWithParam<MutationCase> {};

TEST_P(SelectionMutation, KeepsOrUndoesTheExchange) {
    const MutationCase& c = GetParam();
    auto tags = [](int count) {
        static const EChunkTag all[] = {EChunkTag::Meat,      EChunkTag::Crystal,   EChunkTag::Traps,
                                        EChunkTag::Edge,      EChunkTag::Hole,      EChunkTag::Enemy,
                                        EChunkTag::Gates,     EChunkTag::Saw,       EChunkTag::Bonus,
                                        EChunkTag::IceBridge, EChunkTag::StoneWall, EChunkTag::ButtonWall};
        return std::vector<EChunkTag>(all, all + count);
    };
    std::set<std::string> firsts;
    for (uint64_t seed = 0; seed < 12; ++seed) {
        GenerationConfig config = MakeConfig(
            {MakeChunk("a", c.aDanger, 0, tags(c.aTags)), MakeChunk("b", c.bDanger, 0, tags(c.bTags))});
        LevelGenConfig level = MakeLevel(1);
        level.IncludedTags = tags(12);
        level.TotalDanger = c.targetDanger;
        level.UniqueTagsCount = c.uniqueTagsCount;
        level.Seed = int(seed);
        config.SelectionMutatorPassCount = 0;
        LevelGenerator before(level, config);
        before.Generate();
        const std::string first = before.Results().SelectedChunksSet[0]->Name;
        config.SelectionMutatorPassCount = 1;
        LevelGenerator after(level, config);
        after.Generate();
        const std::string second = after.Results().SelectedChunksSet[0]->Name;
        firsts.insert(first);
        const std::string other = first == "a" ? "b" : "a";
        // The rule depends on which chunk was selected first; each case names the start.
        if (std::string(c.expected) == "toward-b") {
            EXPECT_EQ(second, "b") << c.name << " seed " << seed;
        } else if (std::string(c.expected) == "unchanged") {
            EXPECT_EQ(second, first) << c.name << " seed " << seed;
        } else {
            EXPECT_EQ(second, other) << c.name << " seed " << seed;
        }
    }
    EXPECT_EQ(firsts.size(), 2u) << "the seeds must start from either chunk";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionMutation,
    ::testing::Values(
        // Closer to the danger target: kept when it brings b in, undone when it would take b out.
        MutationCase{"closer stays, further undone", 0, 5, 5, 1, 1, 0, "toward-b"},
        // Equal deviation: the exchange stays either way.
        MutationCase{"equal deviation stays", 2, 2, 2, 1, 1, 0, "swapped"},
        // Fewer distinct tags (6 to 5) while below the wanted 10: undone even though b is closer
        // (and from b, a is further away): nothing changes.
        MutationCase{"tag loss below wanted count undone", 0, 5, 5, 6, 5, 10, "unchanged"},
        // From 12 to 11 with 10 wanted: variety is no longer protected, equal deviation stays.
        MutationCase{"tag loss above wanted count stays", 2, 2, 2, 12, 11, 10, "swapped"}),
    [](const auto& paramInfo) {
        std::string name = paramInfo.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });
