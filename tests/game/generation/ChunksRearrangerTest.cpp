// Level order: the curve order, the three repairs with their draws and pass counts, and the
// cases where a level is too short for a repair.
#include "game/generation/ChunksRearranger.h"
#include "GenerationFixture.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace GenerationFixture;

namespace {

// Runs the ordering steps of ChunksRearranger one by one on short hand-made selections. Rig owns
// the chunks, level, config, results and random generator, and its constructor ties the rearranger
// to them. Tests then edit level and config and call a step, which reorders
// results.SelectedChunksSet in place. Steps that use randomness are checked by replay: a copy of
// the generator taken before the call repeats the expected draws, and its state must then equal
// the state of the original.
struct Rig {
    std::vector<std::shared_ptr<Chunk>> owned;
    GenerationConfig config;
    LevelGenConfig level = MakeLevel(10);
    GenerationResults results;
    Engine::Random random{7};
    ChunksRearranger rearranger;

    explicit Rig(std::vector<std::shared_ptr<Chunk>> chunks) : owned(std::move(chunks)) {
        config = MakeConfig(owned);
        for (auto& chunk : owned) {
            // The argument order becomes the starting order, so the positions named in the tests
            // can be read off the constructor call.
            results.SelectedChunksSet.push_back(chunk.get());
        }
        rearranger.Init(level, config, results, random);
    }
    std::vector<std::string> Order() const { return Names(results.SelectedChunksSet); }
};

// Equal state and increment mean that both generators continue with the same sequence. An extra or
// missing draw is therefore noticed even when the chunk order did not change.
bool SameState(const Engine::Random& a, const Engine::Random& b) {
    return a.GetState().state == b.GetState().state && a.GetState().increment == b.GetState().increment;
}

} // namespace

TEST(ChunksRearranger, CurveOrderFollowsRunningShares) {
    Rig rig({MakeChunk("1", 1, 0), MakeChunk("2", 2, 0), MakeChunk("3", 3, 0), MakeChunk("4", 4, 0)});
    rig.level.DangerCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    rig.level.GoodnessCurve = AnimationCurve::Constant(0.f);
    rig.rearranger.FirstRearrange();
    // The total is 10 and the targets are 0, 1/3, 2/3 and 1. After 1 and 2 the running sum is 3,
    // and adding 4 gives 0.7, nearer to 0.667 than the 0.6 that adding 3 gives. So 4 comes before
    // 3.
    EXPECT_EQ(rig.Order(), (std::vector<std::string>{"1", "2", "4", "3"}));
}

TEST(ChunksRearranger, BonusLevelIgnoresTheDangerCurve) {
    auto order = [](bool bonus, const AnimationCurve& danger) {
        Rig rig({MakeChunk("a", 3, 1), MakeChunk("b", 0, 3), MakeChunk("c", 1, 2), MakeChunk("d", 2, 0)});
        rig.level.BonusLevel = bonus;
        rig.level.DangerCurve = danger;
        rig.level.GoodnessCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        rig.rearranger.FirstRearrange();
        return rig.Order();
    };
    const auto flat = AnimationCurve::Constant(0.f);
    // No share can exceed 1, so a target of 5 favours large danger early, while a target of 0
    // favours small danger.
    const auto steep = AnimationCurve::Constant(5.f);
    EXPECT_EQ(order(true, flat), order(true, steep));
    // The control for the line above: without the bonus flag the two curves do give different
    // orders, so their agreement there is not a coincidence of the data.
    EXPECT_NE(order(false, flat), order(false, steep));
}

TEST(ChunksRearranger, AllZeroOrSingleChunkKeepsTheOrder) {
    // Both totals are 0, so the shares give no reason to prefer one chunk, and ties must leave the
    // order alone.
    Rig zero({MakeChunk("a", 0, 0), MakeChunk("b", 0, 0), MakeChunk("c", 0, 0)});
    zero.rearranger.FirstRearrange();
    EXPECT_EQ(zero.Order(), (std::vector<std::string>{"a", "b", "c"}));
    Rig single({MakeChunk("a", 4, 2)});
    single.rearranger.RearrangeAccumulated();
    EXPECT_EQ(single.Order(), (std::vector<std::string>{"a"}));
}

