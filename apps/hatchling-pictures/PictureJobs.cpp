// hatchling-pictures: reading the picture list out of a configuration file.
#include "PictureJobs.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <map>
#include <set>

namespace Pictures {

namespace {

using Engine::Format;
using Engine::Json;

// Turns a configuration file into the list of pictures to draw, each with its kind, output path,
// source and the field that named it. The collector gathers jobs and sends problems to the
// caller's error list, while the JSON helpers turn absent or mistyped members into null or an
// empty string. Skins are read first; then the setting files are indexed by type, and the
// backgrounds and progress icons look up their source in that index. A bad entry is reported and
// skipped while reading goes on, but a configuration that cannot be loaded gives an empty list.
struct Collector {
    std::string file;
    std::vector<std::string>& errors;
    std::vector<PictureJob> jobs;
    std::set<std::string> seen;

    void Add(EPictureKind kind, const Json& value, const std::string& pointer, const std::string& source) {
        if (value.is_null()) {
            return; // a picture the configuration leaves out is not drawn
        }
        if (!value.is_string()) {
            errors.push_back(Format("{0}: {1}: expected a picture path", file, pointer));
            return;
        }
        const std::string output = value.get<std::string>();
        // An empty path counts as left out. The path is remembered before its ending is checked,
        // so a wrong path named twice is reported once, and when two fields name the same picture
        // the first decides its kind and source.
        if (output.empty() || !seen.insert(output).second) {
            return;
        }
        // Five characters means at least one in front of the ending: "a.png" passes, ".png" alone
        // does not. The size test has to come first, because for fewer than four characters the
        // subtraction wraps round and substr throws.
        if (output.size() < 5 || output.substr(output.size() - 4) != ".png") {
            errors.push_back(Format("{0}: {1}: '{2}' is not a .png path", file, pointer, output));
            return;
        }
        jobs.push_back({kind, output, source, Format("{0}: {1}", file, pointer)});
    }
};

// The result points into the given JSON, so it is good only while that value lives unchanged.
// Anything that is not an object simply has no members.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string StringMember(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The setting a level plays in: the first "SettingType" or "_settingType" string in the file.
std::string LevelSetting(const Json& json) {
    if (json.is_object()) {
        // An object's own keys are tried before its children, and "_settingType" wins when both
        // are present.
        for (const char* key : {"_settingType", "SettingType"}) {
            if (std::string s = StringMember(json, key); !s.empty()) {
                return s;
            }
        }
    }
    if (json.is_object() || json.is_array()) {
        // Goes depth first and stops at the first child that yields a non-empty string; empty
        // settings are passed over.
        for (const Json& child : json) {
            if (std::string s = LevelSetting(child); !s.empty()) {
                return s;
            }
        }
    }
    return {};
}

} // namespace

// The order of the sections matters: the index of setting files must be complete before the
// backgrounds and progress icons are read. The pointers below all lead into the loaded
// configuration, which therefore has to stay alive until the end.
std::vector<PictureJob> CollectPictureJobs(const std::filesystem::path& contentRoot,
                                           const std::filesystem::path& configFile,
                                           std::vector<std::string>& errors) {
    std::string error;
    const auto config = Engine::LoadJsonFile(configFile, error);
    if (!config) {
        errors.push_back(error);
        return {};
    }
    // Messages name the file as the configuration does: relative to the content folder.
    const std::filesystem::path relative = configFile.lexically_relative(contentRoot);
    // An empty relative path means none could be formed, and a leading ".." means the file lies
    // outside the content folder; both keep the path as given. The empty test guards the look at
    // the first element.
    Collector out{relative.empty() || *relative.begin() == ".." ? configFile.string()
                                                                : relative.generic_string(),
                  errors,
                  {},
                  {}};

    // Skins: each record's pictures, and the menu icon of the same index.
    const Json* skins = Member(*config, "Skins");
    const Json* skinList = skins ? Member(*skins, "Skins") : nullptr;
    const Json* uiConfig = Member(*config, "UI");
    const Json* dinoSprites = uiConfig ? Member(*uiConfig, "DinoSprites") : nullptr;
    if (!skinList || !skinList->is_array()) {
        errors.push_back(Format("{0}: /Skins/Skins: expected the list of skins", out.file));
    } else {
        for (size_t i = 0; i < skinList->size(); ++i) {
            const Json& skin = (*skinList)[i];
            const std::string pointer = Format("/Skins/Skins/{0}", i);
            const std::string common = StringMember(skin, "CommonPrefab");
            // The common template is what the pictures are drawn from, so a skin without one loses
            // its whole record, menu icon included.
            if (common.empty()) {
                errors.push_back(Format("{0}: {1}/CommonPrefab: missing template path", out.file, pointer));
                continue;
            }
            std::string advanced = StringMember(skin, "AdvancedPrefab");
            // A skin with no advanced template of its own shows the common one in its advanced
            // picture.
            if (advanced.empty()) {
                advanced = common;
            }
            const Json null;
            // The spelled-out return type makes the lambda return a reference rather than a copy.
            // The null value is declared outside it so that the reference outlives the call; Add
            // then treats it as a picture left out.
            const auto field = [&](const char* key) -> const Json& {
                const Json* v = Member(skin, key);
                return v ? *v : null;
            };
            out.Add(EPictureKind::Creature, field("SkinPicture"), pointer + "/SkinPicture", common);
            out.Add(EPictureKind::Creature, field("AdvanceSkinPicture"), pointer + "/AdvanceSkinPicture",
                    advanced);
            out.Add(EPictureKind::Silhouette, field("SkinSilhouette"), pointer + "/SkinSilhouette", common);
            // The menu's next creature at skin level L is the one level L + 1 unlocks: its
            // percentage fills towards that creature, so the picture is of skin L + 1.
            if (dinoSprites && dinoSprites->is_array() && i >= 1 && i - 1 < dinoSprites->size()) {
                out.Add(EPictureKind::Icon, (*dinoSprites)[i - 1], Format("/UI/DinoSprites/{0}", i - 1),
                        common);
            }
        }
        // Five skins can use four entries, 0 to 3, so a fifth entry is already reported. The
        // minimum of 1 keeps an empty picture list quiet when there are no skins.
        if (dinoSprites && dinoSprites->is_array() &&
            dinoSprites->size() >= std::max<size_t>(skinList->size(), 1)) {
            errors.push_back(
                Format("{0}: /UI/DinoSprites: {1} pictures for {2} skins; entry N shows skin N + 1, so "
                       "the extra ones have no creature to be drawn from",
                       out.file, dinoSprites->size(), skinList->size()));
        }
    }

    // Settings: the files in configs/settings, by their SettingType.
    std::map<std::string, std::string> settingFiles; // type -> content path
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; the fields that need a setting are then reported one by one below.
    for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "configs" / "settings", ec)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const auto setting = Engine::LoadJsonFile(entry.path(), error);
        const std::string type = setting ? StringMember(*setting, "SettingType") : std::string();
        // An empty type stands for both a file that failed to load and one without the member; the
        // message tells them apart.
        if (type.empty()) {
            errors.push_back(setting ? Format("{0}: /SettingType: missing", entry.path().string()) : error);
            continue;
        }
        settingFiles[type] = "configs/settings/" + entry.path().filename().string();
    }
    if (const Json* images = uiConfig ? Member(*uiConfig, "SettingsImages") : nullptr;
        images && images->is_object()) {
        for (const auto& [type, path] : images->items()) {
            const std::string pointer = "/UI/SettingsImages/" + type;
            auto it = settingFiles.find(type);
            if (it == settingFiles.end()) {
                errors.push_back(Format("{0}: {1}: no file in configs/settings has SettingType '{2}'",
                                        out.file, pointer, type));
                continue;
            }
            out.Add(EPictureKind::Background, path, pointer, it->second);
        }
    }

    // Progress icons: SettingOrder[i] stands for the i-th pass through the level cycle, so it
    // shows the setting the first level of that pass plays in.
    const Json* levels = Member(*config, "Levels");
    const Json* order = levels ? Member(*levels, "SettingOrder") : nullptr;
    const Json* levelList = levels ? Member(*levels, "Levels") : nullptr;
    if (order && order->is_array() && levelList && levelList->is_array()) {
        const Json* levelCount = Member(*levels, "LevelCount");
        const Json* bonusCount = Member(*levels, "BonusCount");
        const int cycle = (levelCount && levelCount->is_number_integer() ? levelCount->get<int>() : 0) +
                          (bonusCount && bonusCount->is_number_integer() ? bonusCount->get<int>() : 0);
        for (size_t i = 0; i < order->size(); ++i) {
            const std::string pointer = Format("/Levels/SettingOrder/{0}/Icon", i);
            // With 10 levels and 2 bonus levels a pass is 12 long, so entry 2 looks at level 24.
            // When both counts are missing the length becomes 1 and entry i looks at level i.
            const size_t levelIndex = size_t(std::max(cycle, 1)) * i;
            if (levelIndex >= levelList->size()) {
                errors.push_back(
                    Format("{0}: {1}: no level plays pass {2} of the cycle", out.file, pointer, i));
                continue;
            }
            const std::string levelPath = StringMember((*levelList)[levelIndex], "m_ScenePath");
            const auto level = Engine::LoadJsonFile(contentRoot / levelPath, error);
            const std::string type = level ? LevelSetting(*level) : std::string();
            // A level that failed to load or names no setting has an empty type, which is never in
            // the index because empty types were skipped above.
            auto it = settingFiles.find(type);
            if (it == settingFiles.end()) {
                errors.push_back(
                    Format("{0}: {1}: the level '{2}' names no known setting", out.file, pointer, levelPath));
                continue;
            }
            const Json* icon = Member((*order)[i], "Icon");
            // An entry without an icon passes a null value, which Add skips silently.
            out.Add(EPictureKind::SettingIcon, icon ? *icon : Json(), pointer, it->second);
        }
    }
    // A member of a local object is not moved automatically on return; without std::move the list
    // would be copied.
    return std::move(out.jobs);
}

} // namespace Pictures
