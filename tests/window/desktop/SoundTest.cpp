// What a player hears, as the disk audio driver writes it: the menu's music, the change of music
// at the moment a click starts the level, and silence when music and sound are switched off.
#include "tests/window/desktop/DesktopTest.h"
#include "tests/window/desktop/RecordedSound.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace WindowTests {

namespace {
namespace fs = std::filesystem;

uint64_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : uint64_t(size);
}

// Lets the recording grow by this much sound past the given point (it grows in real time).
bool RecordUntil(GameProcess& game, double seconds, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (RecordedSound::SecondsAtByte(SizeOf(game.SoundFile())) < seconds) {
        if (std::chrono::steady_clock::now() >= until || !game.Running()) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

} // namespace

TEST_F(DesktopTest, TheMenuMusicIsAudible) {
    GameProcess game("menu-music");
    game.Start(Screen(), {}, true);
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.WaitForLine("Clip started: audio/music-menu", kStartUp)) << game.LogTail();
    const double started = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
    ASSERT_TRUE(RecordUntil(game, started + 4.0, kReaction)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();

    const RecordedSound sound(game.SoundFile());
    // Music is heard all along, not a click: loud at its peaks and never near silence.
    EXPECT_GT(sound.Peak(started + 0.5, started + 3.5), 0.1);
    for (double t = started + 0.5; t < started + 3.5; t += 0.5) {
        EXPECT_GT(sound.Rms(t, t + 0.5), 0.01) << "at " << t << " s";
    }
}

TEST_F(DesktopTest, TheLevelsStartIsHeardWhenItHappens) {
    // The game's sound effects player is called by nothing on the track (pickups and hits are
    // seen, not heard): the event a player hears is the real click that starts the level, where
    // the menu's music fades out through silence and the gameplay music comes in.
    GameProcess game("level-start-sound");
    game.Start(Screen(), {}, true);
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(ClickButton(game, window, "Accept"));
    const auto tap = game.WaitForButton("TapArea", kReaction);
    ASSERT_TRUE(tap) << game.LogTail();
    // The menu's music has faded in by now.
    const double menu = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
    ASSERT_TRUE(RecordUntil(game, menu + 2.0, kReaction)) << game.LogTail();
    const size_t before = game.LineCount();
    const double clicked = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
    ASSERT_TRUE(Screen().Click(window, tap->CentreX(), tap->CentreY()));
    const auto started = game.WaitForLine("Clip started: audio/music-gameplay", kReaction, before);
    ASSERT_TRUE(started) << "the click on the menu did not start the level\n" << game.LogTail();
    // The recording grows in real time: where it ends now is the moment the new music starts.
    const double switched = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
    ASSERT_TRUE(RecordUntil(game, switched + 4.0, kReaction)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();

    const RecordedSound sound(game.SoundFile());
    const double menuLevel = sound.Rms(menu, clicked);
    EXPECT_GT(menuLevel, 0.01) << "the menu's music was not heard before the click";
    // Between the click and the new music the sound dips to near silence...
    double quietest = 1.0;
    for (double t = clicked; t < switched + 0.5; t += 0.05) {
        quietest = std::min(quietest, sound.Rms(t, t + 0.1));
    }
    EXPECT_LT(quietest, menuLevel * 0.25) << "no fade between " << clicked << " s and " << switched << " s";
    // ...and the gameplay music is heard after it, loud at its peaks.
    EXPECT_GT(sound.Rms(switched + 1.5, switched + 4.0), 0.01) << "at " << switched << " s";
    EXPECT_GT(sound.Peak(switched + 1.5, switched + 4.0), 0.1);
}

TEST_F(DesktopTest, NothingIsHeardWithMusicAndSoundSwitchedOff) {
    GameProcess game("silent");
    {
        std::ofstream prefs(game.DataDir() / "preferences.json");
        prefs << R"({"musicOn": 0, "soundOn": 0})";
    }
    game.Start(Screen(), {"--autoplay"}, true);
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    // Muted music may start no clip at all: the menu's appearance and the bot's run of the level
    // are waited for by time instead.
    ASSERT_TRUE(game.WaitForLine("Start-up 4", kStartUp)) << game.LogTail();
    const auto settings = game.WaitForLine("Settings: music", 0ms);
    ASSERT_TRUE(settings) << "the game did not say how it read the player's settings\n" << game.LogTail();
    ASSERT_NE(game.Lines()[*settings].find("music off, sound off"), std::string::npos)
        << game.Lines()[*settings];
    const double started = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
    ASSERT_TRUE(RecordUntil(game, started + 12.0, kStartUp)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();
    const RecordedSound sound(game.SoundFile());
    EXPECT_GT(sound.Seconds(), 12.0);
    EXPECT_LT(sound.Peak(0.0, sound.Seconds()), 0.002) << "sound was heard with music and sound off";
}

} // namespace WindowTests
