// Reading, storing and applying the player's switches.
#include "game/settings/PlayerSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "game/audio/IMusicPlayer.h"
#include "game/audio/ISoundPlayer.h"

namespace Game::Settings {

void PlayerSettings::Initialize() {
    _musicOn = Read(MusicOnKey);
    _soundOn = Read(SoundOnKey);
    _hapticsOn = Read(HapticsOnKey);
    // The players start unmuted; unmuting them here would start a source that has nothing to
    // play yet, so only a switch that is off is passed on.
    if (!_musicOn.Value()) {
        ApplyMusic();
    }
    if (!_soundOn.Value()) {
        ApplySound();
    }
    ApplyHaptics();
    Engine::Log::Info("Settings: music {0}, sound {1}, haptics {2}", _musicOn.Value() ? "on" : "off",
                      _soundOn.Value() ? "on" : "off", _hapticsOn.Value() ? "on" : "off");
}

bool PlayerSettings::Read(const char* key) const {
    // A hand-edited file may hold any number there; only a plain 0 switches off.
    return _preferences.GetInt(key, 1) != 0;
}

void PlayerSettings::Store(const char* key, bool on) {
    // A failed write is logged by the preferences and retried with their next change; the switch
    // still applies for this run.
    _preferences.SetInt(key, on ? 1 : 0);
}

void PlayerSettings::SetMusicOn(bool on) {
    _musicOn = on;
    Store(MusicOnKey, on);
    ApplyMusic();
}

void PlayerSettings::SetSoundOn(bool on) {
    _soundOn = on;
    Store(SoundOnKey, on);
    ApplySound();
}

void PlayerSettings::SetHapticsOn(bool on) {
    _hapticsOn = on;
    Store(HapticsOnKey, on);
    ApplyHaptics();
}

void PlayerSettings::ApplyMusic() {
    if (_musicPlayer) {
        _musicPlayer->SetMute(!_musicOn.Value());
    }
}

void PlayerSettings::ApplySound() {
    if (_soundPlayer) {
        _soundPlayer->SetMute(!_soundOn.Value());
    }
}

void PlayerSettings::ApplyHaptics() {
    if (_haptics) {
        _haptics->SetEnabled(_hapticsOn.Value());
    }
}

} // namespace Game::Settings
