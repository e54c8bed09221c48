// What only the game process shows: termination signals save and end the run with an exit code
// that says it was interrupted; outputs named on the command line are never written over
// anything but a regular file, and a failure (a full disk too) is a non-zero exit; inputs that
// are not regular files are refused without waiting on them; every reader refuses deep nesting
// once, naming file and pointer; a damaged, hostile or extreme save never stops the game; content
// errors stop the run naming file and pointer, keeping the progress made before them.
#include "GameProcess.h"

#include "engine/core/Json.h"
#include "game/profiles/GameProfile.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace GameProcessTests;

namespace {

// Windowed runs draw with the software GL driver, whose threads leave allocations the leak
// checker reports at every exit; the exit code must be the game's own.
const std::vector<std::string> WindowedEnvironment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                      "ASAN_OPTIONS=detect_leaks=0"};

// Puts the common arguments in front of the given ones: no window, data kept in the scratch
// folder, a fixed seed. Nothing here ends the run, so callers pass --frames or --levels
// themselves.
std::vector<std::string> Headless(const Scratch& scratch, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", scratch.DataDir().string(), "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A document nested far past the limit, and the pointer where reading it stops.
const std::string DeepDocument = "{\"Deep\": " + std::string(300'000, '[') + std::string(300'000, ']') + "}";
// The root object is level 1 and the array at /Deep level 2, so each further /0 adds one. With a
// limit of 100, the loop appends 99 of them and the pointer names level 101, the first one past
// the limit.
const std::string DeepPointer = [] {
    std::string pointer = "/Deep";
    for (int i = 0; i < Engine::MaxJsonDepth - 1; ++i) {
        pointer += "/0";
    }
    return pointer;
}();

// Counts occurrences that do not overlap, as the search goes on behind each match: "aa" is found
// once in "aaa". The part must not be empty, since the search would then never move forward.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A save as the game writes it, with the given members.
std::string Save(const std::string& members) {
    // The members are pasted in behind the coins, so a text that is not empty has to start with
    // its own comma, as in ", \"HeroDamageLevel\": 5". A LevelNumber given this way is a second
    // one after the 4.
    return "{\"$format\": 1, \"LevelNumber\": 4, \"Coins\": 120" + members + "}";
}

} // namespace

// Each case starts a run, waits until it is under way, sends one signal and then checks the exit
// code, the save and the report. The code expected is 128 plus the signal, as shells report it:
// 143 for SIGTERM, 130 for SIGINT, 129 for SIGHUP. A process killed by the signal itself would
// come back from Wait as 1000 plus the signal, such as 1015, so the two endings cannot be
// confused.
TEST(ProcessFaults, TerminationSignalsSaveAndExitAsInterrupted) {
    struct Case {
        const char* name;
        int signal;
        bool windowed;
        bool autoplay = true; // false: a player's run, waiting in the menu
    };
    const Case cases[] = {
        {"TermHeadless", SIGTERM, false},
        {"IntHeadless", SIGINT, false},
        {"HupHeadless", SIGHUP, false},
        {"TermWindowed", SIGTERM, true},
        {"IntWindowed", SIGINT, true},
        {"HupWindowedInTheMenu", SIGHUP, true, false},
        {"TermHeadlessInTheMenu", SIGTERM, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path report = scratch.Dir() / "report.json";
        std::vector<std::string> args = {
            "--data-dir", scratch.DataDir().string(), "--seed", "1", "--report", report.string()};
        if (c.autoplay) {
            // Enough levels to keep the run busy until the signal comes; a run that finished them
            // first would exit by itself, without the signal's code.
            args.insert(args.end(), {"--autoplay", "--levels", "25"});
        }
        if (!c.windowed) {
            args.insert(args.begin(), "--headless");
        }
        GameProcess game(scratch, args, WindowedEnvironment);
        // A signal sent earlier could hit the process before it is ready to handle it. When the
        // text does not come, the assertion leaves the whole test, and the destructor of
        // GameProcess kills the run.
        ASSERT_TRUE(game.WaitForOutput("Start-up 4")) << game.Output();
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(), 128 + c.signal) << game.Output();
        EXPECT_NE(game.Output().find("saving and stopping"), std::string::npos);
        std::string error;
        const auto save = Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error);
        ASSERT_TRUE(save) << error;
        // How far the run got depends on when the signal landed, so the type of the number is
        // checked and not its value.
        EXPECT_TRUE((*save)["LevelNumber"].is_number_integer());
        EXPECT_TRUE(Engine::LoadJsonFile(report, error)) << "the run's report is written: " << error;
    }
}

