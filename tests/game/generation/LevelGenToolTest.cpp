// The designers' tool end to end: byte-identical output for a seed, seeds stored by next and
// previous, previews, the content check, failures that write nothing, and the seed catalog of
// the shipped levels.
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both folders come from macros set by the build, so the tests do not depend on the working
// directory.
const fs::path DataDir = HATCHLING_TEST_DATA_DIR;
const fs::path Tool = fs::path(HATCHLING_BIN_DIR) / "hatchling-levelgen";

// The code stays -1 when the command did not exit normally, which no test accepts as a result.
struct Result {
    int code = -1;
    std::string out;
};

// Wraps text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'. Other characters, spaces and dollar signs
// included, need no escape there.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, so two missing files would compare equal; check that one side has content
// before relying on equality.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the real executable on a private copy of the fixture content. SetUp builds a fresh folder
// for each test, Run and P work inside it, and TearDown deletes it, so a test may change parameter
// files and levels freely.
class LevelGenTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and the process id together keep tests apart when several processes run
        // them at the same time.
        _dir = fs::temp_directory_path() /
               ("levelgen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same name and process id may have left; a missing
        // folder is not an error for remove_all.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // A copy of the fixture content, so seeds written back do not touch the repository.
        fs::copy(DataDir / "content", _dir / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the tool through the shell and returns its exit code with its output. The arguments go
    // in unquoted so that one string can hold several options, which means callers must quote
    // paths themselves, usually through P. Each call overwrites output.txt, so only the returned
    // text keeps an earlier result.
    Result Run(const std::string& args) {
        const fs::path output = _dir / "output.txt";
        // The redirection of stderr must follow that of stdout, otherwise error messages would
        // miss the file and the message checks would find nothing.
        const std::string command = Quote(Tool.string()) + " --content " +
                                    Quote((_dir / "content").string()) + " " + args + " > " +
                                    Quote(output.string()) + " 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, so the code has to be unpacked,
        // and only after a normal exit.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(output)};
    }
    // Gives an absolute path in the test folder, already quoted for Run. Use _dir directly for
    // file access in C++, where the quotes would become part of the name.
    std::string P(const std::string& relative) const { return Quote((_dir / relative).string()); }

    fs::path _dir;
};

} // namespace

// The first two runs use the stored seed through two spellings of the same request, a subcommand
// with -o and plain options with --out, and must agree to the byte. The third overrides the seed
// with 6, while the file stores 5, and must differ.
TEST_F(LevelGenTool, SameSeedWritesByteIdenticalLevels) {
    ASSERT_EQ(Run("generate " + P("content/levelgen/small.json") + " -o " + P("a.json")).code, 0);
    ASSERT_EQ(Run("--params " + P("content/levelgen/small.json") + " --out " + P("b.json")).code, 0);
    ASSERT_EQ(Run("generate " + P("content/levelgen/small.json") + " --seed 6 -o " + P("c.json")).code, 0);
    const std::string a = Read(_dir / "a.json");
    // Rules out the case where both files are missing and compare equal as empty strings.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Read(_dir / "b.json"));
    EXPECT_NE(a, Read(_dir / "c.json"));
    EXPECT_NE(a.find("\"_levelType\": \"Default\""), std::string::npos);
    EXPECT_NE(a.find("\"template\": \"chunks/Start.json\""), std::string::npos);
}

// The seed is stored in the parameter file itself: --next moves it from 5 to 6 and --prev-seed
// moves it back to 5. The last run must then rebuild the first level exactly, so a level may
// depend on nothing that the step in between left behind.
TEST_F(LevelGenTool, NextAndPreviousStoreTheSeedAndRestoreTheLevel) {
    const std::string params = P("content/levelgen/small.json");
    ASSERT_EQ(Run("generate " + params + " -o " + P("before.json")).code, 0);
    ASSERT_EQ(Run("generate " + params + " --next -o " + P("next.json")).code, 0);
    EXPECT_NE(Read(_dir / "content/levelgen/small.json").find("\"Seed\": 6"), std::string::npos);
    EXPECT_EQ(Read(_dir / "next.json"),
              (Run("generate " + params + " --dry-run").code, Read(_dir / "next.json")));
    ASSERT_EQ(Run("generate " + params + " --prev-seed -o " + P("after.json")).code, 0);
    EXPECT_NE(Read(_dir / "content/levelgen/small.json").find("\"Seed\": 5"), std::string::npos);
    EXPECT_EQ(Read(_dir / "before.json"), Read(_dir / "after.json"));
}

