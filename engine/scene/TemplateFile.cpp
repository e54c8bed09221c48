// Template files: read, parsed and trimmed for keeping.
#include "engine/scene/TemplateFile.h"

namespace Engine {

namespace {
// Templates stay parsed for the whole run: the lists and objects a parse grew by doubling keep
// up to half their room unused, a few MiB over the large surroundings templates.
void ReleaseSpareRoom(Json& json) {
    if (json.is_object()) {
        auto& members = json.get_ref<Json::object_t&>();
        members.shrink_to_fit();
        for (auto& [key, value] : members) {
            ReleaseSpareRoom(value);
        }
    } else if (json.is_array()) {
        auto& items = json.get_ref<Json::array_t&>();
        items.shrink_to_fit();
        for (auto& item : items) {
            ReleaseSpareRoom(item);
        }
    }
}
} // namespace

std::optional<Json> ReadTemplateFile(const std::filesystem::path& root, const std::string& templatePath,
                                     std::string& error) {
    const std::filesystem::path file = root / templatePath;
    auto json = LoadJsonFile(file, error);
    if (!json) {
        // Named by the content path the designer wrote, not the full path.
        const std::string prefix = file.string() + ": ";
        const std::string what = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
        error = templatePath + ": " + (what.rfind("cannot open", 0) == 0 ? "template not found" : what);
        return std::nullopt;
    }
    ReleaseSpareRoom(*json);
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
