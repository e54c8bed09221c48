// Music choice and the two-half cross-fade. A request during a fade starts a new fade from the
// volume the old one had reached.
#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "game/audio/SoundClips.h"

#include <algorithm>

namespace Game::Audio {

void MusicPlayer::Inject(Engine::Scope& scope) {
    _soundsConfig = &scope.Resolve<Configs::AudioConfig>();
}

void MusicPlayer::Awake() {
    Source();
}

Engine::AudioSource* MusicPlayer::Source() {
    if (!_audioSource) {
        Engine::GameObject* holder = _audioSourceObject ? _audioSourceObject.Get() : &Object();
        _audioSource = holder->GetComponent<Engine::AudioSource>();
        if (!_audioSource) {
            if (_audioSourceObject) {
                Engine::Log::Error(
                    "MusicPlayer on '{0}': _audioSource '{1}' has no AudioSource; using its own",
                    Object().Name(), _audioSourceObject.id);
            }
            _audioSource = &Object().AddComponent<Engine::AudioSource>();
        }
    }
    return _audioSource;
}

void MusicPlayer::Play(EMusic type, bool onlySwitch) {
    if (!_soundsConfig) {
        return;
    }
    auto it = _soundsConfig->Music.find(type);
    if (it == _soundsConfig->Music.end()) {
        return;
    }
    const Configs::SoundData& data = it->second;
    if (data.Clips.empty()) {
        Engine::Log::Error("AudioConfig: Music/{0}: no clips", Engine::ToString(type));
        return;
    }
    Engine::Random* random = GetServices().Find<Engine::Random>();
    const int index = (random ? *random : _fallbackRandom).Range(0, int(data.Clips.size()));
    const Engine::AudioClip* clip = ResolveClip(GetServices().Find<Engine::AudioSystem>(), data, index,
                                                "Music/" + Engine::ToString(type));
    _currentVolume = data.VolumeScale;
    Engine::AudioSource* source = Source();
    source->SetLoop(true);
    if (_isMuted || onlySwitch) {
        // A fade still running would start the old plan's clip over this one.
        _fade = {};
        source->SetClip(clip);
        source->SetVolume(_currentVolume);
        return;
    }
    CrossFadeTo(clip);
}

void MusicPlayer::Stop() {
    if (_isMuted) {
        _fade = {};
        Source()->Stop();
        return;
    }
    CrossFadeTo(nullptr);
}

void MusicPlayer::CrossFadeTo(const Engine::AudioClip* clip) {
    _fade.stage = FadeStage::Out;
    _fade.from = Source()->Volume();
    _fade.elapsed = 0.f;
    _fade.clip = clip;
    Advance(0.f); // a zero-length fade completes at once
}

void MusicPlayer::Switch() {
    Engine::AudioSource* source = Source();
    source->Stop();
    if (_fade.clip) {
        source->SetClip(_fade.clip);
        source->Play();
    }
}

void MusicPlayer::Update() {
    if (_fade.stage != FadeStage::None) {
        const Engine::Time* time = GetServices().Find<Engine::Time>();
        Advance(time ? time->UnscaledDeltaTime() : 0.f);
    }
}

void MusicPlayer::Advance(float dt) {
    const float duration = _soundsConfig ? _soundsConfig->MusicSmoothMuteDuration : 0.f;
    Engine::AudioSource* source = Source();
    while (_fade.stage != FadeStage::None) {
        _fade.elapsed += dt;
        // Frame times summed in float fall a hair short of the duration; 0.1 ms is nothing to hear.
        const bool done = duration <= 0.f || _fade.elapsed >= duration - 1e-4f;
        const float t = done ? 1.f : _fade.elapsed / duration;
        if (_fade.stage == FadeStage::Out) {
            source->SetVolume(Engine::Lerp(_fade.from, 0.f, t));
            if (!done) {
                return;
            }
            // Time left over from this frame goes to the second half, so the whole fade takes
            // exactly twice the duration whatever the frame times.
            dt = duration > 0.f ? std::max(0.f, _fade.elapsed - duration) : 0.f;
            Switch();
            _fade.stage = FadeStage::In;
            _fade.from = 0.f;
            _fade.elapsed = 0.f;
            continue;
        }
        source->SetVolume(Engine::Lerp(_fade.from, _currentVolume, t));
        if (done) {
            _fade = {};
        }
        return;
    }
}

void MusicPlayer::SetLoop(bool state) {
    Source()->SetLoop(state);
}

void MusicPlayer::SetMute(bool state) {
    _isMuted = state;
    Engine::AudioSource* source = Source();
    if (state) {
        // A fade would go on to start the next track while muted; finish its switch silently.
        if (_fade.stage != FadeStage::None) {
            if (_fade.stage == FadeStage::Out) {
                source->Stop();
                source->SetClip(_fade.clip ? _fade.clip : source->Clip());
            }
            _fade = {};
        }
        source->SetVolume(0.f);
        source->Pause();
    } else {
        source->SetVolume(_currentVolume);
        source->Play();
    }
}

} // namespace Game::Audio