TEST_F(LevelGenTool, StatsAndPreviews) {
    const Result stats = Run("generate " + P("content/levelgen/boss.json") + " --stats --preview " +
                             P("level.png") + " --curves " + P("curves.png"));
    ASSERT_EQ(stats.code, 0) << stats.out;
    // The run of spaces belongs to the expected text, so a change to the column width of the
    // statistics breaks this check.
    EXPECT_NE(stats.out.find("finish       chunks/FinishRaptor.json"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("level type   Boss"), std::string::npos);
    EXPECT_NE(stats.out.find("deviation"), std::string::npos);
    EXPECT_NE(stats.out.find("unique tags"), std::string::npos);
    for (const char* png : {"level.png", "curves.png"}) {
        const std::string bytes = Read(_dir / png);
        // This must be an ASSERT, since substr with a start of 1 throws on an empty string when
        // the image was not written.
        ASSERT_GT(bytes.size(), 1000u) << png;
        // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset
        // of 1.
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << png;
    }
}

// Without -o the level goes to content/levels under the name of the parameter file, and rearrange
// reads and rewrites that same file. The level must therefore be generated first, and its text
// saved before the second run replaces it.
TEST_F(LevelGenTool, RearrangeKeepsTheChunksAndRewritesTheLevel) {
    const std::string params = P("content/levelgen/small.json");
    ASSERT_EQ(Run("generate " + params).code, 0);
    const std::string before = Read(_dir / "content/levels/small.json");
    const Result result = Run("rearrange " + params);
    ASSERT_EQ(result.code, 0) << result.out;
    const std::string after = Read(_dir / "content/levels/small.json");
    // Pulls the chunk selection and the random state out of the data stored with the level's first
    // object. The chunks are sorted because rearranging may change their order but not which ones
    // are used or how often.
    auto selection = [](const std::string& text) {
        // The value is copied out of the parsed document, which is a temporary and is gone after
        // this statement.
        const auto info = Engine::Json::parse(text)["objects"][0]["$generation"];
        auto chunks = info["SelectedChunksSet"].get<std::vector<std::string>>();
        std::sort(chunks.begin(), chunks.end());
        return std::pair(chunks, info["RandomState"].dump());
    };
    const auto [chunksBefore, stateBefore] = selection(before);
    const auto [chunksAfter, stateAfter] = selection(after);
    EXPECT_EQ(chunksAfter, chunksBefore);
    EXPECT_EQ(chunksAfter.size(), 5u);
    EXPECT_NE(stateAfter, stateBefore) << "the random sequence continues, it does not restart";

    // With --level the tool takes the level from the given file. A missing one is a failed run
    // with exit code 1, not a usage error with code 2.
    const Result missing = Run("rearrange " + params + " --level " + P("none.json"));
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("none.json: cannot open file"), std::string::npos) << missing.out;
}

// Renames the boss to one for which the library has no finish chunk, so generation fails after
// --next has already picked the new seed. Neither the level nor the seed may reach the disk in
// that case.
TEST_F(LevelGenTool, FailedRunWritesNothing) {
    std::string params = Read(_dir / "content/levelgen/boss.json");
    // The 9 is the length of the replaced name. If the fixture stops using that boss, find returns
    // npos and replace throws, so the test fails instead of running with unchanged parameters.
    params.replace(params.find("Raptormon"), 9, "Stegomon");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(_dir / "content/levelgen/stego.json") << params;
    const Result result =
        Run("generate " + P("content/levelgen/stego.json") + " --next -o " + P("stego-level.json"));
    EXPECT_EQ(result.code, 1);
    // The message names the seed that was tried, 6, although the file still holds 5.
    EXPECT_NE(result.out.find("levelgen/stego.json (seed 6): Не удалось найти нужный финальный чанк"),
              std::string::npos)
        << result.out;
    EXPECT_FALSE(fs::exists(_dir / "stego-level.json"));
    EXPECT_EQ(Read(_dir / "content/levelgen/stego.json"), params); // the seed was not moved on
}

