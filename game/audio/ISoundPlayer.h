// Short effects with overlap guards, and looping sounds on their own sources behind a mute
// switch.
#pragma once

#include "game/vocabulary/Enumerations.h"

namespace Engine {
class AudioSource;
}

namespace Game::Audio {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // A random clip (or the given one) once; at most once per frame per sound.
    virtual void PlayOneShot(ESound sound) = 0;
    virtual void PlayOneShot(ESound sound, int index) = 0;
    // Once, unless the sound's cooldown (NextPlayDelay) still runs.
    virtual void PlayDelayed(ESound sound) = 0;
    // Once, unless the previous allocated play of the same sound is still sounding.
    virtual void PlayAllocated(ESound sound) = 0;
    // Registers a dedicated source for a sound (once per sound).
    virtual void InitSound(ESound sound, Engine::AudioSource* source, bool loop) = 0;
    virtual void Play(ESound sound) = 0;
    virtual void Stop(ESound sound) = 0;
    virtual void SetMute(bool state) = 0;
};

} // namespace Game::Audio
