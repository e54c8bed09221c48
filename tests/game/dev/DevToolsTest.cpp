// The developer tools on their own: the cheats' guards (no level played, a level already ended,
// an advertisement, a level change under way), an absent key map, a key held while subscribing;
// the parameter slider's text and quiet set; the frame-rate mean; the player's switches as
// stored and applied.
#include "game/dev/DevCheats.h"
#include "game/dev/DevParameterView.h"
#include "game/dev/FpsCounter.h"
#include "game/settings/PlayerSettings.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/audio/IMusicPlayer.h"
#include "game/audio/ISoundPlayer.h"
#include "game/core/LevelEvents.h"
#include "game/input/IInputState.h"
#include "support/game/FakeLevelFlow.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Game;

struct Keys final : Input::IInputState {
    ButtonMap buttons;
    Engine::ObservableValue<bool>& Add(EInputAction action) {
        auto& value = buttons[action];
        // Each value sits in its own allocation, so the reference returned stays good while more
        // actions are added. Adding the same action twice replaces the value and ends earlier
        // references to it.
        value = std::make_unique<Engine::ObservableValue<bool>>(false);
        return *value;
    }
    Engine::Vec2 Direction() const override { return {}; }
    Engine::Vec2 FixedDirection() const override { return {}; }
    const ButtonMap& Buttons() const override { return buttons; }
    void EnableJoystick() override {}
    void DisableJoystick() override {}
    void EnableButton(EInputAction) override {}
};

// Wires DevCheats to fakes a test can read and change. Member order matters: the cheats come last
// and are destroyed first, while everything they refer to still exists.
struct CheatRig {
    TestSupport::FakeGameController game;
    Core::LevelEvents events;
    Keys keys;
    TestSupport::FakeProfileController profiles;
    bool adShowing = false;
    std::vector<bool> ends;
    // Subscribes while the rig is being built, so events and ends have to be declared above it. It
    // records each outcome that gets through, true for a win.
    Engine::Subscription endSeen = events.OnLevelEnded.Subscribe([this](bool won) { ends.push_back(won); });
    std::unique_ptr<Dev::DevCheats> cheats;

    explicit CheatRig(bool withKeys = true) {
        profiles.realMoneyRules = true;
        if (withKeys) {
            // The keys go into the map before Initialize, which is when the cheats subscribe to
            // them.
            for (EInputAction a : {EInputAction::cheat_Win, EInputAction::cheat_Lose,
                                   EInputAction::cheat_NextLevel, EInputAction::cheat_AddMoney}) {
                keys.Add(a);
            }
        }
        // The lambda reads adShowing at each call, so a test can raise or lower the advertisement
        // at any time. It holds this rig's address, so the rig must stay where it was built.
        cheats = std::make_unique<Dev::DevCheats>(game, events, keys, profiles, nullptr,
                                                  [this] { return adShowing; });
        cheats->Initialize();
    }
    // Goes down and up again, so that the next press is a change once more. The lookup throws for
    // an action that was never added, which rules this out on a rig without keys.
    void Press(EInputAction action) {
        *keys.buttons.at(action) = true;
        *keys.buttons.at(action) = false;
    }
    // Loading opens a new level and starting marks it as being played; the cheats need both, in
    // this order.
    void LoadAndStart() {
        events.AnnounceLevelLoaded();
        events.OnLevelStarted.Fire();
    }
};

TEST(DevCheats, WinAndLoseOnlyEndALevelBeingPlayedAndOnlyOnce) {
    CheatRig rig;
    rig.events.AnnounceLevelLoaded();
    rig.Press(EInputAction::cheat_Win); // the menu: nothing is being played
    EXPECT_TRUE(rig.ends.empty());
    rig.events.OnLevelStarted.Fire();
    rig.Press(EInputAction::cheat_Win);
    rig.Press(EInputAction::cheat_Lose); // after the end: the finish's outcome stands
    rig.Press(EInputAction::cheat_Win);
    EXPECT_EQ(rig.ends, std::vector<bool>{true});
    // A new level lifts the block left by the first win, so the lose key counts again and adds
    // false.
    rig.LoadAndStart();
    rig.Press(EInputAction::cheat_Lose);
    EXPECT_EQ(rig.ends, (std::vector<bool>{true, false}));
}