// Fixes the exit codes that scripts can rely on: 0 for help, 2 for a wrong command line. Failed
// runs and failed checks in the other tests give 1.
TEST_F(LevelGenTool, UsageErrorsAndHelp) {
    const Result help = Run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"generate", "rearrange", "stats", "batch", "check", "catalog"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
        EXPECT_EQ(Run(std::string(command) + " --help").code, 0) << command;
    }
    struct Case {
        const char* args;
        const char* message;
    };
    // The test creates no x.json, so these messages have to come from checking the arguments
    // before a parameter file is opened.
    const Case cases[] = {
        {"generate x.json --seed 1.5", "--seed: '1.5' is not a whole number"},
        {"generate x.json --next --prev", "--next and --prev exclude each other"},
        {"generate x.json --frobnicate", "unknown option --frobnicate"},
        {"explode", "unknown command 'explode'"},
        {"catalog x.json --seeds 9..3", "--seeds: '9..3' is not a range A..B"},
        {"generate", "generate needs exactly one parameter file"},
    };
    for (const auto& c : cases) {
        const Result result = Run(c.args);
        EXPECT_EQ(result.code, 2) << c.args;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << c.args << ": " << result.out;
    }
}

// Checks one broken content folder in two ways, first as an argument to check and then in place of
// the folder named by --content. The sound fixture content must pass before that, or the later
// failures would prove little.
TEST_F(LevelGenTool, CheckReportsFileAndPointer) {
    EXPECT_EQ(Run("check").code, 0);
    // A folder given to check is the content to check, whatever --content says.
    fs::copy(DataDir / "bad-content", _dir / "other", fs::copy_options::recursive);
    const Result folder = Run("check " + P("other"));
    EXPECT_EQ(folder.code, 1) << folder.out;
    EXPECT_NE(folder.out.find("chunks/Bad.json: /components/0/TotalDanger"), std::string::npos) << folder.out;
    // The old content has to go first: the copy does not overwrite existing files and would fail
    // on a name that is in both folders.
    fs::remove_all(_dir / "content");
    fs::copy(DataDir / "bad-content", _dir / "content", fs::copy_options::recursive);
    const Result result = Run("check");
    EXPECT_EQ(result.code, 1);
    // One run must report all of these, so the check may not stop at the first error. A message
    // names the file relative to the content folder, and for a fault inside a file also the JSON
    // pointer to the value.
    for (const char* line : {
             "chunks/Bad.json: /components/0/TotalDanger: value -1 is below the minimum 0",
             "chunks/Bad.json: /components/0/Tags/1: unknown EChunkTag name 'Fish'",
             "chunks/Bad.json: /components/0/Danger: unknown field",
             "chunks/Bad.json: /children/0/components/0: a slow-down trap needs an id",
             "chunks/NoComponent.json: /components: the template's root has no Chunk component",
             "levelgen/broken.json: /Length: value 50 is above the maximum 40",
             "../outside.json: not a content path",
             "levelgen/unsafe.json: /Generation: the chunk library 'levelgen/generation.json' could not be "
             "loaded",
         }) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }
}

// No output is given, so each level lands in content/levels under the name of its parameter file.
// Adding a parameter file to the fixture content changes the expected count.
TEST_F(LevelGenTool, BatchGeneratesEveryParameterFile) {
    const Result result = Run("batch " + P("content/levelgen"));
    EXPECT_EQ(result.code, 0) << result.out;
    EXPECT_NE(result.out.find("2 of 2 levels generated"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::exists(_dir / "content/levels/small.json"));
    EXPECT_TRUE(fs::exists(_dir / "content/levels/boss.json"));
}

// The seed catalog of the shipped levels is checked in, so a change that alters generated
// levels shows in review. After an intended change, regenerate it with
//   HATCHLING_UPDATE_CATALOG=1 ctest --preset debug -R SeedCatalog
TEST(LevelGenCatalog, SeedCatalogOfShippedLevels) {
    // This test reads the shipped content in place and not a copy, so it may only use commands
    // that leave the content unchanged.
    const fs::path content = HATCHLING_DEFAULT_CONTENT_DIR;
    const fs::path catalogDir = DataDir / "catalog";
    // Only the presence of the variable counts; setting it to 0 also turns the update on.
    const bool update = std::getenv("HATCHLING_UPDATE_CATALOG") != nullptr;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(content / "levelgen")) {
        const std::string name = entry.path().filename().string();
        // Other files in the folder are passed over, so a new level takes part only if its name
        // starts with this prefix.
        if (!name.starts_with("level")) {
            continue;
        }
        ++levels;
        const fs::path output =
            fs::temp_directory_path() / ("catalog-" + std::to_string(::getpid()) + ".txt");
        // Seeds 0 to 19 are listed for each level. Only stdout goes into the catalog file, so
        // messages on stderr cannot end up in the comparison.
        const std::string command = Quote(Tool.string()) + " --content " + Quote(content.string()) +
                                    " catalog " + Quote(entry.path().string()) + " --seeds 0..19 > " +
                                    Quote(output.string());
        const int status = std::system(command.c_str());
        const std::string catalog = Read(output);
        fs::remove(output);
        // An EXPECT lets the loop go on, so one run shows the differences of all levels and not
        // just the first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << "\n" << catalog;
        const fs::path expected = catalogDir / (entry.path().stem().string() + ".txt");
        if (update) {
            fs::create_directories(catalogDir);
            std::ofstream(expected, std::ios::binary) << catalog;
        } else {
            EXPECT_EQ(catalog, Read(expected)) << name
                                               << ": generated levels changed; if intended, regenerate the "
                                                  "catalog (see the comment of this test)";
        }
    }
    // Guards against a wrong or nearly empty folder, where the loop would compare little or
    // nothing and still pass.
    EXPECT_GE(levels, 10);
}

