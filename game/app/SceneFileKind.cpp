// Sniffing a scene file for the level installer, without building anything.
#include "game/app/SceneFileKind.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Game::App {

bool IsLevelSceneFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return false;
    }
    for (const auto& object : scene["objects"]) {
        if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) {
            continue;
        }
        for (const auto& component : object["components"]) {
            if (component.is_object() && component.value("$type", "") == "LevelSceneInstaller") {
                return true;
            }
        }
    }
    return false;
}

} // namespace Game::App
