// The player's settings in the real game: music and sound switched off in one run play nothing
// in the next (the audio backend starts no clip), the switches come back as they were left, and
// "reset progress" starts over with a backup of the old save. Also the plain start without a
// display: one line and a failure, not an invisible game.
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Services.h"
#include "game/app/GameApplication.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/menu/UiMainMenu.h"
#include "game/ui/settings/UiSettingsPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Runs the real game headless, stepping its frames by hand, on a temporary data directory seeded
// with a save. What one game writes there the next one reads, which is how a restart is tested.
// The game's state is observed through event subscriptions and resolved services, and the files
// through plain streams. A Device has to outlive the games opened on it, because its destructor
// deletes their directory. The display test stands apart: it launches the built program through
// the shell and judges its exit status and output.
struct Device {
    fs::path dir;
    explicit Device(const std::string& name)
        : dir(fs::path(::testing::TempDir()) /
              ("hatchling-settings-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Level 4 and 900 coins differ from the 1 and 0 a reset leaves, so kept and reset progress
        // can't be confused. The temporary stream closes at the end of this statement, so the save
        // is complete before a game opens.
        std::ofstream(dir / "save.dat")
            << R"({"$format": 1, "HasUserConsent": true, "LevelNumber": 4, "Coins": 900})";
    }
    ~Device() {
        // The error_code overload doesn't throw on a failed removal; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::unique_ptr<Game::App::GameApplication> Open() const {
        std::string error;
        auto options = Game::Core::ParseLaunchOptions(
            {"--headless", "--data-dir", dir.string(), "--frames", "100000"}, error);
        EXPECT_TRUE(options) << error;
        return std::make_unique<Game::App::GameApplication>(*options);
    }
};

// Runs through the menu into the level for a while and counts the clips the backend started.
int ClipsStartedThroughMenuAndLevel(Game::App::GameApplication& app) {
    int clips = 0;
    EXPECT_TRUE(app.Step());
    // Clips started during the first Step are not counted. The counter is declared before the
    // subscription that captures it, so it is destroyed after it.
    Engine::Subscription counting = app.GetServices().Get<Engine::AudioSystem>().OnClipStarted.Subscribe(
        [&](const Engine::AudioClip&, float) { ++clips; });
    int loads = 0, starts = 0;
    auto& events = app.ApplicationScope().Resolve<Game::Core::LevelEvents>();
    Engine::Subscription loaded = events.OnLevelLoaded.Subscribe([&] { ++loads; });
    Engine::Subscription started = events.OnLevelStarted.Subscribe([&] { ++starts; });
    for (int i = 0; i < 3000 && loads == 0; ++i) {
        app.Step();
    }
    for (int i = 0; i < 120; ++i) {
        app.Step();
    }
    app.MainSceneScope()->Resolve<Game::Ui::UiMainMenu>().Tap();
    for (int i = 0; i < 240; ++i) {
        app.Step();
    }
    // Exactly one start proves the tap led into the level; otherwise a count of zero clips could
    // merely mean that nothing was played.
    EXPECT_EQ(starts, 1);
    return clips;
}

Game::Settings::PlayerSettings& Settings(Game::App::GameApplication& app) {
    return app.MainSceneScope()->Resolve<Game::Settings::PlayerSettings>();
}

TEST(PlayerSettingsRun, MusicAndSoundSwitchedOffPlayNothingAfterARestart) {
    Device device("audio");
    {
        // This scope destroys the first game before the second opens, so the switches can only
        // carry over through the data directory. Its count above zero is the control for the
        // silent run.
        auto app = device.Open();
        EXPECT_GT(ClipsStartedThroughMenuAndLevel(*app), 0) << "with the defaults the music plays";
        EXPECT_TRUE(Settings(*app).MusicOn().Value());
        Settings(*app).SetMusicOn(false);
        Settings(*app).SetSoundOn(false);
        Settings(*app).SetHapticsOn(false);
    }
    auto app = device.Open();
    EXPECT_EQ(ClipsStartedThroughMenuAndLevel(*app), 0);
    EXPECT_FALSE(Settings(*app).MusicOn().Value());
    EXPECT_FALSE(Settings(*app).SoundOn().Value());
    EXPECT_FALSE(Settings(*app).HapticsOn().Value());
    // The engine's own switch is checked too, as a stored setting alone would not show that it was
    // applied.
    EXPECT_FALSE(app->GetServices().Get<Engine::Haptics>().Enabled());
}

TEST(PlayerSettingsRun, ResetProgressAsksFirstThenStartsOverWithABackup) {
    Device device("reset");
    auto app = device.Open();
    ASSERT_TRUE(app->Step());
    int loads = 0;
    Engine::Subscription loaded =
        app->ApplicationScope().Resolve<Game::Core::LevelEvents>().OnLevelLoaded.Subscribe([&] { ++loads; });
    for (int i = 0; i < 3000 && loads == 0; ++i) {
        app->Step();
    }
    // The reference is held across the reset, so the later checks rely on the profile being
    // changed in place.
    auto& profile =
        app->ApplicationScope().Resolve<Game::Profiles::IGameProfileController>().GetGameProfile();
    ASSERT_EQ(profile.LevelNumber, 4);
    auto* panel = app->Scenes().GetScene("main")->FindComponent<Game::Ui::UiSettingsPanel>(true);
    ASSERT_NE(panel, nullptr);
    panel->Open();
    panel->ConfirmReset(); // not asked yet: nothing happens
    for (int i = 0; i < 120; ++i) {
        app->Step();
    }
    EXPECT_EQ(profile.LevelNumber, 4);
    panel->AskReset();
    EXPECT_TRUE(panel->IsAskingReset());
    panel->CancelReset();
    EXPECT_FALSE(panel->IsAskingReset());
    EXPECT_EQ(profile.Coins.Value(), 900);

    // The cancel withdrew the question, so it must be asked again before a confirmation counts.
    panel->AskReset();
    panel->ConfirmReset();
    // The first load already made the counter 1, so the reload after the reset brings it to 2.
    for (int i = 0; i < 3000 && loads < 2; ++i) {
        app->Step();
    }
    EXPECT_EQ(loads, 2) << "the first level loads";
    EXPECT_EQ(profile.LevelNumber, 1);
    EXPECT_EQ(profile.Coins.Value(), 0);
    EXPECT_TRUE(profile.HasUserConsent) << "the privacy answer is kept";
    std::ifstream backup(device.dir / "save.dat.backup");
    ASSERT_TRUE(backup) << "no backup beside the save";
    const std::string text((std::istreambuf_iterator<char>(backup)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Coins\": 900"), std::string::npos) << text;
    EXPECT_NE(text.find("\"LevelNumber\": 4"), std::string::npos) << text;
    // The game is still open here, so the new save cannot come from its shutdown.
    std::ifstream save(device.dir / "save.dat");
    const std::string saved((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"LevelNumber\": 1"), std::string::npos) << "the new profile is saved at once";
}

TEST(NoDisplay, TheGameSaysSoInOneLineAndFails) {
    // A variable that is set but empty also skips the test, since getenv returns null only for an
    // unset one.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "this machine has a display";
    }
    const fs::path log =
        fs::path(::testing::TempDir()) / ("hatchling-no-display-" + std::to_string(::getpid()) + ".log");
    // Dropping SDL_VIDEODRIVER keeps an inherited offscreen driver from letting the game start.
    // Leak detection is off because a leak report could itself cause a failing exit status. Both
    // output streams go to the log.
    const std::string command =
        "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
        (fs::path(HATCHLING_BIN_DIR) / "hatchling").string() + " --frames 5 --data-dir " +
        (fs::path(::testing::TempDir()) / ("hatchling-no-display-" + std::to_string(::getpid()))).string() +
        " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(log);
    fs::remove_all(fs::path(::testing::TempDir()) / ("hatchling-no-display-" + std::to_string(::getpid())));
    EXPECT_NE(status, 0);
    // A missing program would also give a nonzero status; the message shows that the game itself
    // refused to start.
    EXPECT_NE(output.find("No display found: run with --headless, or set SDL_VIDEODRIVER=offscreen"),
              std::string::npos)
        << output;
}

} // namespace
