// Audio source on its reserved channel. The play clock is ours on both backends (advanced on
// real time by the AudioSystem), so the state does not depend on the mixer thread's timing.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace Engine {

// Keeps the play state and clock of one clip and mirrors them onto a mixer channel when a device
// is open. System() finds the service and acquires the channel on first use; Play, Pause and Stop
// change flags and channel together, and Advance moves the clock, wrapping or stopping at the
// clip's end. OnDestroy gives the channel back and sets it to -1, so the destructor releases it
// only if that has not happened.
AudioSource::~AudioSource() {
    if (_system && _channel >= 0) {
        _system->ReleaseChannel(_channel);
    }
}

AudioSystem* AudioSource::System() {
    if (!_systemLooked) {
        // Set before the lookup, so a source that finds no service does not search again and stays
        // without a channel.
        _systemLooked = true;
        _system = GetServices().Find<AudioSystem>();
        if (_system) {
            _channel = _system->AcquireChannel(*this);
        }
    }
    return _system;
}

void AudioSource::Awake() {
    AudioSystem* system = System();
    if (!_clipPath.empty() && !_clip) {
        if (system) {
            _clip = system->LoadClip(_clipPath);
        } else {
            Log::Error("AudioSource on '{0}': no audio system to load '{1}'", Object().Name(), _clipPath);
        }
    }
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (_system && _channel >= 0) {
        _system->ReleaseChannel(_channel);
        _channel = -1;
    }
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip != _clip) {
        // Stops while the old clip is still set, which also rewinds the clock; setting the same
        // clip again leaves playback alone.
        Stop();
        _clip = clip;
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (_system && !_system->IsSilent() && _channel >= 0) {
        // Adding 0.5 rounds to the nearest mixer step: 0.7 of 128 is 89.6 and gives 90.
        Mix_Volume(_channel, int(_volume * MIX_MAX_VOLUME + 0.5f));
    }
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop) {
        return;
    }
    _loop = loop;
    // The mixer fixes the loop count when a chunk starts. A loop switched off keeps sounding to
    // the end of its current pass and then expires; a one-shot switched to looping is started
    // again by Advance when its pass ends.
    if (!loop && IsPlaying() && _clip && _system && !_system->IsSilent() && _channel >= 0) {
        const float remaining = std::max(0.f, _clip->Length() - _position);
        // The extra millisecond makes up for the truncation and keeps the delay above zero: 1.5 s
        // into a 2 s clip gives 501.
        Mix_ExpireChannel(_channel, int(remaining * 1000.f) + 1);
    }
}

void AudioSource::Play() {
    AudioSystem* system = System();
    if (!_clip) {
        return;
    }
    // A paused clip resumes where it was, without firing OnClipStarted; one already playing falls
    // through and restarts from zero.
    if (_playing && _paused) {
        _paused = false;
        if (system && !system->IsSilent() && _channel >= 0) {
            Mix_Resume(_channel);
        }
        return;
    }
    _playing = true;
    _paused = false;
    _position = 0.f;
    // Without a device or a decoded chunk nothing sounds, but the clock still runs and the event
    // below still fires.
    if (system && !system->IsSilent() && _channel >= 0 && _clip->Chunk()) {
        Mix_PlayChannel(_channel, _clip->Chunk(), _loop ? -1 : 0);
        ApplyVolume();
    }
    if (system) {
        system->OnClipStarted.Fire(*_clip, _volume);
    }
}

void AudioSource::Pause() {
    if (_playing && !_paused) {
        _paused = true;
        if (_system && !_system->IsSilent() && _channel >= 0) {
            Mix_Pause(_channel);
        }
    }
}

void AudioSource::Stop() {
    if (_playing && _system && !_system->IsSilent() && _channel >= 0) {
        Mix_HaltChannel(_channel);
    }
    _playing = false;
    _paused = false;
    _position = 0.f;
}

bool AudioSource::IsPlaying() const {
    return _playing && !_paused;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (AudioSystem* system = System()) {
        system->PlayOneShot(clip, _volume * volumeScale);
    }
}

void AudioSource::Advance(float unscaledDeltaTime) {
    if (!_playing || _paused || !_clip) {
        return;
    }
    _position += unscaledDeltaTime;
    const float length = _clip->Length();
    if (_position < length) {
        return;
    }
    // A zero length must not reach the loop below, which would never end. The loop handles a frame
    // longer than the clip: position 4.5 with length 2 becomes 0.5.
    if (_loop && length > 0.f) {
        while (_position >= length) {
            _position -= length;
        }
        if (_system && !_system->IsSilent() && _channel >= 0 && !Mix_Playing(_channel) && _clip->Chunk()) {
            Mix_PlayChannel(_channel, _clip->Chunk(), -1);
            ApplyVolume();
        }
    } else {
        Stop();
    }
}

} // namespace Engine