// Prepares one target of each refused kind and names it as an output. A run has to exit with 1 and
// say which flag and path it refused and why, and the targets are looked at again once all the
// runs are over.
TEST(ProcessFaults, OutputsReplaceOnlyRegularFilesAndFailuresExitNonZero) {
    Scratch scratch;
    const fs::path dir = scratch.Dir();
    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // starts.
    std::ofstream(dir / "precious.txt") << "keep";
    fs::create_symlink(dir / "precious.txt", dir / "link.json");
    fs::create_directories(dir / "folder.json");
    // No process reads from this FIFO, so a plain open for writing would block. The game has to
    // look at the kind of file before opening it, or Wait gives up with -1.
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
        std::vector<std::string> args = {"--data-dir",   scratch.DataDir().string(), "--frames", "3", c.flag,
                                         c.file.string()};
        // The screenshot cases keep their window, as there is a picture to take only when
        // something is drawn.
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
    // Both checks are needed: replacing the link by a new file would leave precious.txt whole and
    // still lose the link.
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
}

// Opening a FIFO for reading blocks until a writer comes, and none does here, so a reader that
// skips the check on the kind of file would hang until the limit of Wait. The oversized document
// covers the other way an input can be refused before it is parsed.
TEST(ProcessFaults, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    Scratch scratch;
    const fs::path fifo = scratch.Dir() / "level.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path big = scratch.Dir() / "remote.json";
    // The padding alone is 1048577 bytes, one more than 1 MiB. Spaces keep the document valid
    // JSON, so its size is the only ground for refusing it.
    std::ofstream(big) << "{\"FirstAdsLevel\": 3" << std::string((1 << 20) + 1, ' ') << "}";
    // Content files with a FIFO in their place: a picture of the menu and a sound.
    const fs::path content = scratch.Dir() / "content";
    // The FIFOs go into a copy, which leaves the default content as it is for other tests.
    fs::copy(HATCHLING_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
    for (const char* file : {"ui/icons/coin.png", "audio/music-menu.ogg"}) {
        // mkfifo fails when the path already exists, so the real file has to go first.
        fs::remove(content / file);
        ASSERT_EQ(::mkfifo((content / file).c_str(), 0644), 0);
    }
    struct Case {
        std::vector<std::string> args;
        std::string message;
        int code;
        bool windowed = false; // pictures and sounds are only loaded for a window
    };
    // The exit codes tell how much depends on the input: a scene that cannot be read ends the run
    // with 1, a --remote-config value that names no usable source ends it with 2, and an oversized
    // document, a picture or a sound is reported while the game plays on to 0.
    const Case cases[] = {
        {{"--scene", fifo.string()}, "not a regular file (a FIFO)", 1},
        {{"--remote-config", fifo.string()}, "is neither an http:// or https:// address nor a file", 2},
        {{"--remote-config", big.string()}, "the document is larger than 1 MiB", 0},
        {{"--content", content.string()},
         "UI: picture 'ui/icons/coin.png': " + (content / "ui/icons/coin.png").string() +
             ": not a regular file (a FIFO)",
         0,
         true},
        {{"--content", content.string()},
         "Audio: 'audio/music-menu.ogg': " + (content / "audio/music-menu.ogg").string() +
             ": not a regular file (a FIFO)",
         0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.message);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "30"});
        // Headless would add the flag that turns the window off, so windowed cases get just the
        // data folder.
        if (c.windowed) {
            args.insert(args.end(), {"--data-dir", scratch.DataDir().string()});
        } else {
            args = Headless(scratch, args);
        }
        GameProcess game(scratch, args, WindowedEnvironment);
        EXPECT_EQ(game.Wait(), c.code) << game.Output();
        EXPECT_NE(game.Output().find(c.message), std::string::npos) << game.Output();
    }
}

