// Sniffing a scene file for the level installer, without building anything.
#include "game/app/SceneFileKind.h"

#include "engine/core/Json.h"

namespace Game::App {

// Parses the scene as plain JSON and looks for a LevelSceneInstaller component on the entries of
// its top-level objects array, stopping at the first one found.
bool IsLevelSceneFile(const std::filesystem::path& file) {
    std::string error;
    const Engine::Json scene = Engine::LoadJsonFile(file, error).value_or(Engine::Json());
    // A failed load leaves a default Json, which ends here as false; the error text is dropped.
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
