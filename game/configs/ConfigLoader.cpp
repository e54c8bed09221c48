// Version files: $extends chains, the origin-tracking merge, reading and whole-record checks.
#include "game/configs/ConfigLoader.h"

#include "engine/core/Format.h"
#include "engine/core/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Game::Configs {

namespace {

// Deeper nesting than any record has is a broken file, not a reason to exhaust the stack.
constexpr int MaxMergeDepth = 64;

// Accepts 1 to 64 ASCII letters, digits, '_' or '-'. Dots and slashes are outside the set, so
// "../V00" fails, and so does "V00.json", since the extension is added later.
bool IsPlainName(const std::string& name) {
    // $extends names a sibling file; anything that could leave the folder is refused.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Drops the origins recorded below pointer but keeps the one at pointer itself. The trailing slash
// spares siblings: "/Skins/" matches "/Skins/Skins" but not "/SkinsExtra". The map is sorted, so
// the matches sit in one run starting at lower_bound.
void EraseUnder(std::map<std::string, std::string>& origins, const std::string& pointer) {
    const std::string prefix = pointer + "/";
    for (auto it = origins.lower_bound(prefix); it != origins.end() && it->first.starts_with(prefix);) {
        it = origins.erase(it);
    }
}

// Recurses only where both sides hold an object; a new key, a list or a change of kind replaces
// the value whole, as does an object at the depth limit. Laying {"Levels":{"LevelCount":5}} over a
// base with LevelCount 3 and BonusCount 1 keeps BonusCount and records just "/Levels/LevelCount"
// for the overriding file.
void MergeAt(Engine::Json& target, const Engine::Json& overrides, const std::string& label,
             std::map<std::string, std::string>& origins, const std::string& pointer, int depth) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '$') {
            continue;
        }
        const std::string child = pointer + "/" + Engine::EscapeJsonPointerSegment(key);
        auto existing = target.find(key);
        if (existing != target.end() && existing->is_object() && it->is_object() && depth < MaxMergeDepth) {
            MergeAt(*existing, *it, label, origins, child, depth + 1);
            continue;
        }
        target[key] = *it;
        // Older origins below the replaced value must go: Report takes the deepest recorded match
        // and would otherwise blame an earlier file for what this one wrote.
        EraseUnder(origins, child);
        origins[child] = label;
    }
}

// The whole-record rules that single fields cannot express.
void CheckRoot(const RootConfig& root, std::optional<EVersion> version,
               const std::function<bool(const std::string&)>& templateExists,
               const std::function<void(const std::string&, const std::string&)>& report) {
    const LevelsConfig& levels = root.Levels;
    if (!levels.Override && levels.Levels.empty()) {
        report("/Levels/Levels", "must hold at least one level scene unless Override is true");
    }
    if (levels.Override && levels.OverrideName.empty()) {
        report("/Levels/OverrideName", "must name a scene when Override is true");
    }
    if (levels.LevelCount + levels.BonusCount < 1) {
        report("/Levels/LevelCount",
               "LevelCount + BonusCount must be at least 1 (the progress display cycles by it)");
    }
    const SkinsConfig& skins = root.Skins;
    // A creature without its template would only show as a missing hero in the middle of play.
    if (templateExists) {
        for (size_t i = 0; i < skins.Skins.size(); ++i) {
            const SkinData& skin = skins.Skins[i];
            for (const auto& [field, path] :
                 {std::pair{"CommonPrefab", skin.CommonPrefab}, std::pair{"AdvancedPrefab", skin.AdvancedPrefab}}) {
                if (!path.empty() && !templateExists(path)) {
                    report(Engine::Format("/Skins/Skins/{0}/{1}", i, field),
                           Engine::Format("template '{0}' not found", path));
                }
            }
        }
    }
    // Equality passes: with 4 skins a CountOnLevel of 4 is accepted and 5 is reported.
    if (size_t(skins.CountOnLevel) > skins.Skins.size()) {
        report("/Skins/CountOnLevel", Engine::Format("value {0} is above the number of skins ({1})",
                                                     skins.CountOnLevel, skins.Skins.size()));
    }
    // An empty version compares unequal, so a shared base file skips this check. Equal neighbours
    // fail too: maxima 100, 100 are reported at index 1.
    if (version == EVersion::V03) {
        // One health pool runs through all skins: each maximum is the next evolution threshold.
        for (size_t i = 1; i < skins.Skins.size(); ++i) {
            if (skins.Skins[i].MaxHealthPoints <= skins.Skins[i - 1].MaxHealthPoints) {
                report(
                    Engine::Format("/Skins/Skins/{0}/MaxHealthPoints", i),
                    Engine::Format("with one health pool (V03) each skin needs a higher maximum than the one "
                                   "before ({0} after {1})",
                                   skins.Skins[i].MaxHealthPoints, skins.Skins[i - 1].MaxHealthPoints));
            }
        }
    }
}

} // namespace