// Plants a save, or passes an extreme level, and lets the game run for 120 frames. It has to end
// with 0 in each case and leave a save that parses, whatever it found at the start.
TEST(ProcessFaults, HostileSavesAndLevelNumbersNeverStopTheGame) {
    struct Case {
        const char* name;
        std::string save; // empty: none
        std::vector<std::string> flags;
        bool keptAside;
    };
    // 2147483647 is the largest 32-bit int, so adding one to it would overflow. Such a value is
    // refused together with its save, while the last case starts without a save and takes its
    // level from the flag.
    const Case cases[] = {
        {"DeepNesting",
         Save(", \"Junk\": " + std::string(300'000, '[') + std::string(300'000, ']')),
         {},
         true},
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
        // Compared with the flag rather than just expected, so a run without a damaged save must
        // not leave such a file either.
        EXPECT_EQ(fs::exists(scratch.DataDir() / "save.dat.damaged"), c.keptAside);
        if (c.keptAside) {
            // The copy set aside has to match byte for byte, so nothing of the player's old save
            // is lost.
            EXPECT_EQ(ReadText(scratch.DataDir() / "save.dat.damaged"), c.save);
        }
        std::string error;
        EXPECT_TRUE(Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error)) << error;
    }
}

// Breaks the second level only, in a run asked for three. The first level is played and saved,
// loading the next one fails, and the run exits with 1 without taking back what was saved.
TEST(ProcessFaults, AContentErrorInTheMiddleOfARunKeepsTheProgressMadeBeforeIt) {
    struct Case {
        const char* name;
        std::string level02; // what the second level file becomes
        const char* message;
    };
    // The first text is cut off and fails in the parser, which can name no more than the root,
    // "/". The second is valid JSON and fails later, when the level is put together.
    const Case cases[] = {
        {"BrokenJson", "{\"objects\": [", "levels/level02.json: /: invalid JSON"},
        {"NoInstaller", "{\"objects\": [{\"name\": \"a\"}]}",
         "no object carries the LevelSceneInstaller a level needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path content = scratch.Dir() / "content";
        fs::copy(HATCHLING_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / "levels" / "level02.json", std::ios::trunc) << c.level02;
        GameProcess game(scratch,
                         Headless(scratch, {"--content", content.string(), "--autoplay", "--levels", "3"}));
        EXPECT_EQ(game.Wait(), 1) << game.Output();
        EXPECT_NE(game.Output().find(c.message), std::string::npos) << game.Output();
        std::string error;
        const auto save = Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error);
        ASSERT_TRUE(save) << error;
        EXPECT_EQ((*save)["LevelNumber"], 2) << "the first level was played and counted";
    }
}

