// The background music: a random track of the requested kind, cross-faded through silence.
// The fade runs on real time, so it completes while the game is paused (time scale 0).
#pragma once

#include "engine/core/Random.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/audio/IMusicPlayer.h"
#include "game/configs/AudioConfig.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game::Audio {

class MusicPlayer : public Engine::Component, public IMusicPlayer, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    void Inject(Engine::Scope& scope) override;
    void SetConfig(const Configs::AudioConfig& config) { _soundsConfig = &config; }

    void Play(EMusic type, bool onlySwitch = false) override;
    void Stop() override;
    void SetLoop(bool state) override;
    void SetMute(bool state) override;

    bool IsFading() const { return _fade.stage != FadeStage::None; }
    Engine::AudioSource* Source();

    template <class V> void Visit(V& v) { v("_audioSource", _audioSourceObject); }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class FadeStage { None, Out, In };
    struct Fade {
        FadeStage stage = FadeStage::None;
        float from = 0.f;
        float elapsed = 0.f;
        const Engine::AudioClip* clip = nullptr; // put on the source between the halves
    };

    void CrossFadeTo(const Engine::AudioClip* clip);
    void Advance(float dt);
    void Switch();

    Engine::ObjectRef _audioSourceObject; // object carrying the source; this object if unset
    Engine::AudioSource* _audioSource = nullptr;
    const Configs::AudioConfig* _soundsConfig = nullptr;
    float _currentVolume = 1.f;
    Fade _fade;
    bool _isMuted = false;
    Engine::Random _fallbackRandom;
};

} // namespace Game::Audio
