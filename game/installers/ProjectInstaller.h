// Composition root of the application scope: the services alive for the whole run.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

namespace Game::Installers {

class ProjectInstaller final : public Engine::IInstaller {
public:
    ProjectInstaller(Engine::Services& services, Engine::SceneManager& scenes)
        : _services(services), _scenes(scenes) {}
    void InstallBindings(Engine::Scope& scope) override;

private:
    Engine::Services& _services;
    Engine::SceneManager& _scenes;
};

} // namespace Game::Installers
