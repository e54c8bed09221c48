// Scene requests and per-frame dispatch.
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

// Owns the loaded scenes and drives them through the phases of a frame. Load and unload calls only
// append to _requests; ProcessRequests later carries them out in order through the loader and
// reports results through signals. CreateScene bypasses that queue. Scenes sit in _scenes in the
// order they were added, which decides dispatch order, teardown order and which scene takes over
// when the active one is unloaded.
SceneManager::SceneManager(Services& services, SceneLoader& loader) : _services(services), _loader(loader) {}

SceneManager::~SceneManager() {
    // Later scenes depend on earlier ones (a level scope encloses nothing of the main scene,
    // but the main scene's services outlive levels), so tear down newest first.
    while (!_scenes.empty()) {
        _scenes.pop_back();
    }
}

// Registering a name again replaces its path. The path is looked up when a request runs, so a load
// already queued uses the new one.
void SceneManager::RegisterSceneFile(const std::string& name, std::filesystem::path file) {
    _files[name] = std::move(file);
}

void SceneManager::PrefetchScenes(const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> files;
    for (const auto& name : names) {
        if (const auto* file = SceneFile(name)) {
            files.push_back(*file);
        }
    }
    // An empty list is not passed on, because ScenePrefetcher::Prefetch drops every scene document
    // that its list leaves out.
    if (!files.empty()) {
        _loader.Prefetch(files);
    }
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
    _requests.push_back({true, name});
}

void SceneManager::UnloadSceneAsync(const std::string& name) {
    _requests.push_back({false, name});
}

// Searched from the back so that the newest request for the name decides: with a load and then an
// unload queued, the answer is false even while the scene still exists.
bool SceneManager::IsSceneLoaded(const std::string& name) const {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it) {
        if (it->name == name) {
            return it->load;
        }
    }
    return GetScene(name) != nullptr;
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(_services, name));
    if (!_active) {
        _active = _scenes.back().get();
    }
    return *_scenes.back();
}

void SceneManager::ProcessRequests() {
    // Requests made while these run (a scene's start-up may ask for another) wait a frame.
    std::deque<Request> requests = std::move(_requests);
    // A moved-from deque is valid but its contents are unspecified, so it is emptied explicitly.
    _requests.clear();
    for (const auto& request : requests) {
        if (request.load) {
            Load(request.name);
        } else {
            Unload(request.name);
        }
    }
}

void SceneManager::Load(const std::string& name) {
    auto file = _files.find(name);
    if (file == _files.end()) {
        const std::vector<std::string> errors{name + ": no scene file registered under this name"};
        Log::Error("{0}", errors[0]);
        SceneLoadFailed.Fire(name, errors);
        return;
    }
    _scenes.push_back(std::make_unique<Scene>(_services, name));
    Scene& scene = *_scenes.back();
    std::vector<std::string> errors;
    if (!_loader.LoadSceneFile(scene, file->second, errors)) {
        for (const auto& e : errors) {
            Log::Error("{0}", e);
        }
        // Removed before the signal fires, so a listener does not find the failed scene in
        // _scenes.
        _scenes.pop_back();
        SceneLoadFailed.Fire(name, errors);
        return;
    }
    Log::Debug("Scene loaded: {0}", name);
    SceneLoaded.Fire(scene);
}

void SceneManager::Unload(const std::string& name) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == _scenes.end()) {
        return;
    }
    // The scene leaves _scenes and _active before it is destroyed, so its objects' OnDisable and
    // OnDestroy no longer find it through the manager.
    std::unique_ptr<Scene> scene = std::move(*it);
    _scenes.erase(it);
    if (_active == scene.get()) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
    scene.reset(); // runs OnDisable/OnDestroy of every object
    Log::Debug("Scene unloaded: {0}", name);
    SceneUnloaded.Fire(name);
}

// Index loops: a callback may load a scene (appending) during the pass.
void SceneManager::Update() {
    // The size is read again on each turn, so a scene appended during the pass is updated in the
    // same pass.
    for (size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->Update();
    }
}

void SceneManager::FixedUpdate() {
    for (size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->FixedUpdate();
    }
}

void SceneManager::LateUpdate() {
    for (size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->LateUpdate();
    }
}

void SceneManager::EndFrame() {
    for (size_t i = 0; i < _scenes.size(); ++i) {
        _scenes[i]->ProcessDestroyed();
    }
}

} // namespace Engine
