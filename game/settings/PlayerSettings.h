// The player's own switches: music, sound effects and haptics, each on or off, kept in the
// platform's key-value preferences so that they hold from one start to the next. Applied to the
// music player's and the sound player's mute switches and to the haptics switch at start-up and
// whenever the player changes one.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/di/Lifecycle.h"

namespace Engine {
class Haptics;
class Preferences;
} // namespace Engine
namespace Game::Audio {
class IMusicPlayer;
class ISoundPlayer;
} // namespace Game::Audio

namespace Game::Settings {

class PlayerSettings final : public Engine::IInitializable {
public:
    // Preference keys: 1 on, 0 off; a missing key (or anything but 0) is on.
    static constexpr const char* MusicOnKey = "musicOn";
    static constexpr const char* SoundOnKey = "soundOn";
    static constexpr const char* HapticsOnKey = "hapticsOn";

    // Any collaborator but the preferences may be null (a scene without music, a run without
    // haptics); its switch is then only remembered.
    PlayerSettings(Engine::Preferences& preferences, Audio::IMusicPlayer* musicPlayer,
                   Audio::ISoundPlayer* soundPlayer, Engine::Haptics* haptics)
        : _preferences(preferences), _musicPlayer(musicPlayer), _soundPlayer(soundPlayer), _haptics(haptics) {
    }

    // Reads the stored switches and applies them.
    void Initialize() override;

    const Engine::ObservableValue<bool>& MusicOn() const { return _musicOn; }
    const Engine::ObservableValue<bool>& SoundOn() const { return _soundOn; }
    const Engine::ObservableValue<bool>& HapticsOn() const { return _hapticsOn; }

    // Each stores the switch at once and applies it.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);
    void SetHapticsOn(bool on);

private:
    bool Read(const char* key) const;
    void Store(const char* key, bool on);
    void ApplyMusic();
    void ApplySound();
    void ApplyHaptics();

    Engine::Preferences& _preferences;
    Audio::IMusicPlayer* _musicPlayer;
    Audio::ISoundPlayer* _soundPlayer;
    Engine::Haptics* _haptics;
    Engine::ObservableValue<bool> _musicOn{true};
    Engine::ObservableValue<bool> _soundOn{true};
    Engine::ObservableValue<bool> _hapticsOn{true};
};

} // namespace Game::Settings
