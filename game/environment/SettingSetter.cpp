// Environment swap and restyling of a level for a setting.
#include "game/environment/SettingSetter.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/TrapsConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/environment/AboveWaterBlock.h"
#include "game/environment/EnvironmentMover.h"
#include "game/environment/EnvironmentSetting.h"
#include "game/environment/UnderWaterBlock.h"
#include "game/environment/WaterPropertyBlockSetter.h"
#include "game/hero/IHeroFacade.h"
#include "game/traps/ITrapDataStorage.h"
#include "game/traps/SlowDownTrap.h"

#include <algorithm>

namespace Game::Environment {

namespace {
// Linear fog of every setting: clear near the hero, the far track fades into the fog colour.
constexpr float kFogStart = 65.f;
// Halfway between the two distances, at 182.5, a linear fade is at half strength.
constexpr float kFogEnd = 300.f;

// Gives the JSON field behind a trap size, so a message can point at the entry to correct. Callers
// pass only Small, Medium or Large; the default branch stands for Large.
const char* TrapField(ETrapSize size) {
    switch (size) {
    case ETrapSize::Small:
        return "SmallTrapPrefab";
    case ETrapSize::Medium:
        return "MediumTrapPrefab";
    default:
        return "LargeTrapPrefab";
    }
}

void LogErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        Engine::Log::Error("{0}", error);
    }
}
} // namespace

// Keeps whatever the container can offer. The pointers are tested in groups where they are used:
// the three trap collaborators together in ReplaceTraps, the hero and gameplay config together in
// ReplaceEnvironment.
void SettingSetter::Inject(Engine::Scope& scope) {
    _slowDownTrapDestroyEffectSpawner = scope.TryResolve<Effects::ISlowDownTrapDestroyEffectSpawner>();
    _trapDataStorage = scope.TryResolve<Traps::ITrapDataStorage>();
    _trapsConfig = scope.TryResolve<Configs::TrapsConfig>();
    _hero = scope.TryResolve<Hero::IHeroFacade>();
    _gameplayConfig = scope.TryResolve<Configs::GameplayConfig>();
}

void SettingSetter::Awake() {
    LoadConfigs();
}

void SettingSetter::Start() {
    EnsureAuthoredLook();
}

void SettingSetter::LoadConfigs() {
    if (_configsLoaded) {
        return;
    }
    // Set before the work starts, so a missing loader or a bad file is reported once and not tried
    // again. Filling _configs a single time also keeps the pointers into it, such as _selected,
    // valid.
    _configsLoaded = true;
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!loader) {
        Engine::Log::Error("SettingSetter on '{0}': no scene loader, so no setting can be read",
                           Object().Name());
        return;
    }
    _configs.reserve(_settingConfigs.size());
    for (const std::string& path : _settingConfigs) {
        std::vector<std::string> errors;
        // A file that fails is left out and the loop goes on, so one bad setting does not cost the
        // level the others.
        if (auto config = SettingConfig::Load(loader->ContentRoot(), path, errors)) {
            _configs.push_back(std::move(*config));
        }
        LogErrors(errors);
    }
}

// When two files declare the same type, the one listed first in _settingConfigs wins. None finds
// nothing, because SettingConfig::Load refuses that type. The result points into _configs.
const SettingConfig* SettingSetter::Find(ESettingType type) const {
    for (const SettingConfig& config : _configs) {
        if (config.SettingType == type) {
            return &config;
        }
    }
    return nullptr;
}

void SettingSetter::EnsureAuthoredLook() {
    if (_authoredLookDone) {
        return;
    }
    _authoredLookDone = true;
    // ApplySetting can arrive before Awake has read the files; after Awake this call returns at
    // once.
    LoadConfigs();
    if (const SettingConfig* own = Find(_settingType)) {
        _selected = own;
        // The chunks' own water surfaces stay in the list: they are part of the authored level.
        Restyle(*own, true, false);
    } else {
        Engine::Log::Warning("SettingSetter on '{0}': no setting file of the scene's own setting {1}",
                             Object().Name(), Engine::ToString(_settingType));
    }
}

// Can be repeated, unlike EnsureAuthoredLook. Traps are left alone because playing is false, and
// the water list is reset so that each run does not append the under-water renderers again.
void SettingSetter::ApplySettingEditor() {
    LoadConfigs();
    if (const SettingConfig* own = Find(_settingType)) {
        _selected = own;
        Restyle(*own, false, true);
    }
}

void SettingSetter::ApplySetting(ESettingType type) {
    // Must come first. It marks the authored look as done, so a Start that runs later cannot paint
    // the scene's own setting over the one requested here.
    EnsureAuthoredLook();
    const SettingConfig* config = Find(type);
    if (!config) {
        Engine::Log::Warning("SettingSetter: no setting file of {0}; the level keeps its setting",
                             Engine::ToString(type));
        return;
    }
    // The surroundings standing in the scene decide what is shown now. A Jungle level asked for
    // Jungle gets its authored look above and then stops here, with no model swapped.
    auto* environment = GetScene().FindComponent<EnvironmentSetting>();
    if (environment && environment->SettingType() == config->SettingType) {
        return;
    }
    _selected = config;
    // When the new model cannot be made, sky, traps and materials are left as they are too, so the
    // old scenery is not mixed with another setting's colours.
    if (!ReplaceEnvironment(*config)) {
        return;
    }
    Restyle(*config, true, true);
}

