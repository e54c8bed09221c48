// A first start as a person meets it in the window: every step a real pointer or key event
// from the window system, the outcome read from the game's log, report and save.
#include "tests/window/desktop/DesktopTest.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace WindowTests {

namespace {
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}
} // namespace

TEST_F(DesktopTest, FirstStartAcceptsConsentStartsTheLevelSteersByDragAndClosesSaved) {
    GameProcess game("first-start");
    game.Start(Screen(), {});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    StartFirstLevel(game, window);
    ASSERT_FALSE(HasFatalFailure());

    // A finger drawn sideways across the middle of the screen, as a player steers.
    const auto size = Screen().WindowGeometry(window);
    ASSERT_TRUE(size);
    ASSERT_TRUE(Screen().Drag(window, size->width / 2, size->height * 2 / 3, size->width * 7 / 8,
                              size->height * 2 / 3, 10));

    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "save.dat"));
    const nlohmann::json report = ReadJson(game.ReportFile());
    ASSERT_TRUE(report.is_object()) << "no report at " << game.ReportFile();
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump(2);
    const nlohmann::json& lateral = report["levels"][0]["heroLateral"];
    ASSERT_TRUE(lateral.is_object()) << report.dump(2);
    // The track is a few units wide: a drag over most of the screen moves the hero well aside.
    EXPECT_GT(lateral["max"].get<double>() - lateral["min"].get<double>(), 0.5) << lateral.dump();
}

TEST_F(DesktopTest, AKeyOfTheKeyMapActs) {
    // The key map's developer win (F1) acts in any level; the cheat keys are on behind --dev.
    GameProcess game("key-map");
    game.Start(Screen(), {"--dev"});
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    StartFirstLevel(game, window);
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = game.LineCount();
    ASSERT_TRUE(Screen().Key(window, "F1"));
    EXPECT_TRUE(game.WaitForLine("Cheat: the level ends as won", kReaction, before)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
    const nlohmann::json report = ReadJson(game.ReportFile());
    ASSERT_TRUE(report.is_object()) << "no report at " << game.ReportFile();
    ASSERT_GE(report["levels"].size(), 1u) << report.dump(2);
    EXPECT_EQ(report["levels"][0]["result"], "won") << report.dump(2);
}

} // namespace WindowTests
