// The scene viewer: its command line, and files that are missing or broken failing with their
// name.
#include "engine/runtime/SceneViewer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

TEST(SceneViewerArgs, ReadsEveryFlagAndRejectsBadValuesByName) {
    SceneViewerOptions options;
    std::string error;
    ASSERT_TRUE(ParseSceneViewerArgs({"--scene", "a.json", "--frames", "12", "--screenshot", "out.png",
                                      "--size", "360x640", "--content", "c", "--headless", "--stats"},
                                     options, error))
        << error;
    EXPECT_EQ(options.sceneFile, "a.json");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.size, Vec2i(360, 640));
    EXPECT_EQ(options.contentRoot, "c");
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.stats);

    // The fragment may stand anywhere in the message, so the wording around it is free to change.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The rows cover both values that cannot be read and values that can but are refused: "ten" is
    // no number while 0 is one, and "720" lacks a height while "10x99999" has both parts.
    const Case cases[] = {
        {{"--frames", "10"}, "--scene FILE is required"},
        {{"--scene", "a.json", "--frames", "ten"}, "--frames: 'ten'"},
        {{"--scene", "a.json", "--frames", "0"}, "--frames"},
        {{"--scene", "a.json", "--size", "720"}, "--size: '720'"},
        {{"--scene", "a.json", "--size", "10x99999"}, "--size"},
        {{"--scene"}, "--scene: needs a value"},
        {{"--scene", "a.json", "--fast"}, "--fast: unknown flag"},
    };
    for (const Case& c : cases) {
        SceneViewerOptions o;
        std::string e;
        EXPECT_FALSE(ParseSceneViewerArgs(c.args, o, e));
        EXPECT_NE(e.find(c.fragment), std::string::npos) << e;
    }
}

TEST(SceneViewer, MissingOrBrokenFilesFailWithTheirName) {
    ComponentRegistry registry;
    // The folder that holds "scenes" is the expected content root, so for this path the answer is
    // the "content" folder.
    const auto dir = std::filesystem::temp_directory_path() / "hatchling_viewer_test" / "content" / "scenes";
    std::filesystem::create_directories(dir);
    // This is well-formed JSON. It fails because the registry is empty and so knows no type
    // "Nope".
    std::ofstream(dir / "bad.json") << R"({"objects": [{"name": "A", "components": [{"$type": "Nope"}]}]})";
    EXPECT_EQ(FindContentRoot(dir / "bad.json"), dir.parent_path());
    for (const auto& file : {dir / "missing.json", dir / "bad.json"}) {
        SceneViewerOptions options;
        options.sceneFile = file;
        options.headless = true;
        options.frames = 1;
        // A new capture for each file, so an error logged for the first cannot satisfy the check
        // on the second.
        ScopedLogCapture log;
        EXPECT_EQ(RunSceneViewer(options, registry), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.filename().string())) << file;
    }
    // Two levels up from "scenes" is the test's own folder, which goes with all that is in it.
    std::filesystem::remove_all(dir.parent_path().parent_path());
}
