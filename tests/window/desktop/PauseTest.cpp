// Leaving the game as a person does: another window takes the focus, the window is minimised,
// or closed. Each saves the profile; while away the game does not run a single frame.
#include "tests/window/desktop/DesktopTest.h"

#include <cstdio>
#include <functional>
#include <thread>

namespace WindowTests {

namespace {
namespace fs = std::filesystem;

std::optional<long> FrameOf(const std::string& line) {
    const size_t at = line.find("after frame ");
    long frame = 0;
    if (at == std::string::npos || std::sscanf(line.c_str() + at, "after frame %ld", &frame) != 1) {
        return std::nullopt;
    }
    return frame;
}

bool WaitForFile(const fs::path& file, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}
} // namespace

TEST_F(DesktopTest, LeavingTheWindowPausesTheGameAndSaves) {
    struct Case {
        const char* name;
        const char* suspendedBecause;
        // Takes the game away and brings it back; both as a person does at a desktop.
        std::function<void(const Desktop&, const std::string& window)> leave;
        std::function<void(const Desktop&, const std::string& window)> comeBack;
    };
    pid_t other = -1;
    const std::vector<Case> cases{
        {"minimise", "minimised or hidden",
         [](const Desktop& d, const std::string& w) {
             EXPECT_EQ(d.Run({"xdotool", "windowminimize", w}).exitCode, 0);
         },
         [](const Desktop& d, const std::string& w) {
             EXPECT_EQ(d.Run({"xdotool", "windowactivate", w}).exitCode, 0);
         }},
        {"another window takes the focus", "without focus",
         [&other](const Desktop& d, const std::string&) {
             other = Spawn({"xev", "-name", "Other"}, CleanEnvironment({"DISPLAY=" + d.Display()}), "");
         },
         [&other](const Desktop& d, const std::string& w) {
             Stop(other);
             other = -1;
             EXPECT_EQ(d.Run({"xdotool", "windowactivate", w}).exitCode, 0);
         }},
    };
    GameProcess game("leave");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    StartFirstLevel(game, window);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path save = game.DataDir() / "save.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The consent saved already; a save written anew is this leave's.
        fs::remove(save);
        const size_t before = game.LineCount();
        c.leave(Screen(), window);
        const auto suspended = game.WaitForLine("Suspended after frame", kReaction, before);
        ASSERT_TRUE(suspended) << game.LogTail();
        EXPECT_NE(game.Lines()[*suspended].find(c.suspendedBecause), std::string::npos)
            << game.Lines()[*suspended];
        EXPECT_TRUE(WaitForFile(save, kReaction)) << "leaving did not save";
        // Away for a while: a running game would draw frames (several a second) meanwhile.
        std::this_thread::sleep_for(3s);
        c.comeBack(Screen(), window);
        const auto resumed = game.WaitForLine("Resumed after frame", kReaction, *suspended);
        ASSERT_TRUE(resumed) << game.LogTail();
        EXPECT_EQ(FrameOf(game.Lines()[*resumed]), FrameOf(game.Lines()[*suspended]))
            << "frames ran while the game was away";
    }
    Stop(other);
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
}

TEST_F(DesktopTest, ClosingTheWindowSavesAndExitsZero) {
    GameProcess game("close");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    StartFirstLevel(game, window);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path save = game.DataDir() / "save.dat";
    fs::remove(save);
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
    EXPECT_TRUE(fs::exists(save)) << "closing did not save";
    EXPECT_TRUE(game.WaitForLine("Shut down after", 0ms)) << game.LogTail();
}

} // namespace WindowTests
