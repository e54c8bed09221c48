// Template files: read and parsed for keeping.
#include "engine/scene/TemplateFile.h"

namespace Engine {

std::optional<JsonDocument> ReadTemplateFile(const std::filesystem::path& root,
                                             const std::string& templatePath, std::string& error) {
    const std::filesystem::path file = root / templatePath;
    auto json = LoadJsonDocument(file, error);
    if (!json) {
        // Named by the content path the designer wrote, not the full path.
        const std::string prefix = file.string() + ": ";
        const std::string what = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
        error = templatePath + ": " + (what.rfind("cannot open", 0) == 0 ? "template not found" : what);
        return std::nullopt;
    }
    return json;
}

bool IsSafeContentPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace Engine
