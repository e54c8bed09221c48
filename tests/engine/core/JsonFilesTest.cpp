// The one JSON parse (nesting limit with the pointer of the first value too deep) and the file
// helpers under it: reads refuse what is not a regular file or is too large, writes refuse to
// replace anything but a regular file and report every failure.
#include "engine/core/Files.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The pointer to a value inside lists that each hold it as their first item: Zeros(3) is "/0/0/0".
std::string Zeros(int count) {
    std::string pointer;
    for (int i = 0; i < count; ++i) {
        pointer += "/0";
    }
    return pointer;
}

// Wraps the inner text in the given number of lists: Nested(2) is "[[1]]".
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

// Gives each test a folder of its own, named after the test and the process id so that test runs
// at the same time do not meet in one folder.
class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("hatchling-jsonfiles-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Leftovers from an earlier run that never reached TearDown must go first, because mkfifo
        // and create_symlink fail when the name is already taken.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    static void Write(const fs::path& file, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path _dir;
};

} // namespace

TEST(ParseJson, RefusesNestingBeyondTheLimitNamingWhere) {
    struct Case {
        const char* name;
        std::string text;
        // For a refusal this is only the start of the expected message.
        std::string error; // empty: parses
    };
    // With a limit of 100, the first value too deep sits at level 101, so its pointer has 100
    // steps. In InAnUnknownMember, three of them are the two member names and the index 1 after
    // the 7, which leaves MaxJsonDepth - 3 zeros. Names in a pointer are escaped: "~" becomes "~0"
    // and "/" becomes "~1".
    const Case cases[] = {
        {"AtTheLimit", Nested(Engine::MaxJsonDepth), ""},
        {"OneTooDeep", Nested(Engine::MaxJsonDepth + 1),
         "doc.json: " + Zeros(Engine::MaxJsonDepth) + ": nested deeper than 100 levels"},
        {"InAnUnknownMember", R"({"LevelNumber": 3, "x~y": {"a/b": [7, )" + Nested(300'000) + "]}}",
         "doc.json: /x~0y/a~1b/1" + Zeros(Engine::MaxJsonDepth - 3) + ": nested deeper than 100 levels"},
        {"DeepObjectsUnclosed",
         [] {
             std::string text;
             // The objects are never closed, yet the expected error points down the chain of "a"
             // members instead of at the top as for unclosed text: the depth must be noticed while
             // descending, before the end of the text is reached.
             for (int i = 0; i < 200'000; ++i) {
                 text += R"({"a":)";
             }
             return text;
         }(),
         "doc.json: /a/a/a/a/a/a/a/a/a/a"},
        {"Unclosed", "{\"a\": [1, 2", "doc.json: /: invalid JSON: "},
        {"NumberBeyondDouble", R"({"a": {"b": [1, -1e400]}})",
         "doc.json: /a/b/1: number -1e400 is beyond the range of numbers"},
        {"NumberBeyondDoubleAtTheTop", "1e999", "doc.json: /: number 1e999 is beyond the range of numbers"},
        {"Empty", "", "doc.json: /: invalid JSON: "},
        {"TrailingText", "{} x", "doc.json: /: invalid JSON: "},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto json = Engine::ParseJson(c.text, "doc.json", error);
        if (c.error.empty()) {
            EXPECT_TRUE(json) << c.name << ": " << error;
        } else {
            EXPECT_FALSE(json) << c.name;
            // rfind from position 0 asks whether the error starts with the expected text. The
            // detail after "invalid JSON: " is left open, and the cut to 300 characters keeps a
            // failure readable when the pointer is long.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error.substr(0, 300);
        }
    }
}

// The depth-limited parse builds the document itself: it must be the library's own, member
// order, number kinds and repeated keys included.
TEST(ParseJson, BuildsTheSameDocumentAsTheLibrary) {
    const std::string environment = [] {
        std::ifstream in(fs::path(HATCHLING_DEFAULT_CONTENT_DIR) / "prefabs/environment/Jungle.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A stream that could not be opened gives an empty string, so this stops the test at the cause
    // instead of at a later parse error.
    ASSERT_GT(environment.size(), 1000u);
    const std::string texts[] = {
        R"({"z": 1, "a": [true, false, null], "m": {"y": -3, "b": 18446744073709551615, "f": 0.25}})",
        R"({"key": 1, "key": 2, "other": "x"})",
        R"(["\u00e9t\u00e9", "a\"b\\c", "", [], {}, [[[[]]]], -0.0, 1e300, 7])",
        R"("just a string")",
        "42",
        environment,
    };
    for (const std::string& text : texts) {
        std::string error;
        const auto parsed = Engine::ParseJson(text, "doc.json", error);
        ASSERT_TRUE(parsed) << error;
        const Engine::Json expected = Engine::Json::parse(text);
        EXPECT_EQ(*parsed, expected) << text.substr(0, 80);
        // Numbers of different kinds can compare equal, such as 1 and 1.0, so the written text is
        // compared as well.
        EXPECT_EQ(parsed->dump(), expected.dump()) << text.substr(0, 80);
    }
}

TEST_F(Folder, ReadRefusesWhatIsNotARegularFileOfSensibleSize) {
    Write(_dir / "ok.json", "{}");
    // 2002 bytes of valid JSON, over the limit of 1000 passed below, so that size is the only
    // ground for refusing it.
    Write(_dir / "big.json", std::string(2000, ' ') + "{}");
    fs::create_directories(_dir / "folder.json");
    ASSERT_EQ(::mkfifo((_dir / "fifo.json").c_str(), 0644), 0);
    fs::create_symlink(_dir / "ok.json", _dir / "link.json");
    struct Case {
        const char* name;
        const char* error; // empty: read
    };
    const Case cases[] = {
        {"ok.json", ""},
        {"link.json", ""}, // a link to a regular file is read
        {"missing.json", "cannot open file: No such file or directory"},
        {"folder.json", "not a regular file (a folder)"},
        {"fifo.json", "not a regular file (a FIFO)"}, // and it does not wait for a writer
        {"big.json", "the file is larger than the limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        std::string bytes, error;
        const bool ok = Engine::ReadRegularFile(_dir / c.name, bytes, error, 1000);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ok) << c.name << ": " << error;
            // Holds for the link too, since it points at ok.json and must give that file's bytes.
            EXPECT_EQ(bytes, "{}");
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(error, (_dir / c.name).string() + ": " + c.error);
        }
    }
    std::string error;
    // A device that never runs out of bytes has to be refused for its kind, as reading it to the
    // end would not finish. LoadJsonFile passes the file error on with the path and no JSON
    // pointer.
    EXPECT_FALSE(Engine::LoadJsonFile("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: not a regular file (a device)");
}

TEST_F(Folder, WriteReplacesOnlyRegularFilesAndReportsFailures) {
    Write(_dir / "old.json", "old");
    // Both links below point at this file, so its content at the end tells whether a write went
    // through either of them.
    Write(_dir / "target.txt", "keep");
    fs::create_symlink(_dir / "target.txt", _dir / "link.json");
    fs::create_directories(_dir / "folder.json");
    ASSERT_EQ(::mkfifo((_dir / "fifo.json").c_str(), 0644), 0);
    // A link planted where the temporary goes is removed, not followed.
    fs::create_symlink(_dir / "target.txt", _dir / "planted.json.tmp");
    struct Case {
        // A full path instead of a name in the folder, so that a device can stand in the same
        // table.
        fs::path file;
        std::string error; // empty: written
    };
    const Case cases[] = {
        {_dir / "new.json", ""},
        {_dir / "old.json", ""},
        {_dir / "planted.json", ""},
        {_dir / "link.json", "is a symbolic link, not a regular file; not replaced"},
        {_dir / "folder.json", "is a folder, not a regular file; not replaced"},
        {_dir / "fifo.json", "is a FIFO, not a regular file; not replaced"},
        {"/dev/full", "is a device, not a regular file; not replaced"},
        {_dir / "no" / "such.json", "the folder " + (_dir / "no").string() + " does not exist"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool ok = Engine::WriteFileAtomically(c.file, "new", error);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << c.file << ": " << error;
            EXPECT_EQ(Read(c.file), "new");
            // symlink_status looks at the name itself, where a plain exists would follow a link to
            // its target. After a successful write no temporary may remain under that name,
            // neither a file nor the planted link.
            EXPECT_FALSE(fs::exists(fs::symlink_status(c.file.string() + ".tmp"))) << c.file;
        } else {
            EXPECT_FALSE(ok) << c.file;
            // Refusals are compared whole, path included, unlike the parse errors above.
            EXPECT_EQ(error, c.file.string() + ": " + c.error);
        }
    }
    // Neither the planted temporary nor link.json may have carried "new" into the file they point
    // at.
    EXPECT_EQ(Read(_dir / "target.txt"), "keep");
    // An unchanged target is not enough: renaming a temporary over the link would spare the target
    // but turn the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(_dir / "link.json"));
}
