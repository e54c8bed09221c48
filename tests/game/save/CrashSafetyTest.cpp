// A save interrupted at any moment by a hard kill leaves a readable profile that is never older
// than the last save that completed.
#include "game/save/GameSaver.h"

#include "SaveTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace Game;

namespace {

// Saves Coins = first, first + 1, ... forever, writing each completed value to the pipe.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int64_t first, int pipeOut) {
    Save::GameSaver saver(dir);
    Profiles::GameProfile profile;
    for (int64_t coins = first;; ++coins) {
        profile.Coins = coins;
        profile.LevelNumber = int32_t(coins % 1000) + 1;
        saver.Save(profile);
        if (::write(pipeOut, &coins, sizeof coins) != sizeof coins) {
            ::_exit(3);
        }
    }
}

} // namespace

TEST(CrashSafety, KilledWhileSavingTheFileStaysReadableAndCurrent) {
    const auto dir = SaveTests::FreshFolder("crash");
    std::mt19937 random(12345);
    int64_t lastCompleted = 0;
    int64_t runsWithProgress = 0;
    for (int run = 0; run < 40; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(dir, lastCompleted + 1, fds[1]);
        }
        ::close(fds[1]);
        // Wait for the child's first completed save, so that a slow or busy machine (the
        // sanitizers, parallel tests) still kills every run in the middle of saving, then kill
        // it at a random moment of the saves that follow.
        int64_t value = 0;
        const int64_t before = lastCompleted;
        if (::read(fds[0], &value, sizeof value) == sizeof value) {
            lastCompleted = value;
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own with status " << status;
        while (::read(fds[0], &value, sizeof value) == sizeof value) {
            lastCompleted = value;
        }
        ::close(fds[0]);
        runsWithProgress += lastCompleted > before ? 1 : 0;

        Engine::ScopedLogCapture quiet;
        std::unique_ptr<Profiles::GameProfile> loaded = Save::GameSaver(dir).Load();
        if (lastCompleted == 0) {
            continue; // killed before its first save completed: there may be no file yet
        }
        ASSERT_TRUE(loaded) << "run " << run << ": the save did not load";
        EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front().text;
        // At most one save beyond the last reported one can have landed (killed between the
        // rename and the report).
        EXPECT_GE(loaded->Coins.Value(), lastCompleted) << "run " << run << ": an older profile came back";
        EXPECT_LE(loaded->Coins.Value(), lastCompleted + 1) << "run " << run;
        lastCompleted = loaded->Coins.Value();
    }
    EXPECT_EQ(runsWithProgress, 40) << "a saver was killed before it completed a save";
}
