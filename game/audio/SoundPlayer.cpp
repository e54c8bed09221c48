// Sound player guards and dedicated sources.
#include "game/audio/SoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/audio/SoundClips.h"

namespace Game::Audio {

using Engine::Log;

// Plays one-shot effects on a shared source and looping sounds on registered ones, both looked up
// in the injected AudioConfig. PlayDelayed and PlayAllocated each add a guard of their own and
// then go through PlayOneShot, which applies the mute flag and the once-per-frame check before it
// resolves a clip. A looping sound must go through InitSound before Play or Stop has any effect on
// it. For these sounds _playingSources holds what was asked for, which can differ from what is
// heard while muted.
void SoundPlayer::Inject(Engine::Scope& scope) {
    _soundsConfig = &scope.Resolve<Configs::AudioConfig>();
}

void SoundPlayer::Awake() {
    SharedSource();
}

Engine::AudioSource* SoundPlayer::SharedSource() {
    if (!_audioSource) {
        // The shared source sits on the player's own object; the scope that made the player may
        // not have added it.
        _audioSource = Object().GetComponent<Engine::AudioSource>();
        if (!_audioSource) {
            _audioSource = &Object().AddComponent<Engine::AudioSource>();
        }
    }
    return _audioSource;
}

void SoundPlayer::OnDestroy() {
    _timers.Clear();
}

// Null without a config or an entry. The pointer leads into the config, which is held by address
// and must outlive the player's use of it.
const Configs::SoundData* SoundPlayer::Entry(ESound sound) const {
    if (!_soundsConfig) {
        return nullptr;
    }
    auto it = _soundsConfig->Sounds.find(sound);
    return it == _soundsConfig->Sounds.end() ? nullptr : &it->second;
}

int SoundPlayer::RandomIndex(const Configs::SoundData& data) {
    Engine::Random* random = GetServices().Find<Engine::Random>();
    // An empty clip list gives the bounds 0 and 0; whatever index comes back, ResolveClip logs it
    // and returns null, so nothing plays.
    return (random ? *random : _fallbackRandom).Range(0, int(data.Clips.size()));
}

bool SoundPlayer::PlayedThisFrame(ESound sound) {
    const Engine::Time* time = GetServices().Find<Engine::Time>();
    const uint64_t frame = time ? time->FrameCount() : 0;
    // The set is cleared on the first query of a new frame. _playedFrame starts at the largest
    // uint64_t, so frame 0 counts as new too.
    if (frame != _playedFrame) {
        _playedFrame = frame;
        _playedThisFrame.clear();
    }
    return _playedThisFrame.count(sound) != 0;
}

void SoundPlayer::PlayOneShot(ESound sound) {
    if (_isMuted) {
        return;
    }
    const Configs::SoundData* data = Entry(sound);
    if (!data) {
        Log::Error("SoundPlayer: no entry for sound {0} in AudioConfig.Sounds", Engine::ToString(sound));
        return;
    }
    PlayOneShot(sound, RandomIndex(*data));
}

void SoundPlayer::PlayOneShot(ESound sound, int index) {
    if (_isMuted || PlayedThisFrame(sound)) {
        return;
    }
    const Configs::SoundData* data = Entry(sound);
    if (!data) {
        Log::Error("SoundPlayer: no entry for sound {0} in AudioConfig.Sounds", Engine::ToString(sound));
        return;
    }
    const Engine::AudioClip* clip = ResolveClip(GetServices().Find<Engine::AudioSystem>(), *data, index,
                                                "Sounds/" + Engine::ToString(sound));
    if (!clip) {
        return;
    }
    SharedSource()->PlayOneShot(*clip, data->VolumeScale);
    // Recorded only after the clip was played: a clip that fails to load leaves the sound free for
    // another try this frame.
    _playedThisFrame.insert(sound);
}

void SoundPlayer::PlayDelayed(ESound sound) {
    const Configs::SoundData* data = Entry(sound);
    if (!data || _playingDelays.count(sound) != 0) {
        return;
    }
    // The cooldown starts before the one-shot and runs even if that is muted or refused. With
    // NextPlayDelay 0.5 and updates of 0.25 the remainder goes to 0.25, then 0, and the entry is
    // erased; calls in between are dropped, not queued.
    if (data->NextPlayDelay > 0.f) {
        _playingDelays[sound] = data->NextPlayDelay;
    }
    PlayOneShot(sound);
}

void SoundPlayer::Update() {
    const float dt = GetServices().Get<Engine::Time>().DeltaTime();
    for (auto it = _playingDelays.begin(); it != _playingDelays.end();) {
        it->second -= dt;
        it = it->second <= 0.f ? _playingDelays.erase(it) : std::next(it);
    }
}

void SoundPlayer::PlayAllocated(ESound sound) {
    if (_playedAllocated.count(sound) != 0) {
        return;
    }
    const Configs::SoundData* data = Entry(sound);
    if (!data) {
        Log::Error("SoundPlayer: no entry for sound {0} in AudioConfig.Sounds", Engine::ToString(sound));
        return;
    }
    // Drawn here, not left to PlayOneShot(sound), so that the guard is timed by the same clip that
    // was played.
    const int index = RandomIndex(*data);
    PlayOneShot(sound, index);
    // Allocated even when the one-shot was muted or already played this frame: the guard is
    // about the clip's length, not about this call.
    const Engine::AudioClip* clip = ResolveClip(GetServices().Find<Engine::AudioSystem>(), *data, index,
                                                "Sounds/" + Engine::ToString(sound));
    if (!clip) {
        return;
    }
    _playedAllocated.insert(sound);
    // The clip plays on real time whatever the time scale, so its end is timed on real time.
    _timers += GetServices().Get<Engine::Timers>().After(
        clip->Length(), [this, sound] { _playedAllocated.erase(sound); }, Engine::TimeKind::Unscaled);
}

void SoundPlayer::InitSound(ESound sound, Engine::AudioSource* source, bool loop) {
    const Configs::SoundData* data = Entry(sound);
    if (!source || !data || data->Clips.empty()) {
        return;
    }
    if (_audioSources.count(sound) != 0) {
        Log::Error("SoundPlayer: sound {0} is registered twice; the first registration stays",
                   Engine::ToString(sound));
        return;
    }
    const Engine::AudioClip* clip = ResolveClip(GetServices().Find<Engine::AudioSystem>(), *data,
                                                RandomIndex(*data), "Sounds/" + Engine::ToString(sound));
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(data->VolumeScale);
    _audioSources[sound] = source;
    _playingSources[sound] = false;
}

void SoundPlayer::Play(ESound sound) {
    auto it = _audioSources.find(sound);
    if (it == _audioSources.end()) {
        return;
    }
    // Set even while muted, so that SetMute(false) can start a sound first asked for in silence.
    _playingSources[sound] = true;
    if (!_isMuted && !it->second->IsPlaying()) {
        it->second->Play();
    }
}

void SoundPlayer::Stop(ESound sound) {
    auto it = _audioSources.find(sound);
    if (it == _audioSources.end()) {
        return;
    }
    _playingSources[sound] = false;
    if (!_isMuted) {
        it->second->Stop();
    }
}

void SoundPlayer::SetMute(bool state) {
    _isMuted = state;
    for (auto& [sound, source] : _audioSources) {
        if (state) {
            // The flags in _playingSources stay as they are. On unmute a sound still flagged
            // starts again only if its entry has ResumeOnUnmute; otherwise it stays silent until
            // the next Play.
            source->Stop();
        } else if (const Configs::SoundData* data = Entry(sound);
                   data && data->ResumeOnUnmute && _playingSources[sound]) {
            source->Play();
        }
    }
}

} // namespace Game::Audio