void MergeConfigJson(Engine::Json& target, const Engine::Json& overrides, const std::string& label,
                     std::map<std::string, std::string>& origins, const std::string& pointer) {
    MergeAt(target, overrides, label, origins, pointer, 0);
}

// The source lambda has three outcomes that Resolve and LoadVersions tell apart: nothing without
// an error for a missing file, an empty string with an error for an unreadable one, and otherwise
// the text. Joining "" to the folder adds the closing separator, so Label can simply append the
// name.
ConfigLoader::ConfigLoader(const std::filesystem::path& configsDir)
    : _source([configsDir](const std::string& name, std::string& error) -> std::optional<std::string> {
          const std::filesystem::path file = configsDir / (name + ".json");
          std::error_code ec;
          if (!std::filesystem::exists(file, ec)) {
              return std::nullopt;
          }
          std::string bytes;
          std::string readError;
          if (!Engine::ReadRegularFile(file, bytes, readError)) {
              // The label names the file already.
              error = readError.substr(file.string().size() + 2);
              return std::string();
          }
          return bytes;
      }),
      _labelPrefix((configsDir / "").string()),
      _templateExists([content = configsDir.parent_path()](const std::string& path) {
          const std::filesystem::path relative(path);
          if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) {
              return false; // outside the content folder: never loaded either
          }
          std::error_code ec;
          return std::filesystem::is_regular_file(content / relative, ec);
      }) {}

// Leaves the template check empty, so CheckRoot skips template paths unless SetTemplateCheck is
// called before loading.
ConfigLoader::ConfigLoader(DocumentSource source, std::string labelPrefix)
    : _source(std::move(source)), _labelPrefix(std::move(labelPrefix)) {}

// The count grows even for a repeated message, because LoadRoot judges success by it. A second
// version on the same broken base adds no new text but must still fail.
void ConfigLoader::AddError(std::string message) {
    ++_problemCount;
    // Versions that extend one base share its problems; each is listed once.
    if (std::find(_errors.begin(), _errors.end(), message) == _errors.end()) {
        _errors.push_back(std::move(message));
    }
}