TEST(ChunksRearranger, BarredChunkLeavesTheStartForADrawnPosition) {
    Rig rig({MakeChunk("barred0", 0, 0, {EChunkTag::Enemy}), MakeChunk("barred1", 0, 0, {EChunkTag::Enemy}),
             MakeChunk("c", 0, 0), MakeChunk("d", 0, 0), MakeChunk("e", 0, 0)});
    rig.level.DontStandInTheBeginning = {EChunkTag::Enemy};
    rig.level.DontStandInTheBeginningValue = 1;
    Engine::Random replay = rig.random;
    // The upper bound is exclusive, so r is 1 to 4: a position behind the protected start, which
    // is position 0 alone here.
    const int r = replay.Range(1, 5);
    rig.rearranger.FixFirstChunks();
    std::vector<std::string> expected{"barred0", "barred1", "c", "d", "e"};
    // The repair exchanges two chunks and does not shift the ones between them.
    std::swap(expected[0], expected[size_t(r)]);
    EXPECT_EQ(rig.Order(), expected); // position 1 is not inspected
    EXPECT_TRUE(SameState(rig.random, replay));
}

TEST(ChunksRearranger, StartRepairDrawsOnEveryIterationEvenWithoutSwap) {
    Rig rig({MakeChunk("a", 0, 0), MakeChunk("b", 0, 0), MakeChunk("c", 0, 0), MakeChunk("d", 0, 0)});
    rig.level.DontStandInTheBeginning = {EChunkTag::Enemy};
    rig.level.DontStandInTheBeginningValue = 2;
    Engine::Random replay = rig.random;
    // One draw for each of the two protected positions, from 2 up to but not including 4. Skipping
    // the draw when no chunk is barred would shift every later random choice made with the same
    // seed.
    replay.Range(2, 4);
    replay.Range(2, 4);
    rig.rearranger.FixFirstChunks();
    EXPECT_EQ(rig.Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(SameState(rig.random, replay));
}

TEST(ChunksRearranger, TogetherDistanceCountsPositionsApart) {
    // Only the chunks at 0 and 2 share a tag: one apart, not neighbours.
    auto run = [](int w) {
        Rig rig({MakeChunk("t0", 0, 0, {EChunkTag::Traps}), MakeChunk("m", 0, 0),
                 MakeChunk("t2", 0, 0, {EChunkTag::Traps}), MakeChunk("n", 0, 0)});
        rig.level.DontStandTogether = {EChunkTag::Traps};
        rig.level.DontStandTogetherValue = w;
        rig.config.FixOrderPassCount = 1;
        const Engine::Random before = rig.random;
        rig.rearranger.FixChunkOrderConsiderValue();
        // The repair draws only after finding a clash, so a changed generator state shows that the
        // pair was noticed, whatever order came out.
        return !SameState(before, rig.random);
    };
    EXPECT_FALSE(run(0));
    // The two trap chunks are 2 positions apart: a value of 1 does not reach that far, a value of
    // 2 does.
    EXPECT_FALSE(run(1));
    EXPECT_TRUE(run(2));
}

TEST(ChunksRearranger, SplitRedrawsUntilABarredChunkLeavesTheStart) {
    int checked = 0;
    for (uint64_t seed = 0; seed < 30; ++seed) {
        Rig rig({MakeChunk("barred", 0, 0, {EChunkTag::Enemy, EChunkTag::Saw}),
                 MakeChunk("enemy", 0, 0, {EChunkTag::Enemy}), MakeChunk("c", 0, 0), MakeChunk("d", 0, 0),
                 MakeChunk("e", 0, 0)});
        rig.random.SetSeed(seed);
        // Enemy makes the first two chunks clash, while Saw, which only the first one carries,
        // bars that chunk from the start.
        rig.level.DontStandTogether = {EChunkTag::Enemy};
        rig.level.DontStandInTheBeginning = {EChunkTag::Saw};
        rig.level.DontStandInTheBeginningValue = 1;
        rig.config.FixOrderPassCount = 1;
        Engine::Random replay = rig.random;
        int r = replay.Range(0, 5);
        bool redrawn = false;
        // With a start value of 1, both 0 and 1 are refused, so 2 is the first position the chunk
        // may move to.
        while (r <= 1) {
            r = replay.Range(0, 5);
            redrawn = true;
        }
        if (r == 2) {
            continue; // next to "enemy" again, which then moves itself: another rule's business
        }
        rig.rearranger.FixChunkOrderConsiderValue();
        EXPECT_EQ(rig.Order()[size_t(r)], "barred") << "seed " << seed;
        // Counts only the seeds whose first draw was refused. About two in five should be, and the
        // check after the loop fails if none was, since the test would then prove nothing about
        // redrawing.
        checked += redrawn ? 1 : 0;
    }
    EXPECT_GT(checked, 0) << "no seed exercised the redraw";
}

TEST(ChunksRearranger, PassCountsOfTheTwoLaterRepairs) {
    // Two chunks that always share a tag: every pass of the together repair makes exactly one
    // draw from [0, 2), so the draws count the passes.
    struct Case {
        int passCount;
        int togetherPasses;
    };
    // A count of 0 must leave the generator untouched, although the two chunks clash.
    for (const Case c : {Case{10, 10}, Case{1, 1}, Case{0, 0}}) {
        Rig rig({MakeChunk("a", 0, 0, {EChunkTag::Traps}), MakeChunk("b", 0, 0, {EChunkTag::Traps})});
        rig.level.DontStandTogether = {EChunkTag::Traps};
        rig.config.FixOrderPassCount = c.passCount;
        Engine::Random replay = rig.random;
        for (int i = 0; i < c.togetherPasses; ++i) {
            replay.Range(0, 2);
        }
        rig.rearranger.FixChunkOrderConsiderValue();
        EXPECT_TRUE(SameState(rig.random, replay)) << c.passCount;
    }
    // Succession repair: a forbidden pair survives with one pass count (0 passes), is broken
    // with two (1 pass).
    for (const auto& [passCount, broken] : {std::pair{1, false}, std::pair{2, true}}) {
        Rig rig({MakeChunk("a", 0, 0), MakeChunk("lava", 0, 0, {EChunkTag::LavaOrAcid}),
                 MakeChunk("saw", 0, 0, {EChunkTag::Saw}), MakeChunk("d", 0, 0)});
        rig.level.DontStandFirst = {EChunkTag::LavaOrAcid};
        rig.level.DontStandSecond = {EChunkTag::Saw};
        rig.config.FixOrderPassCount = passCount;
        rig.rearranger.FixStandNextChunks();
        // The saw chunk starts at position 2, directly behind the lava chunk, so any other name
        // there means the pair was broken.
        EXPECT_EQ(rig.Order()[2] != "saw", broken) << passCount;
    }
}

TEST(ChunksRearranger, SuccessionRepairPushesBackThenWraps) {
    {
        // First pass: one place back.
        Rig rig({MakeChunk("lava", 0, 0, {EChunkTag::LavaOrAcid}), MakeChunk("saw", 0, 0, {EChunkTag::Saw}),
                 MakeChunk("c", 0, 0), MakeChunk("d", 0, 0)});
        rig.level.DontStandFirst = {EChunkTag::LavaOrAcid};
        rig.level.DontStandSecond = {EChunkTag::Saw};
        rig.config.FixOrderPassCount = 2;
        rig.rearranger.FixStandNextChunks();
        // The saw chunk at position 1 trades places with c at position 2, which puts c between the
        // pair.
        EXPECT_EQ(rig.Order(), (std::vector<std::string>{"lava", "c", "saw", "d"}));
    }
    {
        // A pair at the last two positions wraps to v + 1.
        Rig rig({MakeChunk("a", 0, 0), MakeChunk("b", 0, 0), MakeChunk("c", 0, 0),
                 MakeChunk("lava", 0, 0, {EChunkTag::LavaOrAcid}), MakeChunk("saw", 0, 0, {EChunkTag::Saw})});
        rig.level.DontStandFirst = {EChunkTag::LavaOrAcid};
        rig.level.DontStandSecond = {EChunkTag::Saw};
        rig.level.DontStandInTheBeginningValue = 1;
        rig.config.FixOrderPassCount = 2;
        rig.rearranger.FixStandNextChunks();
        // The saw chunk at position 4 has no place behind it, so with v = 1 it trades with
        // position 2. That sends c to the end and leaves saw in front of lava, an order the rule
        // allows.
        EXPECT_EQ(rig.Order(), (std::vector<std::string>{"a", "b", "saw", "lava", "c"}));
    }
}

TEST(ChunksRearranger, RefusesLevelsTooShortForARepair) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> setup;
        std::function<void(ChunksRearranger&)> run;
        const char* message;
    };
    const Case cases[] = {
        {"start repair with N <= v",
         [](Rig& rig) {
             rig.level.DontStandInTheBeginning = {EChunkTag::Enemy};
             // All 3 positions are protected, so a draw from 3 up to but not including 3 would
             // have no target.
             rig.level.DontStandInTheBeginningValue = 3;
         },
         [](ChunksRearranger& r) { r.FixFirstChunks(); },
         "level.json: /DontStandInTheBeginningValue: 'enemy' must leave the first 3 positions, but the level "
         "has only 3"},
        {"wrap with N <= v + 1",
         [](Rig& rig) {
             rig.level.DontStandFirst = {EChunkTag::Meat};
             rig.level.DontStandSecond = {EChunkTag::Enemy};
             // The enemy chunk is last, at position 2, and would wrap to v + 1 = 3, one past the
             // end.
             rig.level.DontStandInTheBeginningValue = 2;
         },
         [](ChunksRearranger& r) { r.FixStandNextChunks(); },
         "level.json: /DontStandInTheBeginningValue: 'enemy' must not follow 'meat' and would wrap to "
         "position 3"},
        {"redraw that can never succeed",
         [](Rig& rig) {
             rig.level.DontStandTogether = {EChunkTag::Enemy};
             rig.level.DontStandInTheBeginning = {EChunkTag::Enemy};
             // A redraw needs a position above 2, but the draws end at 2, so without a refusal the
             // loop would never finish.
             rig.level.DontStandInTheBeginningValue = 2;
             rig.level.DontStandTogetherValue = 2;
         },
         [](ChunksRearranger& r) { r.FixChunkOrderConsiderValue(); },
         "level.json: /DontStandInTheBeginningValue: 'enemy' must be moved apart from 'enemy2'"},
    };
    for (const auto& c : cases) {
        Rig rig({MakeChunk("meat", 0, 0, {EChunkTag::Meat}), MakeChunk("enemy", 0, 0, {EChunkTag::Enemy}),
                 MakeChunk("enemy2", 0, 0, {EChunkTag::Enemy})});
        // Gives enemy, meat, enemy2: an enemy chunk stands at the start, and the two enemy chunks
        // are 2 positions apart.
        std::swap(rig.results.SelectedChunksSet[0], rig.results.SelectedChunksSet[1]);
        // Chosen by the case name, so the wrap case must keep a name that begins with "wrap".
        if (std::string(c.name).starts_with("wrap")) {
            // meat then enemy at the end
            rig.results.SelectedChunksSet = {rig.owned[2].get(), rig.owned[0].get(), rig.owned[1].get()};
        }
        // Only sets rules on the level. The chunk order is already fixed by now.
        c.setup(rig);
        try {
            c.run(rig.rearranger);
            // Reached only when the step returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const Engine::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.name << ": " << e.what();
        }
    }
}

