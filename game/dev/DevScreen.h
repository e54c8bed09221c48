// The developer screen's version line: "#" and the configuration version the game runs.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <cstdint>
#include <string>

namespace Game::Dev {

class DevScreen final : public Engine::Component, public Engine::IInjectable {
public:
    // The version of the running configuration replaces the authored one, so the line cannot
    // show a version the game does not use.
    void Inject(Engine::Scope& scope) override;
    void SetCurrentVersion(int32_t version) { _currentVersion = version; }
    std::string VersionText() const { return "#" + std::to_string(_currentVersion); }

    template <class V> void Visit(V& v) {
        v("_currentVersion", _currentVersion, {.min = 0});
        v("_currentVersionText", _currentVersionText, {.required = true});
    }

protected:
    void Start() override;

private:
    int32_t _currentVersion = 0;
    Engine::ObjectRef _currentVersionText;
};

} // namespace Game::Dev