// Puts the same deeply nested document in the place of one input at a time and checks that its
// reader reports it once, with the right file and pointer. Data that belongs to the player leaves
// the exit code at 0; content, a scene named by flag and the parameters of the level generator end
// the run with 1.
TEST(ProcessFaults, EveryReaderRefusesDeepNestingOnceNamingFileAndPointer) {
    struct Case {
        const char* name;
        const char* file; // relative to the scratch folder: data/... or content/...
        std::vector<std::string> flags;
        int code; // content stops the run; what the player's data holds does not
        bool levelGen = false;
    };
    // REMOTE, SCENE and PARAMS stand for the path of the planted file, which is known only once
    // the case has its scratch folder.
    const Case cases[] = {
        {"Save", "data/save.dat", {}, 0},
        {"Preferences", "data/preferences.json", {}, 0},
        {"RemoteValuesCache", "data/remote-config.json", {}, 0},
        {"RemoteValues", "remote.json", {"--remote-config", "REMOTE"}, 0},
        {"AnalyticsQueue",
         "data/analytics/upload-queue.jsonl",
         {"--analytics-endpoint", "http://127.0.0.1:1/e"},
         0},
        {"ConfigurationVersion", "content/configs/V03.json", {}, 1},
        {"MainScene", "content/scenes/main.json", {}, 1},
        {"SceneFlag", "scene.json", {"--scene", "SCENE"}, 1},
        {"Level", "content/levels/level01.json", {"--autoplay", "--levels", "1"}, 1},
        {"Chunk", "content/chunks/main/CrystalArc.json", {"--autoplay", "--levels", "1"}, 1},
        {"Template", "content/prefabs/environment/WaterPlane.json", {"--autoplay", "--levels", "1"}, 1},
        {"LevelParameters", "params.json", {"stats", "PARAMS"}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path content = scratch.Dir() / "content";
        fs::copy(HATCHLING_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path file = scratch.Dir() / c.file;
        // Some of the folders, such as data/analytics, are not there in a fresh scratch folder,
        // and the stream would not create them.
        fs::create_directories(file.parent_path());
        // A queue line, or a whole file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << (std::string(c.name) == "AnalyticsQueue"
                    ? "{\"sequence\": 1, \"item\": " + DeepDocument + "}\n"
                    : DeepDocument);
        std::vector<std::string> args;
        for (std::string flag : c.flags) {
            args.push_back(flag == "REMOTE" || flag == "SCENE" || flag == "PARAMS" ? file.string() : flag);
        }
        args.insert(args.end(), {"--content", content.string()});
        // The level generator is a separate program and gets its own arguments only, with no data
        // folder, seed or frame count.
        if (!c.levelGen) {
            args = Headless(scratch, args);
            args.insert(args.end(), {"--frames", "60"});
        }
        GameProcess game(scratch, args, ProcessSetup{c.levelGen ? LevelGenBinary : GameBinary});
        EXPECT_EQ(game.Wait(), c.code) << game.Output().substr(0, 4000);
        const std::string output = game.Output();
        // A queue line is named by its number, and its item sits one level down.
        const bool queue = std::string(c.name) == "AnalyticsQueue";
        // The queue wraps the document in one more object, so the limit is met one step earlier:
        // /item and /Deep are followed by 98 times /0 instead of 99. Cutting two characters
        // removes exactly one "/0".
        const std::string pointer =
            queue ? "/item" + DeepPointer.substr(0, DeepPointer.size() - 2) : DeepPointer;
        const std::string message = file.filename().string() + (queue ? ": line 1: " : ": ") + pointer +
                                    ": nested deeper than 100 levels";
        EXPECT_EQ(Count(output, message), 1u) << output.substr(0, 4000);
        // Nothing grows with the document: the output holds the message, not the nesting.
        EXPECT_LT(output.size(), DeepDocument.size() / 4);
        if (std::string(c.name) == "RemoteValues") {
            EXPECT_FALSE(fs::exists(scratch.DataDir() / "remote-config.json")) << "nothing is cached";
        }
        if (std::string(c.name) == "Save") {
            EXPECT_EQ(ReadText(scratch.DataDir() / "save.dat.damaged"), DeepDocument);
        }
    }
}

// Limits the size a file can reach, so that writing the named output fails halfway. Each case has
// an older file at the target, which must survive the failure.
TEST(ProcessFaults, AFullDiskFailsTheOutputsWithANonZeroExit) {
    struct Case {
        const char* flag;
        const char* file;
        bool windowed;
    };
    const Case cases[] = {
        {"--report", "report.json", false},
        {"--screenshot", "shot.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        Scratch scratch;
        const fs::path file = scratch.Dir() / c.file;
        std::ofstream(file) << "the previous one";
        std::vector<std::string> args = {
            "--data-dir", scratch.DataDir().string(), "--frames", "3", "--autoplay", c.flag, file.string()};
        if (!c.windowed) {
            args.insert(args.begin(), "--headless");
        }
        // Files stop growing at 512 bytes: the save (about 350) fits, the report (600 and more
        // even for three frames) and the picture do not.
        GameProcess game(scratch, args, ProcessSetup{GameBinary, WindowedEnvironment, 512});
        EXPECT_EQ(game.Wait(), 1) << game.Output();
        // The message names the .tmp file, so the new content is written beside the target and the
        // old file is not opened for it. The wording is the system's text for EFBIG, which is how
        // a write past the size limit fails.
        EXPECT_NE(game.Output().find(file.string() + ".tmp: write failed: File too large"), std::string::npos)
            << game.Output();
        EXPECT_EQ(ReadText(file), "the previous one") << "a failed write leaves the old file";
        // The half-written file has to be removed as well, or it would stay behind in the player's
        // folder.
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
}

// Values exactly at their limits have to be accepted, unlike the ones beyond them, which get a
// save set aside. Playing two levels from there shows that the counters stop at the limit.
TEST(ProcessFaults, ASaveAtTheLimitsOfEveryValuePlaysAndStaysReadable) {
    using L = Game::Profiles::ProfileLimits;
    Scratch scratch;
    const Engine::Json atLimits = {
        {"$format", 1},
        {"HasUserConsent", true},
        {"LevelNumber", L::MaxLevelNumber},
        {"Coins", L::MaxCoins},
        {"HeroDamageLevel", L::MaxUpgradeLevel},
        {"HeroRageDurationLevel", L::MaxUpgradeLevel},
        {"CurrentSkinLevel", L::MaxSkinLevel},
        {"PercentToNextSkin", L::MaxPercentToNextSkin},
        {"IsCurrentSkinAdvanced", true},
        {"LevelsPlayed", L::MaxLevelsPlayed},
        {"DamageBoxBonus", L::MaxBoxBonus},
        {"EvolutionBoxBonus", L::MaxBoxBonus},
        {"LastDamageBoxBonus", L::MaxBoxBonus},
        {"LastEvolutionBoxBonus", L::MaxBoxBonus},
    };
    std::ofstream(scratch.DataDir() / "save.dat") << atLimits.dump();
    GameProcess game(scratch, Headless(scratch, {"--autoplay", "--autoplay-upgrades", "--levels", "2"}));
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    // No copy set aside means the save was taken as valid; otherwise the run would have started
    // afresh and the checks below would say nothing about the limits.
    EXPECT_FALSE(fs::exists(scratch.DataDir() / "save.dat.damaged")) << game.Output();
    std::string error;
    const auto save = Engine::LoadJsonFile(scratch.DataDir() / "save.dat", error);
    ASSERT_TRUE(save) << error;
    // Equality is the point: finishing a level would normally raise these numbers, and here they
    // may neither step past the limit nor wrap round.
    EXPECT_EQ((*save)["LevelNumber"], L::MaxLevelNumber);
    EXPECT_EQ((*save)["LevelsPlayed"], L::MaxLevelsPlayed);
    EXPECT_EQ((*save)["Coins"], L::MaxCoins);
}

// With a limit of 0 bytes a file can still be created but not filled. Three levels give several
// chances to save, yet the warning may come only once. The exit code stays 0, since no output was
// asked for on the command line, in contrast to a failed --report.
TEST(ProcessFaults, ADiskThatTakesNothingSaysOnceThatProgressIsNotSaved) {
    Scratch scratch;
    // No file can grow at all: every save, preference and event write fails.
    GameProcess game(scratch, Headless(scratch, {"--autoplay", "--levels", "3"}),
                     ProcessSetup{GameBinary, {}, 0});
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_EQ(Count(game.Output(), "progress is not saved"), 1u) << game.Output();
    // Not even an empty save may be left, as the next start would find it and have to read it.
    EXPECT_FALSE(fs::exists(scratch.DataDir() / "save.dat"));
}

// Changes one content file per case and expects the run to stop with 1 and to report the error a
// single time. The change is a function of the old text, so a case can either edit the file or
// replace it outright.
TEST(ProcessFaults, ContentErrorsStopTheRunNamingFileAndPointer) {
    struct Case {
        const char* name;
        const char* file; // in the content folder
        std::function<std::string(const std::string&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"MissingCreatureTemplate", "configs/V00.json",
         [](const std::string& text) {
             // Editing the parsed document keeps the rest of the configuration valid, so the
             // template that cannot be found is the only error to report.
             Engine::Json config = Engine::Json::parse(text);
             config["Skins"]["Skins"][0]["CommonPrefab"] = "prefabs/hero/Missing.json";
             return config.dump();
         },
         "configs/V00.json: /Skins/Skins/0/CommonPrefab: template 'prefabs/hero/Missing.json' not found"},
        {"LevelWithoutObjects", "levels/level01.json",
         [](const std::string&) { return R"({"objects": []})"; },
         "levels/level01.json: /objects: a level needs objects, and this one has none"},
        {"LevelWithoutInstaller", "levels/level01.json",
         [](const std::string&) { return R"({"objects": [{"name": "a"}]})"; },
         "no object carries the LevelSceneInstaller a level needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path content = scratch.Dir() / "content";
        fs::copy(HATCHLING_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
        // Read and changed before the stream below is opened, because opening it with trunc
        // empties the file.
        const std::string changed = c.change(ReadText(content / c.file));
        std::ofstream(content / c.file, std::ios::binary | std::ios::trunc) << changed;
        GameProcess game(scratch,
                         Headless(scratch, {"--content", content.string(), "--autoplay", "--levels", "1"}));
        EXPECT_EQ(game.Wait(), 1) << game.Output();
        EXPECT_EQ(Count(game.Output(), c.message), 1u) << game.Output();
    }
}
