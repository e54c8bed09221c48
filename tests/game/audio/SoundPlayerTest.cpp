// Sound player guards (per frame, cooldown, allocation), dedicated looping sounds and mute,
// music cross-fades on real time, and the sound-player scope, on the silent audio backend.
#include "game/audio/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/audio/AudioInstaller.h"
#include "game/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Game;
using namespace Game::Audio;

namespace {

// A silent mono 16-bit WAV of the given length.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // Two bytes per sample: 0.25 s gives 2000 samples and 4000 bytes.
    const uint32_t rate = 8000, samples = uint32_t(seconds * float(rate)), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The number's bytes go out in the machine's own order, while WAV fields are little-endian, so
    // the helper needs a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The first size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. Chunks must come in this order, format before
    // data.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    const std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), std::streamsize(zeros.size()));
}

// Gives each test a scene, clocks and a silent audio system over three generated clips. Tests call
// a player, step time with Frame or Frames, then read the sources or the list of started clips.
struct AudioWorld : ::testing::Test {
    // CTest runs tests in parallel processes: each needs its own folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("hatchling-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Services services;
    Time time;
    Timers timers;
    Random random{3};
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Scene> scene;
    std::vector<std::string> played;
    Subscription listening;
    Configs::AudioConfig config;

    AudioWorld() {
        std::filesystem::create_directories(root / "audio");
        WriteWav(root / "audio" / "long.wav", 2.f);
        WriteWav(root / "audio" / "short.wav", 0.25f);
        WriteWav(root / "audio" / "loop.wav", 1.f);
        audio = std::make_unique<AudioSystem>(root); // never opened: the silent backend
        services.Register(time);
        services.Register(timers);
        services.Register(random);
        services.Register(*audio);
        scene = std::make_unique<Scene>(services, "main");
        // Notes the path of a clip when it starts, which is what Count reads. The subscription is
        // a member, so listening lasts as long as the fixture.
        listening = audio->OnClipStarted.Subscribe(
            [this](const AudioClip& clip, float) { played.push_back(clip.Path()); });
        // The entries differ on purpose: Click has a cooldown, Move resumes after a mute, and None
        // has neither but uses the longest clip. The two music volumes differ so that a test can
        // tell which track a fade is heading for.
        const Json json = Json::parse(R"({
            "Sounds": {
                "Click": { "Clips": ["audio/short.wav"], "NextPlayDelay": 0.5 },
                "Move": { "Clips": ["audio/loop.wav"], "ResumeOnUnmute": true },
                "None": { "Clips": ["audio/long.wav"] }
            },
            "Music": {
                "MainMenu": { "Clips": ["audio/short.wav"], "VolumeScale": 0.8 },
                "Gameplay": { "Clips": ["audio/long.wav"], "VolumeScale": 0.6 }
            },
            "MusicSmoothMuteDuration": 0.5
        })");
        EXPECT_TRUE(FromJson(json, config, "audio.json").empty());
    }
    // The scene goes first, while the listener, the play list and the config still exist; as
    // members declared after it, they would otherwise be destroyed before it.
    ~AudioWorld() override {
        scene.reset();
        std::filesystem::remove_all(root);
    }

    // One frame of the loop's order: update, timers, audio clocks.
    void Frame(float dt = 1.f / 60.f) {
        // The clock moves first because the later steps read its deltas. Audio takes the unscaled
        // one, so clips keep running when the time scale is 0.
        time.BeginFrame(dt);
        scene->Update();
        scene->LateUpdate();
        timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        audio->Update(time.UnscaledDeltaTime());
    }
    void Frames(float seconds) {
        // Rounds to whole frames of 1/60 s, so 0.45 s is 27 frames. Plain truncation could lose a
        // frame when the product falls just short of a whole number.
        for (int i = 0, n = int(std::lround(seconds * 60.f)); i < n; ++i) {
            Frame();
        }
    }
    SoundPlayer& MakePlayer() {
        auto& player = scene->CreateObject("Sound Player").AddComponent<SoundPlayer>();
        // Some tests change config after this call and expect the player to notice, so they depend
        // on it not working from a copy taken here.
        player.SetConfig(config);
        return player;
    }
    size_t Count(const std::string& path) const {
        return size_t(std::count(played.begin(), played.end(), path));
    }
};

} // namespace

