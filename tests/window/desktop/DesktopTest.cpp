/*
 * Shares one desktop among the tests of the suite and gives them their common steps: finding the
 * game's window, pressing a named button, reaching the first level and closing. The suite's set-up
 * either fills _desktop or records a reason in _skipReason, and SetUp turns that reason into a
 * skip or a failure for each test. The steps learn from the game's log where to press and whether
 * it worked, and act through the desktop's tools.
 */
#include "tests/window/desktop/DesktopTest.h"

#include <filesystem>

namespace WindowTests {

std::unique_ptr<Desktop> DesktopTest::_desktop;
std::string DesktopTest::_skipReason;

void DesktopTest::SetUpTestSuite() {
    if (_desktop || !_skipReason.empty()) {
        return;
    }
    if (const auto missing = Desktop::MissingPrograms(); !missing.empty()) {
        _skipReason = "not installed:";
        for (const auto& p : missing) {
            _skipReason += " " + p;
        }
        _skipReason += " (scripts/install-deps installs them)";
        return;
    }
    auto desktop = std::make_unique<Desktop>();
    std::string error;
    if (!desktop->Start(error)) {
        _skipReason = "failed: " + error;
        return;
    }
    // Handed over only after Start succeeded, so a _desktop that is set is one that came up.
    _desktop = std::move(desktop);
}

void DesktopTest::TearDownTestSuite() {
    _desktop.reset();
    _skipReason.clear();
}

void DesktopTest::SetUp() {
    // Relies on the wording chosen in SetUpTestSuite: a reason that begins with "failed:" passes
    // this check and fails the assertion below.
    if (_skipReason.rfind("not installed", 0) == 0) {
        GTEST_SKIP() << "The window tests need a test desktop; " << _skipReason;
    }
    // Programs that are there but do not work are a fault of this machine, not a reason to skip.
    ASSERT_TRUE(_desktop) << "The test desktop did not start: " << _skipReason;
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
}

std::string DesktopTest::WindowOf(GameProcess& game) {
    auto id = Screen().FindWindow("Hatchling", kStartUp);
    EXPECT_TRUE(id) << "no window named Hatchling appeared\n" << game.LogTail();
    return id.value_or("");
}

bool DesktopTest::ClickButton(GameProcess& game, const std::string& windowId, const std::string& name) {
    const auto button = game.WaitForButton(name, kReaction);
    if (!button) {
        ADD_FAILURE() << "the button " << name << " never became pressable\n" << game.LogTail();
        return false;
    }
    const bool clicked = Screen().Click(windowId, button->CentreX(), button->CentreY());
    EXPECT_TRUE(clicked) << "xdotool could not click " << name;
    return clicked;
}

void DesktopTest::StartFirstLevel(GameProcess& game, const std::string& windowId) {
    // A first start asks for consent before anything else can be pressed.
    ASSERT_TRUE(ClickButton(game, windowId, "Accept"));
    ASSERT_TRUE(game.WaitForButton("TapArea", kReaction)) << game.LogTail();
    // Counted before the click, so a music line logged earlier cannot pass for this start.
    const size_t before = game.LineCount();
    ASSERT_TRUE(ClickButton(game, windowId, "TapArea"));
    // The level's start switches the menu music for the gameplay music.
    ASSERT_TRUE(game.WaitForLine("Clip started: audio/music-gameplay", kReaction, before))
        << "the click on the menu did not start the level\n"
        << game.LogTail();
}

std::optional<int> DesktopTest::CloseWindow(GameProcess& game) {
    // This asks the window to close and does not kill the game, so the exit code is the game's
    // own.
    EXPECT_EQ(Screen().Run({"wmctrl", "-c", "Hatchling"}).exitCode, 0);
    return game.WaitForExit(kReaction);
}

} // namespace WindowTests