// Finds the file to name by cutting segments off the pointer until an origin is recorded. If only
// "/Skins/Skins" has one, "/Skins/Skins/2/MaxHealthPoints" loses two segments and gets its label.
// Resolve records the base file at the empty pointer, so the walk ends there at the latest.
void ConfigLoader::Report(const Origins& origins, const std::string& pointer, const std::string& message) {
    std::string p = pointer == "/" ? std::string() : pointer;
    std::string label;
    for (;;) {
        auto it = origins.find(p);
        if (it != origins.end()) {
            label = it->second;
            break;
        }
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) {
            break;
        }
        p.resize(slash);
    }
    AddError(label + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

// Works from the far end of the chain: for V02 extending V01 extending V00, V00 fills merged, then
// V01 and finally V02 are laid over it, so the file nearest the request wins. On false the error
// is already recorded and merged must not be used.
bool ConfigLoader::Resolve(const std::string& name, std::vector<std::string>& chain, Engine::Json& merged,
                           Origins& origins) {
    const std::string label = Label(name);
    std::string readError;
    std::optional<std::string> text = _source(name, readError);
    // Checked before the text, because an unreadable file still returns an empty string, which
    // would go on to the parser.
    if (!readError.empty()) {
        AddError(label + ": /: " + readError);
        return false;
    }
    if (!text) {
        AddError(label + ": /: file not found");
        return false;
    }
    std::string parseError;
    std::optional<Engine::Json> parsed = Engine::ParseJson(*text, label, parseError);
    if (!parsed) {
        AddError(parseError);
        return false;
    }
    Engine::Json document = std::move(*parsed);
    if (!document.is_object()) {
        AddError(label + ": /: expected an object of configuration records");
        return false;
    }
    auto extends = document.find("$extends");
    if (extends == document.end()) {
        merged = std::move(document);
        origins.clear();
        // One entry at the root covers the whole base document; merges add deeper entries only
        // where a later file writes.
        origins[""] = label;
        return true;
    }
    if (!extends->is_string() || !IsPlainName(extends->get<std::string>())) {
        AddError(label + ": /$extends: expected the name of another configuration file in the same "
                         "folder (for example \"V00\")");
        return false;
    }
    const std::string base = extends->get<std::string>();
    // Added before the search so that a file extending itself is caught as well. Without this
    // check a circle would recurse without end.
    chain.push_back(name);
    if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
        std::string cycle;
        for (const auto& link : chain) {
            cycle += link + " -> ";
        }
        AddError(label + ": /$extends: files extend each other in a circle: " + cycle + base);
        return false;
    }
    std::string missingError;
    // This read only serves to report a missing base against the file that asked for it. An
    // unreadable base passes on to Resolve, which reports it under its own label.
    std::optional<std::string> probe = _source(base, missingError);
    if (!probe && missingError.empty()) {
        AddError(label + ": /$extends: there is no configuration '" + base + "' to extend");
        return false;
    }
    if (!Resolve(base, chain, merged, origins)) {
        return false;
    }
    MergeConfigJson(merged, document, label, origins);
    return true;
}

// Writes out only when the whole set passed; on failure the caller's record stays untouched.
bool ConfigLoader::LoadRoot(const std::string& name, RootConfig& out, std::optional<EVersion> version) {
    const size_t problemsBefore = _problemCount;
    Engine::Json merged;
    Origins origins;
    std::vector<std::string> chain;
    if (!Resolve(name, chain, merged, origins)) {
        return false;
    }
    // Read with an empty file name, then give each message the file that wrote the value.
    Engine::JsonReader reader("");
    RootConfig root;
    reader.Read(merged, root);
    for (const std::string& error : reader.Errors()) {
        // Each message is ": <pointer>: <message>".
        const std::string rest = error.substr(2);
        const size_t split = rest.find(": ");
        const std::string pointer = rest.substr(0, split);
        Report(origins, pointer, split == std::string::npos ? std::string() : rest.substr(split + 2));
    }
    // The whole-record rules run only on a cleanly read record, so a field that failed to read
    // does not cause follow-on messages.
    if (!reader.HasErrors()) {
        CheckRoot(root, version, _templateExists, [&](const std::string& pointer, const std::string& message) {
            Report(origins, pointer, message);
        });
    }
    // Compares counts rather than the error list, which does not grow when a message repeats.
    if (_problemCount != problemsBefore) {
        return false;
    }
    out = std::move(root);
    return true;
}

// Uses each EVersion name as a document name. A version that fails is left out while the rest
// still load, so callers need Errors() to tell a broken version from an absent one.
VersionsConfig ConfigLoader::LoadVersions() {
    VersionsConfig versions;
    for (const auto& entry : Engine::EnumValues<EVersion>()) {
        const std::string name(entry.name);
        std::string error;
        // Only a missing document is skipped; an unreadable one goes on to LoadRoot, which records
        // the error.
        if (!_source(name, error) && error.empty()) {
            continue; // this build does not carry the version
        }
        RootConfig root;
        if (LoadRoot(name, root, entry.value)) {
            versions.Configs.emplace(entry.value, std::move(root));
        }
    }
    return versions;
}

} // namespace Game::Configs
