// Composition root of the application scope: the services alive for the whole run.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

#include <filesystem>

namespace Game::Installers {

class ProjectInstaller final : public Engine::IInstaller {
public:
    ProjectInstaller(Engine::Services& services, Engine::SceneManager& scenes,
                     std::filesystem::path dataDirectory)
        : _services(services), _scenes(scenes), _dataDirectory(std::move(dataDirectory)) {}
    void InstallBindings(Engine::Scope& scope) override;

private:
    Engine::Services& _services;
    Engine::SceneManager& _scenes;
    std::filesystem::path _dataDirectory;
};

} // namespace Game::Installers
