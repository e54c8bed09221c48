// Plays the game's short effects on one shared source with three guards against overlap (once
// per frame, a per-sound cooldown, and allocated sounds that wait for their clip to end), and
// looping sounds on dedicated sources with a mute switch that remembers what should resume.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/audio/ISoundPlayer.h"
#include "game/configs/AudioConfig.h"

#include <cstdint>
#include <map>
#include <set>

namespace Engine {
class AudioSource;
class AudioSystem;
} // namespace Engine

namespace Game::Audio {

class SoundPlayer : public Engine::Component, public ISoundPlayer, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    void Inject(Engine::Scope& scope) override;
    // For code that builds the player without a scope (tools, tests).
    void SetConfig(const Configs::AudioConfig& config) { _soundsConfig = &config; }

    void PlayOneShot(ESound sound) override;
    void PlayOneShot(ESound sound, int index) override;
    void PlayDelayed(ESound sound) override;
    void PlayAllocated(ESound sound) override;
    void InitSound(ESound sound, Engine::AudioSource* source, bool loop) override;
    void Play(ESound sound) override;
    void Stop(ESound sound) override;
    void SetMute(bool state) override;

    bool IsMuted() const { return _isMuted; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const Configs::SoundData* Entry(ESound sound) const;
    int RandomIndex(const Configs::SoundData& data);
    Engine::AudioSource* SharedSource();
    bool PlayedThisFrame(ESound sound);

    Engine::AudioSource* _audioSource = nullptr;
    const Configs::AudioConfig* _soundsConfig = nullptr;
    // Emptied when the frame changes: the frame counter says which frame the set belongs to,
    // which is the same as clearing it after all per-frame updates.
    std::set<ESound> _playedThisFrame;
    uint64_t _playedFrame = ~uint64_t(0);
    std::set<ESound> _playedAllocated;
    std::map<ESound, Engine::AudioSource*> _audioSources;
    std::map<ESound, bool> _playingSources;
    std::map<ESound, float> _playingDelays;
    bool _isMuted = false;
    Engine::SubscriptionBag _timers; // allocation timers end with the component
    Engine::Random _fallbackRandom;
};

} // namespace Game::Audio