TEST(ChunksRearranger, AuthoringOrderings) {
    Rig rig({MakeChunk("big", 4, 0), MakeChunk("small", 1, 0), MakeChunk("mid", 2, 0)});
    rig.level.DangerCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    rig.level.GoodnessCurve = AnimationCurve::Constant(0.f);
    rig.rearranger.Rearrange(); // own share of the largest: 0.25, 0.5, 1 against 0, 0.5, 1
    EXPECT_EQ(rig.Order(), (std::vector<std::string>{"small", "mid", "big"}));

    Rig empty({});
    // An empty selection has no largest chunk to measure shares against, so it is refused with an
    // error.
    EXPECT_THROW(empty.rearranger.Rearrange(), Engine::Error);

    Rig pair({MakeChunk("a", 0, 0, {EChunkTag::Traps}), MakeChunk("b", 0, 0, {EChunkTag::Traps})});
    pair.level.DontStandTogether = {EChunkTag::Traps};
    // Two chunks that share a tag clash in either order, so the test counts draws and leaves the
    // final order unchecked.
    Engine::Random replay = pair.random;
    for (int i = 0; i < 3; ++i) {
        replay.Range(0, 2);
    }
    pair.rearranger.FixChunksOrder(); // three passes, one split each
    EXPECT_TRUE(SameState(pair.random, replay));
}