TEST(DevCheats, NothingHappensBehindAnAdvertisement) {
    CheatRig rig;
    rig.LoadAndStart();
    rig.adShowing = true;
    for (EInputAction a :
         {EInputAction::cheat_Win, EInputAction::cheat_NextLevel, EInputAction::cheat_AddMoney}) {
        rig.Press(a);
    }
    // The jump is called directly, not by key, and is refused by the same condition.
    EXPECT_FALSE(rig.cheats->JumpToLevel(5));
    EXPECT_TRUE(rig.ends.empty());
    EXPECT_EQ(rig.game.next, 0);
    EXPECT_EQ(rig.game.restarts, 0);
    EXPECT_EQ(rig.profiles.profile.Coins.Value(), 0);
    rig.adShowing = false;
    // The same key works as soon as the advertisement is gone, so the zeros above came from the
    // guard and not from a key without effect.
    rig.Press(EInputAction::cheat_AddMoney);
    EXPECT_EQ(rig.profiles.profile.Coins.Value(), Dev::DevCheats::AddedCoins);
}

TEST(DevCheats, ALevelChangeIsAskedForOnceUntilTheLevelHasLoaded) {
    CheatRig rig;
    rig.LoadAndStart();
    rig.Press(EInputAction::cheat_NextLevel);
    rig.Press(EInputAction::cheat_NextLevel);
    // Next level and jump share one pending state: a change asked for by key also blocks a jump.
    // It lasts until the level is announced as loaded, after which the jump to 9 goes through.
    EXPECT_FALSE(rig.cheats->JumpToLevel(9));
    EXPECT_EQ(rig.game.next, 1);
    rig.events.AnnounceLevelLoaded();
    EXPECT_TRUE(rig.cheats->JumpToLevel(9));
    EXPECT_EQ(rig.profiles.profile.LevelNumber, 9);
    // A jump writes the wanted number into the profile and then restarts, so it shows up as a
    // restart and leaves the next-level count at 1.
    EXPECT_EQ(rig.game.restarts, 1);
}

TEST(DevCheats, AJumpRefusesLevelNumbersOutOfRange) {
    CheatRig rig;
    // Zero, a negative number and the first value above the limit. The limit itself is allowed, as
    // the last check shows.
    for (int level : {0, -3, Dev::DevCheats::MaxJumpLevel + 1}) {
        EXPECT_FALSE(rig.cheats->JumpToLevel(level)) << level;
    }
    EXPECT_EQ(rig.profiles.profile.LevelNumber, 1);
    EXPECT_EQ(rig.game.restarts, 0);
    // It runs on the same rig, so it also shows that a refused jump leaves no change pending.
    EXPECT_TRUE(rig.cheats->JumpToLevel(Dev::DevCheats::MaxJumpLevel));
}

TEST(DevCheats, AKeyMapWithoutDeveloperKeysLeavesTheCheatsAbsent) {
    CheatRig rig(false);
    rig.LoadAndStart();
    // Subscribing must not add entries for the keys it looks for, so the map is still empty
    // afterwards.
    EXPECT_TRUE(rig.keys.buttons.empty());
    EXPECT_TRUE(rig.ends.empty());
    // The overlay's buttons still work: only the keys are missing.
    rig.cheats->Win();
    EXPECT_EQ(rig.ends, std::vector<bool>{true});
}

