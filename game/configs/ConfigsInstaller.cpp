// Loading the configuration sets and binding the selected one in the application's order.
#include "game/configs/ConfigsInstaller.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "game/configs/ConfigLoader.h"

namespace Game::Configs {

// Turns the loaded configuration sets into bindings for one chosen version. The folder constructor
// only stores its path, and the set constructor marks the work as done. Load fills _versions and
// _errors on its first call and afterwards just returns the errors. Versions and InstallBindings
// both go through Load, so callers need no particular order of calls.
ConfigsInstaller::ConfigsInstaller(std::filesystem::path contentDir, EVersion version, bool mediationDebugger)
    : _contentDir(std::move(contentDir)), _version(version), _mediationDebugger(mediationDebugger) {}

ConfigsInstaller::ConfigsInstaller(VersionsConfig versions, EVersion version, bool mediationDebugger)
    : _version(version), _mediationDebugger(mediationDebugger), _loaded(true),
      _versions(std::move(versions)) {}

const std::vector<std::string>& ConfigsInstaller::Load() {
    if (!_loaded) {
        _loaded = true;
        // Only the folder constructor leaves _loaded false, so _contentDir holds a path whenever
        // this dereference is reached.
        ConfigLoader loader(*_contentDir / "configs");
        _versions = loader.LoadVersions();
        // Taken after LoadVersions, because the loader gathers its errors while it reads.
        _errors = loader.Errors();
    }
    return _errors;
}

// Does not report problems itself: a caller that needs a complete map checks that Load() is empty
// first.
const VersionsConfig& ConfigsInstaller::Versions() {
    Load();
    return _versions;
}

void ConfigsInstaller::InstallBindings(Engine::Scope& scope) {
    // Both checks stand before the first BindInstance, so a throw leaves the scope without a
    // partial set of records. Two errors give a heading that counts 2 and then two indented lines.
    if (!Load().empty()) {
        std::string message = Engine::Format("The configuration has {0} problem(s):", _errors.size());
        for (const std::string& error : _errors) {
            message += "\n  " + error;
        }
        throw Engine::Error(message);
    }
    auto found = _versions.Configs.find(_version);
    if (found == _versions.Configs.end()) {
        throw Engine::Error(Engine::Format("Missing config of version {0}!", Engine::ToString(_version)));
    }
    const RootConfig& root = found->second;
    scope.BindInstance<MediationDebuggerFlag>(MediationDebuggerFlag{_mediationDebugger});
    scope.BindInstance<EVersion>(_version);
    // The application's binding order, which differs from the record order in RootConfig
    // (Hero before Gameplay).
    scope.BindInstance<LevelsConfig>(root.Levels);
    scope.BindInstance<TimingsConfig>(root.Timings);
    scope.BindInstance<UIConfig>(root.UI);
    scope.BindInstance<AudioConfig>(root.Audio);
    scope.BindInstance<EditorConfig>(root.Editor);
    scope.BindInstance<PrefabsConfig>(root.Prefabs);
    scope.BindInstance<InputConfig>(root.Input);
    scope.BindInstance<KeyboardConfig>(root.Keyboard);
    scope.BindInstance<HeroConfig>(root.Hero);
    scope.BindInstance<GameplayConfig>(root.Gameplay);
    scope.BindInstance<EnemyConfig>(root.Enemy);
    scope.BindInstance<TrapsConfig>(root.Traps);
    scope.BindInstance<SkinsConfig>(root.Skins);
    scope.BindInstance<UpgradesConfig>(root.Upgrades);
    scope.BindInstance<CameraConfig>(root.Camera);
    scope.BindInstance<ConsumablesConfig>(root.Consumables);
    scope.BindInstance<FinishesConfig>(root.Finishes);
    scope.BindInstance<AnimationConfig>(root.Animations);
    scope.BindInstance<BoxRewardsConfig>(root.BoxRewards);
}

} // namespace Game::Configs
