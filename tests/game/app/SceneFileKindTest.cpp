// What --scene is given: a level (played with the game around it) or anything else (shown).
// Unreadable and malformed files count as "shown", so the viewer reports what is wrong.
#include "game/app/SceneFileKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Writes sample scene texts one after another into a single file in a temporary folder and
// compares the answer of IsLevelSceneFile with the table. A text passes as a level when an entry
// of its objects list has a components list holding a LevelSceneInstaller, at whatever position.
// The process id in the folder name keeps parallel runs from overwriting each other's file.
TEST(SceneFileKind, OnlyASceneWhoseObjectCarriesTheLevelInstallerIsALevel) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hatchling_scene_kind_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* text;
        bool level;
    };
    const Case cases[] = {
        {"level", R"({"objects": [{"name": "Root", "components": [{"$type": "LevelSceneInstaller"}]}]})",
         true},
        {"level installer on a later object",
         R"({"objects": [{"name": "A"}, {"components": [{"$type": "Camera"}, {"$type": "LevelSceneInstaller"}]}]})",
         true},
        {"plain scene", R"({"objects": [{"components": [{"$type": "MainSceneInstaller"}]}]})", false},
        {"template", R"({"name": "Egg", "components": [{"$type": "LevelSceneInstaller"}]})", false},
        {"objects not a list", R"({"objects": {"components": []}})", false},
        {"components not a list", R"({"objects": [{"components": {"$type": "LevelSceneInstaller"}}]})",
         false},
        {"malformed", R"({"objects": [)", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dir / "scene.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next line reads it. Opening it also empties the file of the previous case.
        std::ofstream(file) << c.text;
        EXPECT_EQ(Game::App::IsLevelSceneFile(file), c.level) << c.name;
    }
    // The folder still exists here, so this covers just the missing file.
    EXPECT_FALSE(Game::App::IsLevelSceneFile(dir / "missing.json"));
    EXPECT_TRUE(Game::App::IsLevelSceneFile(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "levels" /
                                            "hero-test.json"))
        << "the shipped test level";
    std::filesystem::remove_all(dir);
}

} // namespace
