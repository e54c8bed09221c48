// Loading and caching of material files.
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Log.h"

namespace Engine {

MaterialPtr MaterialLibrary::Load(const std::string& contentPath, std::vector<std::string>& errors) {
    if (auto it = _cache.find(contentPath); it != _cache.end()) {
        return it->second;
    }
    if (auto it = _failures.find(contentPath); it != _failures.end()) {
        // Every later request gets the stored errors again, not just the first.
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    std::vector<std::string> found;
    std::string error;
    const std::filesystem::path file = _contentRoot / contentPath;
    MaterialDef def;
    if (contentPath.empty()) {
        found.push_back("material path is empty");
    } else if (auto json = LoadJsonFile(file, error)) {
        found = FromJson(*json, def, file.string());
    } else {
        found.push_back(error);
    }
    // A single error rejects the whole file, even if def was partly filled.
    if (!found.empty()) {
        errors.insert(errors.end(), found.begin(), found.end());
        _failures[contentPath] = std::move(found);
        return nullptr;
    }
    auto material = std::make_shared<Material>(contentPath, def);
    _cache[contentPath] = material;
    return material;
}

MaterialPtr MaterialLibrary::LoadOrFallback(const std::string& contentPath, const std::string& usedBy) {
    // Must be read before Load, which records a new failure itself; taken afterwards it would be
    // true for every failure and nothing would be logged.
    const bool reported = _failures.count(contentPath) != 0;
    std::vector<std::string> errors;
    if (MaterialPtr material = Load(contentPath, errors)) {
        return material;
    }
    if (!reported) {
        for (const auto& e : errors) {
            Log::Error("{0} (material of {1})", e, usedBy);
        }
    }
    return Missing();
}

// All callers get the same instance, so a change to it shows wherever it is used.
const MaterialPtr& MaterialLibrary::DefaultLit() {
    if (!_defaultLit) {
        _defaultLit = std::make_shared<Material>("Default", EShader::Lit);
        _defaultLit->SetColor("_Color", Colors::White);
    }
    return _defaultLit;
}

const MaterialPtr& MaterialLibrary::Missing() {
    if (!_missing) {
        _missing = std::make_shared<Material>("Missing", EShader::Unlit);
        _missing->SetColor("_Color", Color(1.f, 0.f, 1.f, 1.f));
    }
    return _missing;
}

std::vector<std::string> MaterialLibrary::LoadedPaths() const {
    std::vector<std::string> out;
    // Paths come out in no fixed order, without the failed ones.
    for (const auto& [path, material] : _cache) {
        out.push_back(path);
    }
    return out;
}

} // namespace Engine
