// Five hundred levels in one run under the sanitizers (`make soak`; too long for `make test`,
// hence disabled there): no error, no leak (the leak check runs when the process exits),
// resident memory that stays flat once the first levels have warmed the caches, and a run that
// goes round the whole cycle of levels instead of replaying one.
#include "tests/e2e/flow/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

using E2e::Device;

TEST(Soak, DISABLED_FiveHundredLevelsStayCleanAndFlat) {
    int levels = 500;
    if (const char* text = std::getenv("HATCHLING_SOAK_LEVELS")) {
        levels = std::max(60, std::atoi(text));
    }
    Device device("soak");
    ASSERT_EQ(device.Play(
                  {"--autoplay", "--autoplay-upgrades", "--levels", std::to_string(levels), "--seed", "11"}),
              0);
    const Engine::Json report = device.Report();
    ASSERT_EQ(report["levels"].size(), size_t(levels));
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump(2);
    EXPECT_TRUE(report["totals"]["ledgerAddsUp"].get<bool>());
    // The run goes round the whole cycle of levels and on: no level is replayed for ever (one
    // lost on every retry once held 480 of the 500).
    EXPECT_GE(report["totals"]["levelNumbers"].get<int>(), 25) << "the run never got round the cycle";
    EXPECT_LE(report["totals"]["mostAttempts"].get<int>(), levels / 10)
        << report["totals"]["perLevel"].dump();

    const auto memoryAt = [&](size_t level) {
        return report["levels"][level - 1]["memoryKb"].get<int64_t>();
    };
    const int64_t warm = memoryAt(50);
    const int64_t last = memoryAt(size_t(levels));
    std::cout << "memory at the start " << report["totals"]["memoryAtStartKb"].get<int64_t>() / 1024
              << " MiB, after level 50 " << warm / 1024 << " MiB, at the end " << last / 1024 << " MiB, peak "
              << report["totals"]["peakMemoryKb"].get<int64_t>() / 1024 << " MiB\n";
    // Flat: what 450 more levels add stays within allocator noise, not a per-level leak.
    EXPECT_LE(last, warm + warm / 10 + 16 * 1024)
        << "resident memory grew from " << warm << " KiB to " << last << " KiB";
}
