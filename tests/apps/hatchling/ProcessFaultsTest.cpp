// What only the game process shows: termination signals save and end the run with an exit code
// that says it was interrupted; outputs named on the command line are never written over
// anything but a regular file and a failure is a non-zero exit; inputs that are not regular
// files are refused without waiting on them; a damaged or hostile save never stops the game.
#include "GameProcess.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace GameProcessTests;

namespace {

// Windowed runs draw with the software GL driver, whose threads leave allocations the leak
// checker reports at every exit; the exit code must be the game's own.
const std::vector<std::string> WindowedEnvironment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                      "ASAN_OPTIONS=detect_leaks=0"};

std::vector<std::string> Headless(const Scratch& scratch, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", scratch.DataDir().string(), "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A save as the game writes it, with the given members.
std::string Save(const std::string& members) {
    return "{\"$format\": 1, \"LevelNumber\": 4, \"Coins\": 120" + members + "}";
}

} // namespace

TEST(ProcessFaults, TerminationSignalsSaveAndExitAsInterrupted) {
    struct Case {
        const char* name;
        int signal;
        bool windowed;
    };
    const Case cases[] = {
        {"TermHeadless", SIGTERM, false},
        {"IntHeadless", SIGINT, false},
        {"HupHeadless", SIGHUP, false},
        {"TermWindowed", SIGTERM, true},
        {"IntWindowed", SIGINT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path report = scratch.Dir() / "report.json";
        std::vector<std::string> args = {"--data-dir", scratch.DataDir().string(), "--seed", "1", "--autoplay",
                                         "--levels", "25", "--report", report.string()};
        if (!c.windowed) {
            args.insert(args.begin(), "--headless");
        }
        GameProcess game(scratch, args, WindowedEnvironment);
        ASSERT_TRUE(game.WaitForOutput("Start-up 4")) << game.Output();
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(), 128 + c.signal) << game.Output();
        EXPECT_NE(game.Output().find("saving and stopping"), std::string::npos);
        std::string error;
        const auto save = Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error);
        ASSERT_TRUE(save) << error;
        EXPECT_TRUE((*save)["LevelNumber"].is_number_integer());
        EXPECT_TRUE(Engine::LoadJsonFile(report, error)) << "the run's report is written: " << error;
    }
}

TEST(ProcessFaults, OutputsReplaceOnlyRegularFilesAndFailuresExitNonZero) {
    Scratch scratch;
    const fs::path dir = scratch.Dir();
    std::ofstream(dir / "precious.txt") << "keep";
    fs::create_symlink(dir / "precious.txt", dir / "link.json");
    fs::create_directories(dir / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    struct Case {
        const char* flag;
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {"--report", dir / "link.json", "is a symbolic link, not a regular file; not replaced"},
        {"--report", dir / "folder.json", "is a folder, not a regular file; not replaced"},
        {"--report", dir / "fifo.json", "is a FIFO, not a regular file; not replaced"},
        {"--report", "/dev/full", "is a device, not a regular file; not replaced"},
        {"--report", dir / "missing" / "r.json", "does not exist"},
        {"--screenshot", dir / "link.json", "is a symbolic link, not a regular file; not replaced"},
        {"--screenshot", dir / "missing" / "s.png", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.file.string());
        std::vector<std::string> args = {"--data-dir", scratch.DataDir().string(), "--frames", "3", c.flag,
                                         c.file.string()};
        if (std::string(c.flag) == "--report") {
            args.insert(args.begin(), "--headless");
        }
        GameProcess game(scratch, args, WindowedEnvironment);
        EXPECT_EQ(game.Wait(), 1) << game.Output();
        EXPECT_NE(game.Output().find(std::string(c.flag) + ": " + c.file.string() + ": "), std::string::npos)
            << game.Output();
        EXPECT_NE(game.Output().find(c.message), std::string::npos) << game.Output();
    }
    EXPECT_EQ(ReadText(dir / "precious.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
}

TEST(ProcessFaults, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    Scratch scratch;
    const fs::path fifo = scratch.Dir() / "level.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path big = scratch.Dir() / "remote.json";
    std::ofstream(big) << "{\"FirstAdsLevel\": 3" << std::string((1 << 20) + 1, ' ') << "}";
    struct Case {
        std::vector<std::string> args;
        const char* message;
        int code;
    };
    const Case cases[] = {
        {{"--scene", fifo.string()}, "not a regular file (a FIFO)", 1},
        {{"--remote-config", big.string()}, "the file is larger than the limit of 1 MiB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "30"});
        GameProcess game(scratch, Headless(scratch, args));
        EXPECT_EQ(game.Wait(), c.code) << game.Output();
        EXPECT_NE(game.Output().find(c.message), std::string::npos) << game.Output();
    }
}

TEST(ProcessFaults, HostileSavesAndLevelNumbersNeverStopTheGame) {
    struct Case {
        const char* name;
        std::string save; // empty: none
        std::vector<std::string> flags;
        bool keptAside;
    };
    const Case cases[] = {
        {"DeepNesting", Save(", \"Junk\": " + std::string(300'000, '[') + std::string(300'000, ']')), {}, true},
        {"UpgradeLevelAtTheEndOfInt", Save(", \"HeroDamageLevel\": 2147483647"), {}, true},
        {"LevelAtTheEndOfInt", Save(", \"LevelNumber\": 2147483647"), {}, true},
        {"HighestLevel", "", {"--level", "1000000000"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        if (!c.save.empty()) {
            std::ofstream(scratch.DataDir() / "save.dat") << c.save;
        }
        std::vector<std::string> flags = c.flags;
        flags.insert(flags.end(), {"--frames", "120"});
        GameProcess game(scratch, Headless(scratch, flags));
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_EQ(fs::exists(scratch.DataDir() / "save.dat.damaged"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(ReadText(scratch.DataDir() / "save.dat.damaged"), c.save);
        }
        std::string error;
        EXPECT_TRUE(Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error)) << error;
    }
}

TEST(ProcessFaults, AContentErrorInTheMiddleOfARunKeepsTheProgressMadeBeforeIt) {
    struct Case {
        const char* name;
        std::string level02; // what the second level file becomes
        const char* message;
    };
    const Case cases[] = {
        {"BrokenJson", "{\"objects\": [", "levels/level02.json: /: invalid JSON"},
        {"NoInstaller", "{\"objects\": [{\"name\": \"a\"}]}", "no object carries the LevelSceneInstaller a level needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path content = scratch.Dir() / "content";
        fs::copy(HATCHLING_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / "levels" / "level02.json", std::ios::trunc) << c.level02;
        GameProcess game(scratch, Headless(scratch, {"--content", content.string(), "--autoplay", "--levels", "3"}));
        EXPECT_EQ(game.Wait(), 1) << game.Output();
        EXPECT_NE(game.Output().find(c.message), std::string::npos) << game.Output();
        std::string error;
        const auto save = Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error);
        ASSERT_TRUE(save) << error;
        EXPECT_EQ((*save)["LevelNumber"], 2) << "the first level was played and counted";
    }
}