// Builds the new surroundings before removing the old ones, so returning false means nothing in
// the scene was taken away.
bool SettingSetter::ReplaceEnvironment(const SettingConfig& config) {
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!loader) {
        return false;
    }
    std::vector<std::string> errors;
    Engine::GameObject* created = loader->Instantiate(GetScene(), config.EnvironmentPrefab, nullptr, errors);
    LogErrors(errors);
    if (!created) {
        // The old surroundings stay: a level in its own scenery beats a level in none.
        Engine::Log::Error("{0}: /EnvironmentPrefab: '{1}' could not be created; the level keeps its setting",
                           config.SourceFile, config.EnvironmentPrefab);
        return false;
    }
    // The marker belongs on the root: ApplySetting reads it to know the current setting, and the
    // next swap finds the model to remove through it. The sweep below spares only a marker sitting
    // on the new root itself.
    if (!created->GetComponent<EnvironmentSetting>()) {
        Engine::Log::Warning("{0}: /EnvironmentPrefab: '{1}' has no EnvironmentSetting at its root",
                             config.SourceFile, config.EnvironmentPrefab);
    }
    for (auto* old : GetScene().FindComponents<EnvironmentSetting>(true)) {
        if (&old->Object() != created) {
            GetScene().Destroy(old->Object());
        }
    }
    // Init takes both by reference, so the movers of the new model are set up only when the hero
    // and the config are both present.
    if (_hero && _gameplayConfig) {
        for (EnvironmentMover* mover : created->GetComponentsInChildren<EnvironmentMover>(true)) {
            mover->Init(*_hero, *_gameplayConfig);
        }
    }
    // The model is placed relative to this component's object, shifted along z only. With the
    // object at (0, 0, 10) and an offset of 40, it lands at (0, 0, 50).
    const Engine::Vec3 own = GetTransform().Position();
    created->GetTransform().SetPosition({own.x, own.y, own.z + _waterPlaneZOffset});
    return true;
}

// Three combinations are in use: the authored look at start swaps traps and keeps the water list,
// the authoring action keeps traps and resets the list, and a change of setting does both.
void SettingSetter::Restyle(const SettingConfig& config, bool playing, bool resetWaterList) {
    SetSkyAndFog(config);
    if (playing) {
        // Each size has its own template, so a failure in one size still lets the other two be
        // replaced.
        for (ETrapSize size : {ETrapSize::Small, ETrapSize::Medium, ETrapSize::Large}) {
            ReplaceTraps(config, size);
        }
    }
    RestyleGroundAndWater(config, resetWaterList);
}

void SettingSetter::SetSkyAndFog(const SettingConfig& config) {
    auto* environment = GetScene().FindComponent<Engine::RenderEnvironment>(true);
    if (!environment) {
        // Every scene has sky and fog; a level without its own gets them here.
        environment =
            &GetScene().CreateObject("Render Environment").AddComponent<Engine::RenderEnvironment>();
    }
    // Without a material library the sky keeps its material, but the fog below is still set.
    if (auto* library = GetServices().Find<Engine::MaterialLibrary>()) {
        environment->SetSkyMaterial(library->LoadOrFallback(config.SkyBox, config.SourceFile + ": /SkyBox"));
    }
    environment->Fog = true;
    environment->FogStart = kFogStart;
    environment->FogEnd = kFogEnd;
    environment->FogColor = config.FogColor;
}

// Chunks may sit in scenes other than this one, so traps and blocks are searched for in all of
// them. The own scene is added only if the manager did not list it; a scene listed twice would
// have its traps replaced twice and its renderers added twice.
std::vector<Engine::Scene*> SettingSetter::OpenScenes() const {
    std::vector<Engine::Scene*> scenes;
    if (auto* manager = GetServices().Find<Engine::SceneManager>()) {
        for (const auto& scene : manager->Scenes()) {
            scenes.push_back(scene.get());
        }
    }
    if (std::find(scenes.begin(), scenes.end(), &GetScene()) == scenes.end()) {
        scenes.push_back(&GetScene());
    }
    return scenes;
}