// The guard is kept per sound and lifted by the next frame. Click's 0.5 s delay does not hold back
// one-shots: the second play comes a single frame later.
TEST_F(AudioWorld, OneShotPlaysOncePerFrame) {
    SoundPlayer& player = MakePlayer();
    Frame();
    player.PlayOneShot(ESound::Click);
    player.PlayOneShot(ESound::Click);
    player.PlayOneShot(ESound::None); // another sound is not held back
    EXPECT_EQ(Count("audio/short.wav"), 1u);
    EXPECT_EQ(Count("audio/long.wav"), 1u);
    Frame();
    player.PlayOneShot(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 2u);
}

TEST_F(AudioWorld, DelayedPlayWaitsForItsCooldownInGameTime) {
    SoundPlayer& player = MakePlayer();
    Frame();
    player.PlayDelayed(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 1u);
    time.SetTimeScale(0.f); // paused: game time stands, so the cooldown does too
    // 60 frames pass, twice the cooldown in real time, yet none of it counts as game time.
    Frames(1.f);
    player.PlayDelayed(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 1u);
    time.SetTimeScale(1.f);
    Frames(0.45f);
    player.PlayDelayed(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 1u) << "still inside the 0.5 s";
    // 27 frames and these 6 make 0.55 s of game time, just past the 0.5 s delay.
    Frames(0.1f);
    player.PlayDelayed(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 2u);
    player.PlayDelayed(ESound::Move); // no delay configured: every frame may play
    Frame();
    player.PlayDelayed(ESound::Move);
    EXPECT_EQ(Count("audio/loop.wav"), 2u);
}

TEST_F(AudioWorld, AllocatedPlayWaitsForTheClipToEnd) {
    SoundPlayer& player = MakePlayer();
    Frame();
    player.PlayAllocated(ESound::None); // the 2-second clip
    Frames(1.9f);
    player.PlayAllocated(ESound::None);
    EXPECT_EQ(Count("audio/long.wav"), 1u);
    Frames(0.15f);
    player.PlayAllocated(ESound::None);
    EXPECT_EQ(Count("audio/long.wav"), 2u);

    // Muted: nothing sounds, but the allocation is still made.
    Frames(2.1f);
    player.SetMute(true);
    player.PlayAllocated(ESound::None);
    player.SetMute(false);
    // Refused because the muted call just above holds the allocation, and unmuting does not free
    // it. The count stays at 2, so neither call started a clip.
    player.PlayAllocated(ESound::None);
    EXPECT_EQ(Count("audio/long.wav"), 2u);
}

// Three sources cover the three cases: playing with ResumeOnUnmute, playing without it, and first
// asked for during the mute.
TEST_F(AudioWorld, MuteStopsDedicatedSoundsAndUnmuteResumesOnlyWantedOnes) {
    SoundPlayer& player = MakePlayer();
    auto& moveSource = scene->CreateObject("move").AddComponent<AudioSource>();
    auto& otherSource = scene->CreateObject("other").AddComponent<AudioSource>();
    auto& idleSource = scene->CreateObject("idle").AddComponent<AudioSource>();
    // Set explicitly so that the case does not hang on the default for a field the JSON leaves
    // out.
    config.Sounds[ESound::Click].ResumeOnUnmute = false;
    Frame();
    player.InitSound(ESound::Move, &moveSource, true);   // resumes
    player.InitSound(ESound::Click, &otherSource, true); // does not resume
    player.InitSound(ESound::None, &idleSource, true);   // never asked to play
    player.Play(ESound::Move);
    player.Play(ESound::Click);
    Frames(1.5f);
    EXPECT_TRUE(moveSource.IsPlaying()) << "looping past the clip's end";
    EXPECT_TRUE(moveSource.Loop());

    player.SetMute(true);
    EXPECT_FALSE(moveSource.IsPlaying());
    EXPECT_FALSE(otherSource.IsPlaying());
    player.Play(ESound::None); // wanted while muted: remembered, not started
    EXPECT_FALSE(idleSource.IsPlaying());

    player.SetMute(false);
    EXPECT_TRUE(moveSource.IsPlaying());
    EXPECT_FALSE(otherSource.IsPlaying()) << "no ResumeOnUnmute";
    EXPECT_FALSE(idleSource.IsPlaying()) << "no ResumeOnUnmute";

    // Stop also drops the wish to play, so the same mute and unmute that brought Move back above
    // now leave it silent.
    player.Stop(ESound::Move);
    player.SetMute(true);
    player.SetMute(false);
    EXPECT_FALSE(moveSource.IsPlaying()) << "stopped before muting: not wanted any more";
}

