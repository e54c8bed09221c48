// Shared materials by content path ("materials/Grass.json"), loaded once and cached, so every
// renderer naming a path shares one Material. Works without GL: headless runs and game logic
// that restyles materials use it too.
#pragma once

#include "engine/render/Material.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class MaterialLibrary {
public:
    explicit MaterialLibrary(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

    const std::filesystem::path& ContentRoot() const { return _contentRoot; }
    void SetContentRoot(std::filesystem::path root) { _contentRoot = std::move(root); }

    // The shared material of a file; nullptr and the errors ("file: /pointer: message") when
    // it cannot be read. A failed path is not retried every frame: the failure is cached too.
    MaterialPtr Load(const std::string& contentPath, std::vector<std::string>& errors);
    // Same, logging the errors; falls back to the "missing" material (bright magenta) so the
    // mistake is visible in the picture.
    MaterialPtr LoadOrFallback(const std::string& contentPath, const std::string& usedBy);

    // Built from a definition held elsewhere (inline in a component); not cached.
    static MaterialPtr Create(std::string name, const MaterialDef& def) {
        return std::make_shared<Material>(std::move(name), def);
    }

    const MaterialPtr& DefaultLit();
    const MaterialPtr& Missing();

    // Materials loaded so far, for tools and tests.
    std::vector<std::string> LoadedPaths() const;

private:
    std::filesystem::path _contentRoot;
    std::unordered_map<std::string, MaterialPtr> _cache;
    std::unordered_map<std::string, std::vector<std::string>> _failures;
    MaterialPtr _defaultLit;
    MaterialPtr _missing;
};

} // namespace Engine
