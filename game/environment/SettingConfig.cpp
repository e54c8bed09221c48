// Reading and checking a setting file.
#include "game/environment/SettingConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReader.h"

namespace Game::Environment {

const std::string& SettingConfig::TrapPrefab(ETrapSize size) const {
    // Static, so the reference returned for None, or for a value outside the enum, stays valid
    // after the call.
    static const std::string none;
    switch (size) {
    case ETrapSize::Small:
        return SmallTrapPrefab;
    case ETrapSize::Medium:
        return MediumTrapPrefab;
    case ETrapSize::Large:
        return LargeTrapPrefab;
    case ETrapSize::None:
        break;
    }
    return none;
}

std::optional<SettingConfig> SettingConfig::Load(const std::filesystem::path& contentRoot,
                                                 const std::string& contentPath,
                                                 std::vector<std::string>& errors) {
    std::string error;
    const auto json = Engine::LoadJsonFile(contentRoot / contentPath, error);
    if (!json) {
        errors.push_back(error);
        return std::nullopt;
    }
    SettingConfig config;
    config.SourceFile = contentPath;
    auto readErrors = Engine::FromJson(*json, config, contentPath);
    // Checked only after a clean read: SettingType starts as None, so a file that failed to supply
    // it would otherwise be reported a second time here.
    if (readErrors.empty() && config.SettingType == ESettingType::None) {
        readErrors.push_back(Engine::Format("{0}: /SettingType: None is not a setting", contentPath));
    }
    // One problem is enough to refuse the whole file, so no half-filled setting reaches the
    // caller. The messages are appended, which keeps those the caller had already gathered.
    if (!readErrors.empty()) {
        errors.insert(errors.end(), readErrors.begin(), readErrors.end());
        return std::nullopt;
    }
    return config;
}

} // namespace Game::Environment
