// Builds scene objects from scene and template files (format in docs/scene-format.md).
// Templates are parsed once and cached; scene files and their templates can be read ahead on a
// worker thread (Prefetch), which changes nothing in what a load builds or reports. Errors name the file and
// the JSON pointer; a file with errors builds nothing.
#pragma once

#include "engine/core/Json.h"
#include "engine/core/JsonDocument.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class ScenePrefetcher;

class SceneLoader {
public:
    SceneLoader(ComponentRegistry& registry, std::filesystem::path contentRoot);
    ~SceneLoader(); // waits for the file the prefetching worker is reading, then stops it
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    const std::filesystem::path& ContentRoot() const { return _contentRoot; }
    void SetContentRoot(std::filesystem::path root);
    ComponentRegistry& Registry() const { return _registry; }

    // Builds every object of a scene file into the scene. Returns false (and fills errors)
    // when the file is unreadable or wrong; then the scene receives nothing.
    bool LoadSceneFile(Scene& scene, const std::filesystem::path& file, std::vector<std::string>& errors);
    bool LoadSceneJson(Scene& scene, const Json& json, const std::string& fileName,
                       std::vector<std::string>& errors);
    bool LoadSceneDocument(Scene& scene, JsonNode json, const std::string& fileName,
                           std::vector<std::string>& errors);

    // Instantiates a template (content path, e.g. "prefabs/fx/Coin.json") under parent.
    // Returns nullptr and fills errors on failure.
    GameObject* Instantiate(Scene& scene, const std::string& templatePath, Transform* parent,
                            std::vector<std::string>& errors);
    GameObject* InstantiateJson(Scene& scene, const Json& object, const std::string& fileName,
                                Transform* parent, std::vector<std::string>& errors);

    // The parsed template, cached in compact form; nullptr and an error when it cannot be read.
    const JsonDocument* Template(const std::string& templatePath, std::string& error);
    void ClearCache();

    // Reads and parses these scene files (full paths) and the templates they use on a worker
    // thread, for loads to come: a load then takes what was read (waiting only for a file being
    // read at that moment) and reads the rest itself. Errors surface when the load asks.
    void Prefetch(const std::vector<std::filesystem::path>& sceneFiles);
    // The worker, once a prefetch was asked for (tests and benchmarks wait on it).
    ScenePrefetcher* Prefetcher() const { return _prefetcher.get(); }

private:
    class Build;

    ComponentRegistry& _registry;
    std::filesystem::path _contentRoot;
    std::unordered_map<std::string, JsonDocument> _templates;
    std::unique_ptr<ScenePrefetcher> _prefetcher;
};

} // namespace Engine