// Writes small levels, prefabs and a configuration into the content copy, most with one fault, and
// expects a single check to report each fault at its place. The sound files among them must not be
// mentioned.
TEST_F(LevelGenTool, CheckFollowsLevelsTemplatesAndConfigurationsAsTheGameLoadsThem) {
    const fs::path content = _dir / "content";
    // The folders must exist before write is used, because an output stream creates files but not
    // folders.
    fs::create_directories(content / "levels");
    fs::create_directories(content / "prefabs");
    fs::create_directories(content / "configs");
    auto write = [&](const std::string& path, const std::string& text) {
        std::ofstream(content / path) << text;
    };
    // Shared by the levels that must pass the installer check, so that only their templates can
    // cause a message.
    const std::string installer = R"({"name": "Root", "components": [{"$type": "LevelSceneInstaller"}]})";
    write("levels/empty.json", R"({"objects": []})");
    write("levels/noinstaller.json", R"({"objects": [{"name": "a"}]})");
    write("levels/good.json", R"({"objects": [)" + installer + R"(, {"template": "prefabs/A.json"}]})");
    write("levels/broken.json", R"({"objects": [)");
    // The installer is object 0, so the four templates are objects 1 to 4, and the pointers
    // expected below use these numbers. Adding an object in front shifts them.
    write("levels/templates.json", R"({"objects": [)" + installer + R"(,
        {"template": "prefabs/Missing.json"}, {"template": "../../etc/passwd"}, {"template": "prefabs/Loop.json"},
        {"template": "prefabs/Deep.json"}]})");
    write("prefabs/A.json", R"({"name": "A", "children": [{"template": "prefabs/B.json"}]})");
    write("prefabs/B.json", R"({"name": "B"})");
    // Loop and Loop2 contain each other. The error is expected where the circle closes, at the
    // child of Loop2 that leads back to Loop, and not in the level that started it.
    write("prefabs/Loop.json", R"({"name": "L", "children": [{"template": "prefabs/Loop2.json"}]})");
    write("prefabs/Loop2.json",
          R"({"name": "L2", "children": [{"name": "x", "template": "prefabs/Loop.json"}]})");
    // The brackets balance, so this is well-formed JSON that fails only because its 5000 levels
    // exceed the limit of 100.
    write("prefabs/Deep.json", std::string(5000, '[') + std::string(5000, ']'));
    // A configuration naming a creature template that does not exist.
    Engine::Json base =
        Engine::Json::parse(Read(fs::path(HATCHLING_DEFAULT_CONTENT_DIR) / "configs/V00.json"));
    base["Skins"]["Skins"][0]["CommonPrefab"] = "prefabs/hero/Missing.json";
    write("configs/V00.json", base.dump());
    const Result result = Run("check");
    EXPECT_EQ(result.code, 1) << result.out;
    for (const std::string line : {
             "levels/empty.json: /objects: a level needs objects, and this one has none",
             "levels/noinstaller.json: /objects: no object carries the LevelSceneInstaller a level needs",
             "levels/broken.json: /: invalid JSON",
             "levels/templates.json: /objects/1/template: prefabs/Missing.json: template not found",
             "levels/templates.json: /objects/2/template: template path '../../etc/passwd' must be relative "
             "and "
             "stay inside the content folder",
             "prefabs/Loop2.json: /children/0/template: template 'prefabs/Loop.json' contains itself",
             "levels/templates.json: /objects/4/template: prefabs/Deep.json: ",
             "nested deeper than 100 levels",
             "configs/V00.json: /Skins/Skins/0/CommonPrefab: template 'prefabs/hero/Missing.json' not found",
         }) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }
    // A substring search suffices to show silence here, because a message about a file begins with
    // its path.
    EXPECT_EQ(result.out.find("good.json"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("prefabs/A.json"), std::string::npos) << result.out;
}
