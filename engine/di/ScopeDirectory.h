// Tells scene scopes which scope encloses them: the game sets the application scope for the
// main scene and the main scene's scope for every other scene.
#pragma once

#include <string>
#include <unordered_map>

namespace Engine {

class Scope;

class ScopeDirectory {
public:
    void SetParentForScene(const std::string& sceneName, Scope* parent) { _parents[sceneName] = parent; }
    void SetDefaultParent(Scope* parent) { _default = parent; }
    Scope* ParentFor(const std::string& sceneName) const {
        auto it = _parents.find(sceneName);
        return it == _parents.end() ? _default : it->second;
    }

private:
    std::unordered_map<std::string, Scope*> _parents;
    Scope* _default = nullptr;
};

} // namespace Engine
