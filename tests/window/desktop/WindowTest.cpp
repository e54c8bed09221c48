// The window's own keys and sizes: F12 writes a screenshot, F11 toggles fullscreen, and the
// interface lays itself out again inside every size the window is given, portrait or landscape.
#include "tests/window/desktop/DesktopTest.h"

#include <cstdio>
#include <fstream>
#include <thread>

namespace WindowTests {

namespace {
namespace fs = std::filesystem;

std::vector<fs::path> Screenshots(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("screenshot-", 0) == 0 && entry.path().extension() == ".png") {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Width and height from a PNG's header.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G') {
        return std::nullopt;
    }
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair{big(16), big(20)};
}

// The newest list of pressable buttons in which the full-screen tap area of the menu covers
// exactly this size: the interface has been laid out for it.
std::optional<std::vector<Button>> WaitForLayout(GameProcess& game, int width, int height,
                                                 std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && game.Running()) {
        const auto buttons = game.CurrentButtons();
        for (const Button& b : buttons) {
            if (b.name == "TapArea" && b.x == 0 && b.y == 0 && b.width == width && b.height == height) {
                return buttons;
            }
        }
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}
} // namespace

TEST_F(DesktopTest, F12WritesAScreenshotOfTheWindow) {
    GameProcess game("f12");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.WaitForButton("Accept", kStartUp)) << game.LogTail();
    ASSERT_TRUE(Screen().Key(window, "F12"));
    ASSERT_TRUE(game.WaitForLine("Screenshot written: screenshot-", kReaction)) << game.LogTail();
    const auto shots = Screenshots(game.Folder());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(PngSize(shots[0]), (std::pair{720, 1280}));
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
}

TEST_F(DesktopTest, F11TogglesFullscreenAndBack) {
    GameProcess game("f11");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    // The menu's full-screen tap area shows the size the interface is laid out for.
    ASSERT_TRUE(ClickButton(game, window, "Accept"));
    ASSERT_TRUE(WaitForLayout(game, 720, 1280, kReaction)) << game.LogTail();
    const auto screen = Screen().Run({"xdotool", "getdisplaygeometry"});
    int screenWidth = 0, screenHeight = 0;
    ASSERT_EQ(std::sscanf(screen.output.c_str(), "%d %d", &screenWidth, &screenHeight), 2) << screen.output;

    ASSERT_TRUE(Screen().Key(window, "F11"));
    EXPECT_TRUE(WaitForLayout(game, screenWidth, screenHeight, kReaction)) << game.LogTail();
    ASSERT_TRUE(Screen().Key(window, "F11"));
    EXPECT_TRUE(WaitForLayout(game, 720, 1280, kReaction)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
}

TEST_F(DesktopTest, EverySizeInARowGetsItsInterfaceLaidOutInsideIt) {
    struct Size {
        int width, height;
    };
    // Portrait as on a phone, landscape, a small window, a square one, and back.
    const std::vector<Size> sizes{{1280, 720}, {480, 854}, {900, 900}, {720, 1280}};
    GameProcess game("sizes");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(ClickButton(game, window, "Accept"));
    ASSERT_TRUE(WaitForLayout(game, 720, 1280, kReaction)) << game.LogTail();
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ASSERT_EQ(Screen()
                      .Run({"xdotool", "windowsize", "--sync", window, std::to_string(size.width),
                            std::to_string(size.height)})
                      .exitCode,
                  0);
        const auto buttons = WaitForLayout(game, size.width, size.height, kReaction);
        ASSERT_TRUE(buttons) << game.LogTail();
        // Every button of the menu (the upgrades, the tap area) lies inside the window.
        EXPECT_GE(buttons->size(), 3u);
        for (const Button& b : *buttons) {
            EXPECT_GE(b.x, 0) << b.name;
            EXPECT_GE(b.y, 0) << b.name;
            EXPECT_LE(b.x + b.width, size.width) << b.name;
            EXPECT_LE(b.y + b.height, size.height) << b.name;
        }
        const size_t before = game.LineCount();
        ASSERT_TRUE(Screen().Key(window, "F12"));
        const auto written = game.WaitForLine("Screenshot written: ", kReaction, before);
        ASSERT_TRUE(written) << game.LogTail();
        const std::string line = game.Lines()[*written];
        const fs::path shot = game.Folder() / line.substr(line.find("screenshot-"));
        EXPECT_EQ(PngSize(shot), (std::pair{size.width, size.height}));
    }
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
}

} // namespace WindowTests
