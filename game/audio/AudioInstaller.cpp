// Builds the private sound-player scope and exposes its ISoundPlayer.
#include "game/audio/AudioInstaller.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundPlayer.h"

namespace Game::Audio {

AudioInstaller::~AudioInstaller() = default;

void AudioInstaller::InstallSoundPlayer(Engine::Scope& scope) {
    scope.SetSearchRoot(&_scene, nullptr);
    scope.BindInstance(_config).WhenInjectedInto<SoundPlayer>();
    // The shared source is added to the same object by the player itself (a scope creates one
    // object per binding), so the object carries exactly one source and one player.
    scope.BindNewObjectComponent<SoundPlayer, ISoundPlayer, SoundPlayer>("Sound Player", "Audio");
}

void AudioInstaller::InstallBindings(Engine::Scope& scope) {
    _soundPlayerScope = std::make_unique<Engine::Scope>("Sound Player", &scope);
    InstallSoundPlayer(*_soundPlayerScope);
    _soundPlayerScope->Initialize();
    SoundPlayer& player = _soundPlayerScope->Resolve<SoundPlayer>();
    _soundPlayerScope->Inject(player);
    scope.BindReference<ISoundPlayer>(player);
}

} // namespace Game::Audio
