// Clip loading and lengths on both backends, the silent clock of sources, and bad clip paths.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {
// Drives the audio system without a real device: clips load from the content folder, and the
// silent clock moves only by explicit updates. A system stays silent until OpenDevice succeeds;
// silent, it still knows clip lengths and runs its sources, and with the mixer open it also has
// sound to decode. Where sources are used, the system is registered with the services before the
// scene creates them.
const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;
}

TEST(AudioSystem, SilentBackendKnowsClipLengthsAndRunsSourceClocks) {
    AudioSystem audio(kContent);
    ASSERT_TRUE(audio.IsSilent());
    const AudioClip* click = audio.LoadClip("audio/click.ogg");
    const AudioClip* music = audio.LoadClip("audio/music-gameplay.ogg");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(click->Length(), 0.06f, 0.005f);
    EXPECT_NEAR(music->Length(), 16.f, 0.01f);
    EXPECT_EQ(audio.LoadClip("audio/click.ogg"), click) << "cached";

    Services services;
    services.Register(audio);
    Scene scene(services, "s");
    auto& once = scene.CreateObject("once").AddComponent<AudioSource>();
    auto& looped = scene.CreateObject("looped").AddComponent<AudioSource>();
    once.SetClip(click);
    looped.SetClip(click);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    audio.Update(0.05f);
    EXPECT_TRUE(once.IsPlaying());
    // The first 0.05 s is short of the 0.06 s click; 0.07 s in total is past it, even at the top
    // of the length tolerance, 0.065 s. The looped source has the same clip and must play on
    // through the same moment.
    audio.Update(0.02f);
    EXPECT_FALSE(once.IsPlaying()) << "ended with its clip";
    EXPECT_TRUE(looped.IsPlaying());
    looped.Pause();
    audio.Update(1.f);
    EXPECT_FALSE(looped.IsPlaying());
    const float at = looped.PlaybackTime();
    looped.Play(); // resumes where it paused
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_FLOAT_EQ(looped.PlaybackTime(), at);
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST(AudioSystem, BadClipPathsAreRefusedWithTheirName) {
    AudioSystem audio(kContent);
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"audio/missing.ogg", "file not found"},
        {"../content/audio/click.ogg", "not a content path"},
        {"/etc/passwd", "not a content path"},
        {"configs/V00.json", "unsupported audio format"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier path cannot satisfy this
        // one. The climbing and the absolute path must fail on their form, with another message
        // than a missing file.
        ScopedLogCapture log;
        EXPECT_EQ(audio.LoadClip(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.path)) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.path;
    }
}

TEST(AudioSystem, MixerOnTheDummyDriverAgreesWithTheSilentLengths) {
    // The 1 overwrites a driver already set in the environment. This has to come before
    // OpenDevice, since SDL picks the driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1); // never a real device from a test
    AudioSystem silent(kContent);
    AudioSystem mixer(kContent);
    if (!mixer.OpenDevice()) {
        GTEST_SKIP() << "no audio driver (CTest sets SDL_AUDIODRIVER=dummy)";
    }
    for (const char* path : {"audio/coin.ogg", "audio/win.ogg"}) {
        const AudioClip* a = silent.LoadClip(path);
        const AudioClip* b = mixer.LoadClip(path);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Nothing has played this clip, so Chunk() has to supply the sound without a play.
        ASSERT_NE(b->Chunk(), nullptr);
        EXPECT_NEAR(a->Length(), b->Length(), 0.002f) << path;
    }
    Services services;
    services.Register(mixer);
    Scene scene(services, "s");
    auto& source = scene.CreateObject("s").AddComponent<AudioSource>();
    source.SetClip(mixer.LoadClip("audio/coin.ogg"));
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
}

// Loading a clip reads the file and its length; the sound is decoded when it first plays.
TEST(AudioSystem, ClipsDecodeOnFirstPlayNotOnLoad) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem mixer(kContent);
    if (!mixer.OpenDevice()) {
        GTEST_SKIP() << "no audio driver (CTest sets SDL_AUDIODRIVER=dummy)";
    }
    const AudioClip* coin = mixer.LoadClip("audio/coin.ogg");
    const AudioClip* win = mixer.LoadClip("audio/win.ogg");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(coin->Decoded());
    EXPECT_GT(coin->Length(), 0.f);
    mixer.PlayOneShot(*coin, 1.f);
    // Asked before Chunk(), which gives a sound even for a clip nobody has played, as the test
    // above shows, and so could not prove that the play decoded it.
    EXPECT_TRUE(coin->Decoded());
    EXPECT_NE(coin->Chunk(), nullptr);
    EXPECT_FALSE(win->Decoded()) << "a clip nobody played stays undecoded";
}
