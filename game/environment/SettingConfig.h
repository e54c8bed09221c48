// One environment setting as designers write it (content/configs/settings/<Setting>.json): the
// sky, fog and water colours, the surrounding model, the ground materials and the trap variants.
#pragma once

#include "engine/core/Math.h"
#include "game/vocabulary/ETrapSize.h"
#include "game/vocabulary/GenerationKinds.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Environment {

struct SettingConfig {
    ESettingType SettingType = ESettingType::None;
    std::string SkyBox; // material content path
    Engine::Color FogColor{1.f};
    Engine::Color WaterColor{1.f};
    std::string EnvironmentPrefab;  // template content path; its root carries EnvironmentSetting
    std::string AboveWaterMaterial; // material content paths
    std::string UnderWaterMaterial;
    std::string SmallTrapPrefab; // template content paths; each root carries a SlowDownTrap
    std::string MediumTrapPrefab;
    std::string LargeTrapPrefab;

    // The file it was read from, for messages. Not a field.
    std::string SourceFile;

    template <class V> void Visit(V& v) {
        v("SettingType", SettingType, {.required = true});
        v("SkyBox", SkyBox, {.required = true, .nonEmpty = true});
        v("FogColor", FogColor, {.required = true, .min = 0, .max = 1});
        v("WaterColor", WaterColor, {.required = true, .min = 0, .max = 1});
        v("EnvironmentPrefab", EnvironmentPrefab, {.required = true, .nonEmpty = true});
        v("AboveWaterMaterial", AboveWaterMaterial, {.required = true, .nonEmpty = true});
        v("UnderWaterMaterial", UnderWaterMaterial, {.required = true, .nonEmpty = true});
        v("SmallTrapPrefab", SmallTrapPrefab, {.required = true, .nonEmpty = true});
        v("MediumTrapPrefab", MediumTrapPrefab, {.required = true, .nonEmpty = true});
        v("LargeTrapPrefab", LargeTrapPrefab, {.required = true, .nonEmpty = true});
    }

    // The trap template of a size; empty for None.
    const std::string& TrapPrefab(ETrapSize size) const;

    // Reads contentRoot/contentPath. Every problem goes into errors as "file: /pointer: message"
    // and nothing is returned; a setting of type None is refused (no level can ask for it).
    static std::optional<SettingConfig> Load(const std::filesystem::path& contentRoot,
                                             const std::string& contentPath,
                                             std::vector<std::string>& errors);
};

} // namespace Game::Environment
