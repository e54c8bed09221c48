// Player preferences on disk, the data folder (override and the platform's own), key names.
#include "engine/platform/Preferences.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/KeyNames.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

// Exercises three platform pieces against real files: a key-value store saved as JSON, the lookup
// of the data folder, and the table of key names. The disk tests start from an emptied temp folder
// whose name joins the running test's name and the process id, so parallel processes do not share
// one. Persistence is checked by building a second store on the same path, since that object can
// know only what the first one wrote. Log output is captured where a failure is meant to be
// reported rather than thrown.
std::filesystem::path FreshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("hatchling_platform_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TEST(Preferences, ValuesSurviveARestart) {
    const auto file = FreshFolder() / Preferences::FileName;
    {
        // The inner scope destroys this object before the file is opened again, so the checks
        // below it read from disk and not from leftover memory.
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("gamesPlayedSaveName"));
        EXPECT_TRUE(prefs.SetInt("gamesPlayedSaveName", 41));
        EXPECT_TRUE(prefs.SetFloat("volume", 0.25f));
        EXPECT_TRUE(prefs.SetString("name", "Rex"));
        // Writes the same key a second time; 42 must replace 41 in the file rather than sit beside
        // it.
        EXPECT_TRUE(prefs.SetInt("gamesPlayedSaveName", 42));
        EXPECT_TRUE(prefs.SetInt("gone", 1));
        EXPECT_TRUE(prefs.DeleteKey("gone"));
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("gamesPlayedSaveName"), 42);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Rex");
    EXPECT_FALSE(prefs.HasKey("gone"));
    // Writing goes through a sibling named with ".tmp" added; a finished write must not leave it
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Preferences, WrongKindOrRangeGivesTheFallback) {
    const auto file = FreshFolder() / Preferences::FileName;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store reads it. 3000000000 is valid JSON but above 2147483647, the largest
    // 32-bit int, and 2.5 would lose its fraction, so neither may come back as an int.
    std::ofstream(file) << R"({"text": "7", "big": 3000000000, "fraction": 2.5, "list": [1], "count": 3})";
    ScopedLogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/list: ignored preference of unsupported kind"));
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetInt("fraction", -1), -1);
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetInt("count"), 3);
    // Conversion goes one way: the whole number 3 can be read as a float, yet asking for it as a
    // string gives the fallback.
    EXPECT_FLOAT_EQ(prefs.GetFloat("count"), 3.f);
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("list"));
}

TEST(Preferences, DamagedFileStartsEmptyWithAWarningAndIsReplacedOnWrite) {
    const auto file = FreshFolder() / Preferences::FileName;
    std::ofstream(file) << "{\"count\": 3,";
    ScopedLogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid JSON"));
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_TRUE(prefs.SetInt("count", 4));
    // A temporary store parses the file afresh, which proves the damaged text was replaced on
    // disk.
    EXPECT_EQ(Preferences(file).GetInt("count"), 4);
}

TEST(Preferences, RefusesValuesJsonCannotHold) {
    const auto file = FreshFolder() / Preferences::FileName;
    ScopedLogCapture log;
    Preferences prefs(file);
    // The bytes 0xff and 0xfe cannot occur in UTF-8, and JSON has no notation for infinity, so
    // both setters must return false and leave the key unset.
    EXPECT_FALSE(prefs.SetString("bad", "\xff\xfe"));
    EXPECT_FALSE(prefs.SetFloat("inf", std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(prefs.SetInt("good", 1)) << "a refused value must not block later writes";
    EXPECT_FALSE(prefs.HasKey("bad"));
}

TEST(Preferences, FailedWriteIsReportedAndTheOldFileKept) {
    const auto folder = FreshFolder();
    const auto file = folder / Preferences::FileName;
    Preferences prefs(file);
    ASSERT_TRUE(prefs.SetInt("count", 1));
    // A folder sitting at the temporary file's path makes opening that file for writing fail,
    // which simulates a disk that refuses writes without needing special permissions.
    std::filesystem::create_directories(file.string() + ".tmp");
    ScopedLogCapture log;
    EXPECT_FALSE(prefs.SetInt("count", 2));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences not written"));
    EXPECT_EQ(Preferences(file).GetInt("count"), 1);
    // A disk that refuses every write says so once, and says when writing works again.
    EXPECT_FALSE(prefs.SetInt("count", 3));
    EXPECT_FALSE(prefs.SetInt("count", 4));
    // Three writes failed since the capture began (2, 3 and 4), but one line is expected. Each
    // comparison adds 0 or 1 to the sum.
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        warnings += line.text.find("preferences not written") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    // Clearing the obstacle lets the next write through, which must also log the recovery.
    std::filesystem::remove_all(file.string() + ".tmp");
    EXPECT_TRUE(prefs.SetInt("count", 5));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "preferences are written again"));
    EXPECT_EQ(Preferences(file).GetInt("count"), 5);
}

TEST(DataDirectory, OverrideIsCreatedAndAFileInItsPlaceIsRefused) {
    // Neither "given" nor "data" exists yet, so resolving has to create both levels.
    const auto folder = FreshFolder() / "given" / "data";
    std::string error;
    std::optional<DataDirectory> dir = DataDirectory::Resolve(folder, error);
    ASSERT_TRUE(dir) << error;
    EXPECT_EQ(dir->Path(), folder);
    EXPECT_EQ(dir->File("save.dat"), folder / "save.dat");
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    const auto notAFolder = folder / "file";
    std::ofstream(notAFolder) << "x";
    EXPECT_FALSE(DataDirectory::Resolve(notAFolder, error));
    EXPECT_EQ(error, notAFolder.string() + ": data directory exists but is not a folder");
}

TEST(DataDirectory, WithoutOverrideUsesThePlatformFolderOfTheGame) {
    const auto home = FreshFolder();
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The text is copied before setenv runs, because changing the variable may invalidate the
    // pointer getenv returned. Afterwards that pointer is used just to tell unset from empty.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string error;
    std::optional<DataDirectory> dir = DataDirectory::Resolve("", error);
    // The environment is put back before the first assertion: a failing ASSERT leaves the test at
    // once and would otherwise pass the altered variable on to later tests in this process.
    if (previous) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(dir) << error;
    EXPECT_EQ(std::filesystem::weakly_canonical(dir->Path()),
              std::filesystem::weakly_canonical(home / "Hatchling" / "Hatchling"));
    EXPECT_TRUE(std::filesystem::is_directory(dir->Path()));
}

TEST(KeyNames, PlatformKeyNamesAreKnown) {
    // The lower-case "left" is listed beside "Left" because case must not matter.
    for (const char* name : {"Left", "Right", "Up", "Down", "Space", "Return", "Escape", "A", "F1", "left"}) {
        EXPECT_TRUE(IsKeyName(name)) << name;
    }
    for (const char* name : {"", "Spacebar", "LeftArrow", "Ctrl+A"}) {
        EXPECT_FALSE(IsKeyName(name)) << name;
    }
}
