// Composition root of the sound player: a private scope that puts the "Sound Player" object
// (with its shared audio source) under an "Audio" object and hands ISoundPlayer to the
// enclosing scope, created at once rather than on first use. Its own AudioConfig is visible
// to the sound player only.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/di/Scope.h"
#include "game/configs/AudioConfig.h"

#include <memory>

namespace Engine {
class Scene;
}

namespace Game::Audio {

class ISoundPlayer;

class AudioInstaller : public Engine::IInstaller {
public:
    // scene: where the "Audio" objects live; it must last as long as the enclosing scope.
    AudioInstaller(Engine::Scene& scene, Configs::AudioConfig config)
        : _scene(scene), _config(std::move(config)) {}
    ~AudioInstaller() override;

    void InstallBindings(Engine::Scope& scope) override;

    Engine::Scope* SoundPlayerScope() const { return _soundPlayerScope.get(); }

private:
    void InstallSoundPlayer(Engine::Scope& scope);

    Engine::Scene& _scene;
    Configs::AudioConfig _config;
    std::unique_ptr<Engine::Scope> _soundPlayerScope;
};

} // namespace Game::Audio
