// Message formatting and the seeded generator's ranges and reproducibility.
#include "engine/core/Format.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Format, PositionalAndSequentialPlaceholders) {
    EXPECT_EQ(Format("Missing config of version {0}!", "V03"), "Missing config of version V03!");
    // An explicit index picks the argument by position, so with 1 and 2 passed, {1} prints 2 and
    // {0} prints 1.
    EXPECT_EQ(Format("{1}-{0}", 1, 2), "2-1");
    EXPECT_EQ(Format("{} and {}", "a", "b"), "a and b");
    EXPECT_EQ(Format("{{literal}} {0}", true), "{literal} true");
    // An index with no matching argument leaves the placeholder text as it stands.
    EXPECT_EQ(Format("{3} kept", 1), "{3} kept");
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Once one draw differs, the short circuit stops drawing from c.
        differs = differs || x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesMaxAndCoversAll) {
    Random r(7);
    std::vector<int> hits(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts the values -2 to 2 onto the indices 0 to 4.
        hits[size_t(v + 2)]++;
    }
    for (int h : hits) {
        // 5000 draws over five values average 1000 each, and the fixed seed makes the counts
        // repeatable.
        EXPECT_GT(h, 800);
    }
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(Random, FloatRangeIsInclusive) {
    Random r(1);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
