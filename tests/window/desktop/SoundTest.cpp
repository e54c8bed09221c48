// What a player hears, as the disk audio driver writes it: the menu's music, the sound of a
// pickup or a hit at the moment it happens, and silence when music and sound are switched off.
#include "tests/window/desktop/DesktopTest.h"
#include "tests/window/desktop/RecordedSound.h"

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

// The clip of a track pickup or hit (content/audio), any of which a short run meets.
std::optional<std::string> EventClip(const std::string& line) {
    for (const char* clip : {"audio/coin.ogg", "audio/crystal.ogg", "audio/eat.ogg", "audio/gate.ogg",
                             "audio/hit.ogg", "audio/break.ogg"}) {
        if (line.find(std::string("Clip started: ") + clip) != std::string::npos) {
            return clip;
        }
    }
    return std::nullopt;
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

TEST_F(DesktopTest, APickupOrHitIsHeardWhenItHappens) {
    GameProcess game("pickup-sound");
    // The bot plays the level: it meets pickups and obstacles as a player does.
    game.Start(Screen(), {"--autoplay"}, true);
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.WaitForLine("Clip started: audio/music-gameplay", kStartUp)) << game.LogTail();
    std::optional<double> at;
    std::string clip;
    const auto until = std::chrono::steady_clock::now() + kStartUp;
    for (size_t seen = 0; !at && std::chrono::steady_clock::now() < until && game.Running();) {
        const auto& lines = game.Lines();
        for (; seen < lines.size() && !at; ++seen) {
            if (auto name = EventClip(lines[seen])) {
                // The recording grows in real time: where it ends now is the moment of the event.
                at = RecordedSound::SecondsAtByte(SizeOf(game.SoundFile()));
                clip = *name;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(at) << "no pickup or hit sound started\n" << game.LogTail();
    ASSERT_TRUE(RecordUntil(game, *at + 1.5, kReaction)) << game.LogTail();
    EXPECT_EQ(CloseWindow(game), 0) << game.LogTail();

    const RecordedSound sound(game.SoundFile());
    // The short loud burst of the clip stands out of the music just before it.
    const double before = sound.Peak(*at - 2.0, *at - 0.3);
    const double during = sound.Peak(*at - 0.25, *at + 0.75);
    EXPECT_GT(during, before * 1.2) << clip << " at " << *at << " s: peak " << during << " against "
                                    << before;
    EXPECT_GT(during, 0.1) << clip;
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
    if (!settings) {
        GTEST_SKIP() << "the game has no player settings (preferences musicOn, soundOn) yet";
    }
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
