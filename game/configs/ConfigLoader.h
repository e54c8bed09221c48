// Reads the configuration sets of every version from content/configs/<name>.json. A file may
// start from another one ("$extends": "V00") and override single fields: objects are merged
// key by key, lists and plain values are replaced. The merge happens on the JSON before the
// records are read, and every value remembers the file it came from, so each problem is
// reported as "<file that wrote the value>: <json pointer>: <message>".
#pragma once

#include "engine/core/Json.h"
#include "game/configs/VersionsConfig.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game::Configs {

class ConfigLoader {
public:
    // The text of the document of that name, nothing when there is none; error is set when it
    // exists but cannot be read.
    using DocumentSource =
        std::function<std::optional<std::string>(const std::string& name, std::string& error)>;

    // Whether a content path names a template file that exists.
    using TemplateCheck = std::function<bool(const std::string& contentPath)>;

    // Reads <configsDir>/<name>.json files; template paths are checked against the content
    // folder that holds configsDir.
    explicit ConfigLoader(const std::filesystem::path& configsDir);
    // Reads documents from elsewhere (tests, fuzzing); labelPrefix + name + ".json" names them.
    ConfigLoader(DocumentSource source, std::string labelPrefix);

    // Every version whose document exists, each fully checked. Problems go to Errors(); a
    // version with problems is left out.
    VersionsConfig LoadVersions();
    // One set with its chain of $extends. version enables the checks that depend on the
    // version's rules (nothing for a shared base file).
    bool LoadRoot(const std::string& name, RootConfig& out, std::optional<EVersion> version = std::nullopt);

    const std::vector<std::string>& Errors() const { return _errors; }

    // Checks the creature templates the sets name (none unless set, for documents without content).
    void SetTemplateCheck(TemplateCheck check) { _templateExists = std::move(check); }

private:
    // JSON pointer -> label of the file that wrote the value there.
    using Origins = std::map<std::string, std::string>;

    std::string Label(const std::string& name) const { return _labelPrefix + name + ".json"; }
    bool Resolve(const std::string& name, std::vector<std::string>& chain, Engine::Json& merged,
                 Origins& origins);
    void AddError(std::string message);
    void Report(const Origins& origins, const std::string& pointer, const std::string& message);

    DocumentSource _source;
    std::string _labelPrefix;
    TemplateCheck _templateExists;
    std::vector<std::string> _errors;
    size_t _problemCount = 0;
};

// Merges overrides into target: objects key by key, everything else replaced; records the
// origin of every replaced value. Keys starting with "$" are directives and are not merged.
void MergeConfigJson(Engine::Json& target, const Engine::Json& overrides, const std::string& label,
                     std::map<std::string, std::string>& origins, const std::string& pointer = "");

} // namespace Game::Configs
