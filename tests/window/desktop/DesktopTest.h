// One test desktop for the whole suite (an X server start is slow on a busy machine); each test
// starts its own game on it. A machine without the desktop programs skips, naming them.
#pragma once

#include "tests/window/desktop/Desktop.h"
#include "tests/window/desktop/GameProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace WindowTests {

using namespace std::chrono_literals;

// The software rasteriser on a busy machine draws a few frames a second, under the sanitizers
// fewer: everything is waited for by its sign in the log, with room to spare.
constexpr auto kStartUp = 180s;
constexpr auto kReaction = 90s;

class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static const Desktop& Screen() { return *_desktop; }

    // The game's window, waiting for it to appear.
    std::string WindowOf(GameProcess& game);
    // Clicks the named button where the game says it is; false when it does not come.
    bool ClickButton(GameProcess& game, const std::string& windowId, const std::string& name);
    // First start up to the running level: consent accepted, the menu tapped (each a real click).
    void StartFirstLevel(GameProcess& game, const std::string& windowId);
    // Closes the window as its close box does; the game's exit code.
    std::optional<int> CloseWindow(GameProcess& game);

private:
    static std::unique_ptr<Desktop> _desktop;
    static std::string _skipReason;
};

} // namespace WindowTests
