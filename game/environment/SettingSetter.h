// Shows a level in an environment setting: swaps the surrounding model, sets sky and fog,
// replaces the slow-down traps by the setting's variants of the same size and restyles the
// ground blocks and the water. A level is authored in one setting (_settingType); at run time
// the level controller may ask for another.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/environment/SettingConfig.h"
#include "game/vocabulary/ETrapSize.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class MaterialLibrary;
class Scene;
class SceneLoader;
} // namespace Engine
namespace Game::Configs {
struct GameplayConfig;
struct TrapsConfig;
} // namespace Game::Configs
namespace Game::Effects {
class ISlowDownTrapDestroyEffectSpawner;
}
namespace Game::Hero {
class IHeroFacade;
}
namespace Game::Traps {
class ITrapDataStorage;
class SlowDownTrap;
} // namespace Game::Traps

namespace Game::Environment {

class SettingSetter : public Engine::Component, public Engine::IInjectable {
public:
    // Shows the level in the setting of that type. A type without a setting file does nothing;
    // asking for the setting the level already shows does nothing either.
    void ApplySetting(ESettingType type);
    // The authoring action: the scene's own setting, everything but the surrounding model.
    void ApplySettingEditor();

    ESettingType SettingType() const { return _settingType; }
    // The setting files that could be read, in the order of _settingConfigs.
    const std::vector<SettingConfig>& Configs() const { return _configs; }
    // The setting most recently applied (the authored one until another is asked for).
    const SettingConfig* Selected() const { return _selected; }

    void Inject(Engine::Scope& scope) override;

    template <class V> void Visit(V& v) {
        v("_settingConfigs", _settingConfigs);
        v("_waterPlaneZOffset", _waterPlaneZOffset);
        v("_settingType", _settingType);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    const SettingConfig* Find(ESettingType type) const;
    void LoadConfigs();
    // The look of the authored setting, once: generated levels share their chunks between
    // settings, so the blocks, traps, water, sky and fog of the scene's own setting are put in
    // place when the level starts (or before the first change, whichever comes first).
    void EnsureAuthoredLook();
    void Restyle(const SettingConfig& config, bool playing, bool resetWaterList);
    bool ReplaceEnvironment(const SettingConfig& config);
    void SetSkyAndFog(const SettingConfig& config);
    void ReplaceTraps(const SettingConfig& config, ETrapSize size);
    void RestyleGroundAndWater(const SettingConfig& config, bool resetWaterList);
    std::vector<Engine::Scene*> OpenScenes() const;

    // Designer values.
    std::vector<std::string> _settingConfigs; // content paths of setting files
    float _waterPlaneZOffset = 0.f;
    ESettingType _settingType = ESettingType::Jungle;

    // From the container; any may be missing in a level opened on its own.
    Effects::ISlowDownTrapDestroyEffectSpawner* _slowDownTrapDestroyEffectSpawner = nullptr;
    Traps::ITrapDataStorage* _trapDataStorage = nullptr;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    Hero::IHeroFacade* _hero = nullptr;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;

    std::vector<SettingConfig> _configs;
    bool _configsLoaded = false;
    bool _authoredLookDone = false;
    const SettingConfig* _selected = nullptr;
};

} // namespace Game::Environment
