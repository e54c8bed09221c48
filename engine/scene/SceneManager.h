// Loaded scenes: additive loading by name that completes on a later frame, asynchronous
// unloading, the active scene (which receives new objects), and the per-frame lifecycle of
// every loaded scene.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class SceneManager {
public:
    SceneManager(Services& services, SceneLoader& loader);
    ~SceneManager();

    SceneLoader& Loader() const { return _loader; }

    // Scene names map to files; a name without a file cannot be loaded.
    void RegisterSceneFile(const std::string& name, std::filesystem::path file);
    bool HasSceneFile(const std::string& name) const { return _files.count(name) != 0; }
    // The file registered for the name, or nullptr.
    const std::filesystem::path* SceneFile(const std::string& name) const {
        auto it = _files.find(name);
        return it == _files.end() ? nullptr : &it->second;
    }

    // Reads the files of these scenes and their templates ahead on the loader's worker thread,
    // for loads to come (names without a file are left to the load to report).
    void PrefetchScenes(const std::vector<std::string>& names);

    // Requests; both complete at the start of the next frame, in request order.
    void LoadSceneAdditive(const std::string& name);
    void UnloadSceneAsync(const std::string& name);

    // True when the scene is loaded or its load is pending, and no unload was requested after.
    bool IsSceneLoaded(const std::string& name) const;
    Scene* GetScene(const std::string& name) const;

    // An empty scene created at once (the scene code builds itself, tests).
    Scene& CreateScene(const std::string& name);

    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }

    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

    Signal<Scene&> SceneLoaded; // after the scene's objects are awake
    Signal<const std::string&> SceneUnloaded;
    Signal<const std::string&, const std::vector<std::string>&> SceneLoadFailed;

    // Frame phases, called by the frame loop.
    void ProcessRequests();
    void Update();
    void FixedUpdate();
    void LateUpdate();
    void EndFrame();

private:
    struct Request {
        bool load;
        std::string name;
    };
    void Unload(const std::string& name);
    void Load(const std::string& name);

    Services& _services;
    SceneLoader& _loader;
    std::unordered_map<std::string, std::filesystem::path> _files;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::deque<Request> _requests;
    Scene* _active = nullptr;
};

} // namespace Engine
