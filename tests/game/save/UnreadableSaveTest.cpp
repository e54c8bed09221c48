// Saves that cannot be used are never replaced without a kept copy: unreadable ones are moved
// aside, damaged ones copied, each to a name of its own; when nothing can be kept the run plays
// without saving. A disk that refuses every save says so once.
#include "game/save/GameSaver.h"

#include "SaveTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Game;
using namespace Game::Save;
using SaveTests::ReadBytes;
using SaveTests::WriteBytes;
namespace fs = std::filesystem;

namespace {

// A data folder of the test's own, removed when the test ends.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override { _dir = SaveTests::FreshFolder("unreadable"); }
    void TearDown() override { fs::remove_all(_dir); }

    // Saves a new profile that differs from the defaults only in its level and returns the raw
    // content of save.dat. The result is empty when the file cannot be opened.
    std::string Played(GameSaver& saver, int level) {
        Profiles::GameProfile p;
        p.LevelNumber = level;
        saver.Save(p);
        return ReadBytes(_dir / "save.dat");
    }

    fs::path _dir;
};

} // namespace

TEST_F(SaveFolder, UnreadableSavesAreMovedAsideAndANewOneIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* warning;
    };
    // The FIFO row needs the file type checked before an ordinary open, which would block waiting
    // for a writer. The last row is a single byte over the limit.
    const Case cases[] = {
        {"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         "not a regular file (a folder)"},
        {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "not a regular file (a FIFO)"},
        {"TooLarge", [](const fs::path& f) { WriteBytes(f, std::string(GameSaver::MaxSaveBytes + 1, ' ')); },
         "the file is larger than the limit of 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copies kept by the previous row; otherwise the next one would go to a
        // numbered name and the check for save.dat.damaged would prove nothing.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.make(_dir / "save.dat");
        Engine::ScopedLogCapture log;
        GameSaver saver(_dir);
        EXPECT_EQ(saver.Load(), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "the unreadable save was moved here"));
        // Looks at the entry itself without opening it, which works for a folder and a FIFO as
        // well as for a file.
        EXPECT_TRUE(fs::exists(fs::symlink_status(_dir / "save.dat.damaged")));
        // Moving the entry aside frees its name, so this run can go on saving.
        EXPECT_TRUE(saver.SavingEnabled());
        EXPECT_FALSE(Played(saver, 5).empty());
        ASSERT_TRUE(saver.Load());
        EXPECT_EQ(saver.Load()->LevelNumber, 5);
    }
}

TEST_F(SaveFolder, SuccessiveDamagedSavesKeepDistinctCopies) {
    const std::string damaged[] = {"{\"$format\": 1, \"LevelNumber\": 0}", "[1]", "not json at all"};
    for (const auto& bytes : damaged) {
        WriteBytes(_dir / "save.dat", bytes);
        // A new saver for each pass stands for a new run, so a free name has to be found from what
        // is on disk and not from memory.
        GameSaver saver(_dir);
        EXPECT_EQ(saver.Load(), nullptr);
        // Puts a readable save in place, which the next pass overwrites with other damaged bytes.
        Played(saver, 2);
    }
    EXPECT_EQ(ReadBytes(_dir / "save.dat.damaged"), damaged[0]);
    EXPECT_EQ(ReadBytes(_dir / "save.dat.damaged.2"), damaged[1]);
    EXPECT_EQ(ReadBytes(_dir / "save.dat.damaged.3"), damaged[2]);
}

TEST_F(SaveFolder, WhenNoCopyCanBeKeptTheRunPlaysWithoutSaving) {
    // Every name for a kept copy is taken.
    WriteBytes(_dir / "save.dat.damaged", "x");
    // Numbering starts at 2 because the first copy has no number, so the loop and the line above
    // take 100 names together.
    for (int i = 2; i <= 100; ++i) {
        WriteBytes(_dir / ("save.dat.damaged." + std::to_string(i)), "x");
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"Damaged", [](const fs::path& f) { WriteBytes(f, "{broken"); }},
        {"Unreadable", [](const fs::path& f) { fs::create_directories(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes only the save itself; the taken names must stay for the second row.
        fs::remove_all(_dir / "save.dat");
        c.make(_dir / "save.dat");
        // The type is remembered as well as the bytes, because the folder row has no content to
        // compare.
        const auto before = fs::status(_dir / "save.dat").type();
        const std::string bytes = fs::is_regular_file(_dir / "save.dat") ? ReadBytes(_dir / "save.dat") : "";
        Engine::ScopedLogCapture log;
        GameSaver saver(_dir);
        EXPECT_EQ(saver.Load(), nullptr);
        EXPECT_FALSE(saver.SavingEnabled());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                                 "playing without saving so the old save is not overwritten"));
        // With saving switched off this call must change nothing on disk, which the comparison
        // with the earlier type and bytes confirms.
        Played(saver, 9);
        EXPECT_EQ(fs::status(_dir / "save.dat").type(), before);
        if (!bytes.empty()) {
            EXPECT_EQ(ReadBytes(_dir / "save.dat"), bytes);
        }
    }
}

TEST_F(SaveFolder, ADiskThatRefusesEverySaveSaysSoOnce) {
    GameSaver saver(_dir);
    // One save must succeed first, so that there is a previous save for the loop to find.
    Played(saver, 3);
    // The temporary file cannot be created while a folder sits in its place.
    fs::create_directories(_dir / "save.dat.tmp");
    Engine::ScopedLogCapture log;
    for (int level = 4; level < 9; ++level) {
        // Loading between the refused saves must not rearm the warning: five saves fail here, yet
        // one line is expected.
        EXPECT_EQ(saver.Load()->LevelNumber, 3) << "the previous save is kept";
        Played(saver, level);
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // The comparison is evaluated before the addition, and its result counts as 0 or 1.
        warnings += line.text.find("progress is not saved") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    fs::remove_all(_dir / "save.dat.tmp");
    // The same saver object is used, because it has to remember the earlier failure to report that
    // saving works again.
    Played(saver, 10);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "progress is saved again"));
    EXPECT_EQ(saver.Load()->LevelNumber, 10);
}