TEST(DevCheats, AKeyHeldWhileTheCheatsSubscribeFiresAtOnce) {
    TestSupport::FakeGameController game;
    Core::LevelEvents events;
    Keys keys;
    // Held down before the cheats exist. Subscribing to a value that is already true has to act at
    // once, without waiting for the next change.
    keys.Add(EInputAction::cheat_AddMoney) = true;
    TestSupport::FakeProfileController profiles;
    profiles.realMoneyRules = true;
    Dev::DevCheats cheats(game, events, keys, profiles, nullptr);
    cheats.Initialize();
    // No level was announced or started here, so adding money, unlike winning or losing, doesn't
    // depend on a level being played.
    EXPECT_EQ(profiles.profile.Coins.Value(), Dev::DevCheats::AddedCoins);
    cheats.Dispose();
    *keys.buttons.at(EInputAction::cheat_AddMoney) = false;
    *keys.buttons.at(EInputAction::cheat_AddMoney) = true; // after Dispose: nobody listens
    EXPECT_EQ(profiles.profile.Coins.Value(), Dev::DevCheats::AddedCoins);
}

// The scene is built on the services, so they are declared first and destroyed last.
struct Parts {
    Engine::Services services;
    Engine::Scene scene{services, "dev"};
};

TEST(DevParameterView, ShowsTheValueWithItsDecimalsAndSetsQuietly) {
    Parts parts;
    Engine::GameObject& root = parts.scene.CreateObject("Parameter");
    Engine::GameObject& sliderObject = parts.scene.CreateObject("Slider", &root.GetTransform());
    Engine::UiSlider& slider = sliderObject.AddComponent<Engine::UiSlider>();
    slider.SetRange(0.f, 10.f);
    Engine::GameObject& textObject = parts.scene.CreateObject("Value", &root.GetTransform());
    Engine::UiText& text = textObject.AddComponent<Engine::UiText>();
    auto& view = root.AddComponent<Dev::DevParameterView>();
    view.SetParts(&sliderObject, &textObject);
    view.SetFractionDigits(3);
    // The view was added to an active object before it had its parts, so it is switched off and on
    // to be enabled again with them.
    root.SetActive(false);
    root.SetActive(true); // enabled with its parts linked
    std::vector<float> heard;
    Engine::Subscription s = view.OnValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // A change on the slider takes the full path: text rewritten, listeners told.
    slider.SetValue(2.5f);
    EXPECT_EQ(text.Text(), "2.500");
    view.SetValueWithoutNotify(7.25f);
    EXPECT_EQ(text.Text(), "7.250");
    EXPECT_FLOAT_EQ(view.Value(), 7.25f);
    // Only the slider's 2.5 was heard; 7.25 changed text and value without reaching the listener.
    EXPECT_EQ(heard, std::vector<float>{2.5f});
    view.SetFractionDigits(0);
    // With no decimals the value is rounded and not cut off, so 7.5 becomes 8 and not 7.
    EXPECT_EQ(view.FormatValue(7.5f), "8");
    root.SetActive(false); // disabled: changes are no longer passed on
    slider.SetValue(1.f);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(FpsCounter, TheRateIsTheMeanOfTheLastThirtyFrames) {
    Parts parts;
    Engine::GameObject& object = parts.scene.CreateObject("Fps");
    auto& fps = object.AddComponent<Dev::FpsCounter>();
    // Before the first sample there is nothing to average, and the answer is 0 rather than a
    // division by zero.
    EXPECT_EQ(fps.FramesPerSecond(), 0);
    for (int i = 0; i < Dev::FpsCounter::SampleCount; ++i) {
        fps.AddSample(1.f / 20.f); // a slow start, pushed out by what follows
    }
    for (int i = 0; i < Dev::FpsCounter::SampleCount; ++i) {
        // Even frames last 1/120 s and odd ones 3/120 s, which averages 2/120 = 1/60 s. The rate
        // comes from the mean duration: averaging the rates 120 and 40 would give 80.
        fps.AddSample(i % 2 ? 1.f / 40.f : 1.f / 120.f); // mean 1/60
    }
    EXPECT_EQ(fps.FramesPerSecond(), 60);
    EXPECT_EQ(fps.Label(), "60 FPS");
    // A frame of zero length is counted as well. It pushes out the oldest sample of 1/120 s, so
    // with thirty samples the sum falls from 0.5 s to about 0.492 s and the rate rises to about
    // 61.
    fps.AddSample(0.f);
    EXPECT_GT(fps.FramesPerSecond(), 60);
}

// Records just the mute calls, in order; the rest of the interface does nothing because the
// settings are judged by muting alone.
struct MusicSwitch final : Audio::IMusicPlayer {
    std::vector<bool> mutes;
    void Play(EMusic, bool) override {}
    void Stop() override {}
    void SetLoop(bool) override {}
    void SetMute(bool state) override { mutes.push_back(state); }
};

struct SoundSwitch final : Audio::ISoundPlayer {
    std::vector<bool> mutes;
    void PlayOneShot(ESound) override {}
    void PlayOneShot(ESound, int) override {}
    void PlayDelayed(ESound) override {}
    void PlayAllocated(ESound) override {}
    void InitSound(ESound, Engine::AudioSource*, bool) override {}
    void Play(ESound) override {}
    void Stop(ESound) override {}
    void SetMute(bool state) override { mutes.push_back(state); }
};

TEST(PlayerSettings, StoredSwitchesAreReadAppliedAndWrittenBack) {
    struct Case {
        const char* file; // preferences.json, or null for none
        bool music, sound, haptics;
    };
    // A switch missing from the file counts as on, as does one stored as text or as 0.0.
    const Case cases[] = {
        {nullptr, true, true, true},
        {R"({"musicOn": 0, "soundOn": 1})", false, true, true},
        {R"({"soundOn": 0, "hapticsOn": 0})", true, false, false},
        {R"({"musicOn": 7, "soundOn": "off", "hapticsOn": 0.0})", true, true, true}, // only a plain 0 is off
    };
    // The process number keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("hatchling-player-settings-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // Each case writes its switches back to disk, so the folder is emptied before the next
        // one; otherwise the case without a file would find one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.file) {
            std::ofstream(dir / Engine::Preferences::FileName) << c.file;
        }
        Engine::Preferences preferences(dir / Engine::Preferences::FileName);
        MusicSwitch music;
        SoundSwitch sound;
        Engine::Haptics haptics;
        Settings::PlayerSettings settings(preferences, &music, &sound, &haptics);
        settings.Initialize();
        const std::string label = c.file ? c.file : "no file";
        EXPECT_EQ(settings.MusicOn().Value(), c.music) << label;
        EXPECT_EQ(settings.SoundOn().Value(), c.sound) << label;
        EXPECT_EQ(settings.HapticsOn().Value(), c.haptics) << label;
        // The players start unmuted: only a switch that is off reaches them.
        EXPECT_EQ(music.mutes, c.music ? std::vector<bool>{} : std::vector<bool>{true}) << label;
        // The recorded value is the opposite of the switch: sound off arrives as mute true, and
        // sound on leaves the list empty.
        EXPECT_EQ(sound.mutes, c.sound ? std::vector<bool>{} : std::vector<bool>{true}) << label;
        EXPECT_EQ(haptics.Enabled(), c.haptics) << label;

        settings.SetMusicOn(!c.music);
        settings.SetHapticsOn(!c.haptics);
        // Music was just set to the opposite of the case, so the last mute equals the case's own
        // value: music that was on is now off, and mute is true.
        EXPECT_EQ(music.mutes.back(), c.music) << label;
        EXPECT_EQ(haptics.Enabled(), !c.haptics) << label;
        // A second object reads the file afresh, so the check covers what was written to disk and
        // not what the first one holds in memory.
        Engine::Preferences reread(dir / Engine::Preferences::FileName);
        // The fallback of -1 matches neither stored value, so a key that was never written fails
        // the check.
        EXPECT_EQ(reread.GetInt(Settings::PlayerSettings::MusicOnKey, -1), c.music ? 0 : 1) << label;
        EXPECT_EQ(reread.GetInt(Settings::PlayerSettings::HapticsOnKey, -1), c.haptics ? 0 : 1) << label;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