TEST_F(AudioWorld, ConfigurationMistakesAreLoggedAndChangeNothing) {
    SoundPlayer& player = MakePlayer();
    auto& first = scene->CreateObject("a").AddComponent<AudioSource>();
    auto& second = scene->CreateObject("b").AddComponent<AudioSource>();
    // Removed from the map although the enum value remains, which gives a sound without an entry.
    config.Sounds.erase(ESound::None);
    Frame();
    // Must exist before the first faulty call, since the checks below look for messages in this
    // capture.
    ScopedLogCapture log;
    player.PlayOneShot(ESound::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no entry for sound None"));
    player.PlayDelayed(ESound::None); // checks quietly
    player.InitSound(ESound::Move, &first, true);
    // The second registration is rejected and the first source stays bound, as the Play below
    // shows.
    player.InitSound(ESound::Move, &second, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "registered twice"));
    player.Play(ESound::Move);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    // The single start is Move's; the calls for the missing entry and the rejected source added
    // none.
    EXPECT_TRUE(played.size() == 1u);
}

// The configured 0.5 s is the length of one half of the fade. From 0.8 the volume is 0.4 at 0.25 s
// and 0 at 0.5 s, where the clip changes, then 0.3 at 0.75 s and 0.6 at 1 s.
TEST_F(AudioWorld, MusicCrossFadesThroughSilenceOnRealTimeWhilePaused) {
    auto& music = scene->CreateObject("Music").AddComponent<MusicPlayer>();
    music.SetConfig(config);
    Frame();
    music.Play(EMusic::MainMenu, true); // only switched: not started
    AudioSource& source = *music.Source();
    EXPECT_EQ(source.Clip()->Path(), "audio/short.wav");
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    music.Play(EMusic::MainMenu);
    // Long enough for both halves of a fade, so the numbers below start from a settled 0.8.
    Frames(1.f);
    ASSERT_TRUE(source.IsPlaying());
    ASSERT_FLOAT_EQ(source.Volume(), 0.8f);

    // Game time stops here, so the fade can move on unscaled time alone.
    time.SetTimeScale(0.f);
    music.Play(EMusic::Gameplay);
    Frames(0.25f);
    EXPECT_NEAR(source.Volume(), 0.4f, 1e-3f) << "half way down";
    EXPECT_EQ(source.Clip()->Path(), "audio/short.wav");
    Frames(0.25f);
    EXPECT_EQ(source.Clip()->Path(), "audio/long.wav") << "switched at the bottom";
    EXPECT_NEAR(source.Volume(), 0.f, 1e-3f);
    EXPECT_TRUE(source.IsPlaying());
    Frames(0.25f);
    EXPECT_NEAR(source.Volume(), 0.3f, 1e-3f);
    Frames(0.25f);
    EXPECT_FALSE(music.IsFading());
    EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
    EXPECT_TRUE(source.Loop());

    // Switching looping off lets the track end; Play switches it on again.
    music.SetLoop(false);
    // More than the whole 2-second clip, so the track reaches its end wherever it was.
    Frames(2.1f);
    EXPECT_FALSE(source.IsPlaying());
}