void SettingSetter::ReplaceTraps(const SettingConfig& config, ETrapSize size) {
    // Collected before anything is created: the copies have the same size as the traps they
    // replace, so searching while replacing could pick up fresh copies.
    std::vector<Traps::SlowDownTrap*> traps;
    for (Engine::Scene* scene : OpenScenes()) {
        for (Traps::SlowDownTrap* trap : scene->FindComponents<Traps::SlowDownTrap>()) {
            if (trap->TrapSize() == size) {
                traps.push_back(trap);
            }
        }
    }
    // With no trap of this size the template is not loaded at all.
    if (traps.empty()) {
        return;
    }
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!loader) {
        return;
    }
    const std::string& path = config.TrapPrefab(size);
    for (Traps::SlowDownTrap* old : traps) {
        Engine::Transform& oldTransform = old->GetTransform();
        std::vector<std::string> errors;
        // The copy joins the old trap's scene and parent, so it stays part of the same chunk.
        Engine::GameObject* copy = loader->Instantiate(old->GetScene(), path, oldTransform.Parent(), errors);
        LogErrors(errors);
        if (!copy) {
            Engine::Log::Error("{0}: /{1}: '{2}' could not be created; the old traps stay", config.SourceFile,
                               TrapField(size), path);
            // Gives up on the whole size, since the remaining traps would use the same template.
            // Traps already replaced in earlier rounds keep their new copies.
            return;
        }
        auto* trap = copy->GetComponent<Traps::SlowDownTrap>();
        if (!trap || trap->TrapSize() != size) {
            // A trap of the wrong size would deal the wrong damage: keep the old one instead.
            Engine::Log::Error("{0}: /{1}: '{2}' is not a {3} slow-down trap; the old traps stay",
                               config.SourceFile, TrapField(size), path, Engine::ToString(size));
            copy->SetActive(false); // never a live trap, not even until the end of the frame
            copy->GetScene().Destroy(*copy);
            return;
        }
        // Position and rotation come from the old trap; its scale is not carried over.
        copy->GetTransform().SetPositionAndRotation(oldTransform.Position(), oldTransform.Rotation());
        // Made after the level was injected, the copy gets its collaborators here; without them
        // (a level opened on its own) it stands as scenery that cannot be hit.
        if (_slowDownTrapDestroyEffectSpawner && _trapDataStorage && _trapsConfig) {
            trap->Initialize(*_slowDownTrapDestroyEffectSpawner, *_trapDataStorage, *_trapsConfig);
        }
        // Switched off only once the copy has passed every check, so each early return above
        // leaves the old trap in play. The object itself is not destroyed.
        old->Object().SetActive(false);
    }
}

// Works in two passes over blocks gathered from the open scenes: first the shared ground
// materials, then the water look, which is pushed to the renderers at the very end.
void SettingSetter::RestyleGroundAndWater(const SettingConfig& config, bool resetWaterList) {
    Environment::WaterPropertyBlockSetter* water = nullptr;
    std::vector<Environment::AboveWaterBlock*> above;
    std::vector<UnderWaterBlock*> under;
    std::vector<UnderWaterBlock*> allUnder;
    for (Engine::Scene* scene : OpenScenes()) {
        // The first water setter found serves the whole level; those in later scenes are not
        // looked for.
        if (!water) {
            water = scene->FindComponent<Environment::WaterPropertyBlockSetter>(true);
        }
        for (auto* block : scene->FindComponents<Environment::AboveWaterBlock>()) {
            above.push_back(block);
        }
        for (auto* block : scene->FindComponents<UnderWaterBlock>()) {
            under.push_back(block);
        }
        for (auto* block : scene->FindComponents<UnderWaterBlock>(true)) {
            allUnder.push_back(block);
        }
    }
    auto* library = GetServices().Find<Engine::MaterialLibrary>();
    // Only the materials depend on the library; the water colour and list below are updated
    // without it.
    if (library) {
        const auto aboveMaterial =
            library->LoadOrFallback(config.AboveWaterMaterial, config.SourceFile + ": /AboveWaterMaterial");
        const auto underMaterial =
            library->LoadOrFallback(config.UnderWaterMaterial, config.SourceFile + ": /UnderWaterMaterial");
        for (auto* block : above) {
            // Covers the block's whole subtree, so a block built from several meshes gets the
            // material on each of them.
            for (auto* renderer : block->Object().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                renderer->SetSharedMaterial(aboveMaterial);
            }
        }
        for (auto* block : under) {
            for (auto* renderer : block->Object().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                renderer->SetSharedMaterial(underMaterial);
            }
        }
    }
    // Tested after the materials were handed out, so a level without water still gets its ground
    // restyled.
    if (!water) {
        Engine::Log::Warning("SettingSetter on '{0}': the level has no water; only the ground is restyled",
                             Object().Name());
        return;
    }
    // Only stores the colour. It reaches the renderers when SetWaterRenderers rebuilds the block
    // below.
    water->SetWaterColor(config.WaterColor);
    // A reference to the setter's own list, so the resize and the additions below act on it
    // directly.
    auto& renderers = water->WaterRenderers();
    // The first entry is the level's own water plane; everything after it was added by the
    // previous setting and is built again below.
    if (resetWaterList && renderers.size() > 1) {
        // With one plane and six renderers added earlier, seven entries shrink to one before the
        // loop below appends the current ones.
        renderers.resize(1);
    }
    for (auto* block : allUnder) {
        for (auto* renderer : block->Object().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            // Adding does not check for duplicates, so running this again without the reset above
            // would list the same renderers twice.
            water->AddToWaterPropertySetter(*renderer);
        }
    }
    // Has to come last: it applies the look to the renderers in the list at this moment, and any
    // added afterwards would miss it.
    water->SetWaterRenderers();
}

} // namespace Game::Environment
