// A scene component that plays one clip at a time on its own mixer channel: volume, looping,
// play, pause, stop, is-playing. Without an AudioSystem service (or on the silent backend) it
// keeps time itself so callers see the same states.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the current clip (silent clock or an estimate from the mixer's start time).
    float PlaybackTime() const { return _position; }

    // Plays a clip once over whatever this source plays, at Volume() x volumeScale.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.f);

    template <class V> void Visit(V& v) {
        v("clip", _clipPath);
        v("volume", _volume, {.min = 0, .max = 1});
        v("loop", _loop);
        v("playOnAwake", _playOnAwake);
    }

    // Called by the AudioSystem each frame.
    void Advance(float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System();
    void ApplyVolume();

    std::string _clipPath; // content path, loaded on Awake
    const AudioClip* _clip = nullptr;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = false;

    AudioSystem* _system = nullptr;
    bool _systemLooked = false;
    int _channel = -1;
    bool _playing = false; // started and not stopped; paused keeps it true
    bool _paused = false;
    float _position = 0.f;
};

} // namespace Engine