// A new request begins a full 0.5 s descent from the current volume. From 0.4 it is at 0.2 after
// 0.25 s and at 0 after 0.5 s, then takes another 0.5 s up to 0.8.
TEST_F(AudioWorld, MusicRequestDuringAFadeStartsFromTheReachedVolume) {
    auto& music = scene->CreateObject("Music").AddComponent<MusicPlayer>();
    music.SetConfig(config);
    Frame();
    music.Play(EMusic::MainMenu);
    Frames(1.f);
    AudioSource& source = *music.Source();
    music.Play(EMusic::Gameplay);
    Frames(0.25f); // at 0.4
    music.Play(EMusic::MainMenu);
    Frames(0.25f);
    EXPECT_NEAR(source.Volume(), 0.2f, 1e-3f) << "0.4 towards 0 over a full half";
    music.Play(EMusic::None); // no entry: ignored, the fade goes on
    Frames(0.25f);
    EXPECT_EQ(source.Clip()->Path(), "audio/short.wav");
    Frames(0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    // No frame runs between these calls and their checks: mute and unmute take effect at once,
    // without a fade.
    music.SetMute(true);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.f);
    music.SetMute(false);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    music.Stop();
    // Stopping is given one half of a fade, 30 frames, to silence the source.
    Frames(0.5f);
    EXPECT_FALSE(source.IsPlaying());
}

// Follows the installer's order: bind, initialize, resolve. The player is then looked up in the
// scene by object name, so renaming Audio or Sound Player breaks this test.
TEST_F(AudioWorld, InstallerBuildsTheSoundPlayerObjectAndKeepsItsConfigPrivate) {
    Scope app("app");
    AudioInstaller installer(*scene, config);
    installer.InstallBindings(app);
    app.Initialize();
    ISoundPlayer& player = app.Resolve<ISoundPlayer>();
    EXPECT_EQ(app.TryResolve<Configs::AudioConfig>(), nullptr) << "visible to the sound player only";
    GameObject* group = scene->FindObject("Audio");
    ASSERT_NE(group, nullptr);
    Transform* holder = group->GetTransform().Find("Sound Player");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->Object().GetComponent<SoundPlayer>(), nullptr);
    // The source is looked for after a frame has run, not straight after Initialize.
    Frame();
    EXPECT_NE(holder->Object().GetComponent<AudioSource>(), nullptr);
    player.PlayOneShot(ESound::Click);
    EXPECT_EQ(Count("audio/short.wav"), 1u) << "the injected config was used";
    // Ends the scope while the scene and the services are still alive.
    app.Dispose();
}

// Checks the shipped configuration with its own audio system rooted at the content folder, since
// the fixture's system looks in the temporary one.
TEST_F(AudioWorld, ContentConfigLoadsAndItsClipsExist) {
    const std::filesystem::path content = HATCHLING_DEFAULT_CONTENT_DIR;
    std::ifstream in(content / "configs" / "V00.json");
    ASSERT_TRUE(in) << "content/configs/V00.json";
    Configs::AudioConfig shipped;
    const auto errors = FromJson(Json::parse(in).at("Audio"), shipped, "V00.json");
    // The message is evaluated on failure only, so front() is not reached with an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    AudioSystem system(content);
    // The braces make a list of one element, so the outer loop runs once, over a copy of the
    // sounds.
    for (const auto& entries : {shipped.Sounds}) {
        for (const auto& [sound, data] : entries) {
            for (const std::string& clip : data.Clips) {
                const AudioClip* loaded = system.LoadClip(clip);
                // Stops the test here, because the next lines dereference the clip.
                ASSERT_NE(loaded, nullptr) << clip;
                EXPECT_GT(loaded->Length(), 0.02f) << clip;
                EXPECT_LT(loaded->Length(), 2.f) << clip << ": effects stay short";
            }
        }
    }
    for (const auto& [kind, data] : shipped.Music) {
        for (const std::string& clip : data.Clips) {
            const AudioClip* loaded = system.LoadClip(clip);
            ASSERT_NE(loaded, nullptr) << clip;
            // Music has a lower limit but no upper one, unlike the effects above.
            EXPECT_GT(loaded->Length(), 8.f) << clip;
        }
    }
}
