// The interface showcase as living documentation: its scene loads cleanly, and the program
// renders it to a PNG on the offscreen driver and refuses bad flags with a clear message.
#include "support/UiTestScreen.h"

#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "game/utilities/SafeArea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace Engine;

namespace {
// Checks the showcase in two ways: its scene is loaded and laid out inside the test, and the
// program itself is run as a child process. RunShowcase starts it through the shell with error
// output merged in, appends what it prints to output, and returns its exit code. It returns -1 if
// the program could not be started or did not exit normally, which keeps a crash apart from the
// codes 0, 1 and 2 the tests expect.
int RunShowcase(const std::string& arguments, std::string& output) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + HATCHLING_BIN_DIR +
                                "/hatchling-ui-showcase " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(Showcase, SceneLoadsAndLaysOutHeadless) {
    UiTest::Screen screen({1080, 2340});
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    Game::Utilities::RegisterUtilityUiComponents(registry);
    SceneLoader loader(registry, HATCHLING_DEFAULT_CONTENT_DIR);
    std::vector<std::string> errors;
    // The failure message is evaluated only when the load fails, so front() is not called on the
    // empty list of a clean load.
    ASSERT_TRUE(loader.LoadSceneFile(
        *screen.scene, std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "scenes" / "ui-showcase.json",
        errors))
        << errors.front();
    screen.scene->Update();
    UiDrawList list;
    screen.ui.BuildDrawList(list);
    EXPECT_LE(list.commands.size(), 3u) << "font atlas, icon atlas, font atlas";
    // The play button, 1480 canvas units down on a canvas scaled by sqrt(2340 / 1920).
    GameObject* hit = screen.ui.Raycast({540.f, 1480.f * std::sqrt(2340.f / 1920.f)});
    // The point is half the screen's width across and about 1634 of its 2340 pixels down, since
    // the scale is about 1.104.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "Play");
}

TEST(Showcase, RendersAScreenshotAndRefusesBadFlags) {
    const std::string png = (std::filesystem::temp_directory_path() / "hatchling-showcase-test.png").string();
    // A picture left by an earlier run would otherwise pass for a new one.
    std::filesystem::remove(png);
    std::string output;
    ASSERT_EQ(RunShowcase("--frames 3 --size 270x480 --screenshot " + png, output), 0) << output;
    std::ifstream file(png, std::ios::binary);
    // Zeroed so that a file that cannot be read fails the comparison. The letters PNG follow one
    // leading byte in the signature.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(png);

    const struct {
        const char* arguments;
        const char* message;
    } bad[] = {
        {"--frames many", "--frames: 'many'"},
        {"--size 10", "--size: '10'"},
        {"--frames", "--frames: missing value"},
        {"--volume 3", "unknown option '--volume'"},
    };
    for (const auto& c : bad) {
        std::string said;
        EXPECT_EQ(RunShowcase(c.arguments, said), 2) << c.arguments;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    std::string said;
    // The flags are well formed here and only the scene cannot be loaded, so the code is 1, not
    // the 2 of a bad flag.
    EXPECT_EQ(RunShowcase("--frames 1 --scene /nonexistent/screen.json", said), 1);
    EXPECT_NE(said.find("screen.json"), std::string::npos) << said;
}
