// Composition root of the configuration: loads the sets of every version from the content
// folder, selects the one of the configured version and binds its records into the
// application scope as instances.
//
//   ConfigsInstaller installer(contentDir, EVersion::V00, mediationDebugger);
//   if (!installer.Load().empty()) { print installer.Load(); exit non-zero; }
//   installer.InstallBindings(appScope);
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/di/Scope.h"
#include "game/configs/VersionsConfig.h"
#include "game/vocabulary/Enumerations.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Configs {

// The designer flag that shows the advertising mediation's test panel from the coin counter.
// A type of its own, so that asking for it cannot be mistaken for asking for "a bool".
struct MediationDebuggerFlag {
    bool Value = false;
};

class ConfigsInstaller final : public Engine::IInstaller {
public:
    // Reads <contentDir>/configs/ when first needed.
    ConfigsInstaller(std::filesystem::path contentDir, EVersion version, bool mediationDebugger = false);
    // Uses sets that are already loaded.
    ConfigsInstaller(VersionsConfig versions, EVersion version, bool mediationDebugger = false);

    // Loads and checks every version once; returns every problem as "file: /pointer: message".
    // Empty means the configuration can be installed.
    const std::vector<std::string>& Load();
    const VersionsConfig& Versions();
    EVersion Version() const { return _version; }

    // Throws Engine::Error when the files had problems or the version has no set
    // ("Missing config of version V07!"); binds nothing then.
    void InstallBindings(Engine::Scope& scope) override;

private:
    std::optional<std::filesystem::path> _contentDir;
    EVersion _version;
    bool _mediationDebugger;
    bool _loaded = false;
    VersionsConfig _versions;
    std::vector<std::string> _errors;
};

} // namespace Game::Configs
