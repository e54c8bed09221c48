// Composition root of the application scope: the services alive for the whole run.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/ads/AdsSettings.h"

#include <cstdint>
#include <filesystem>

namespace Game::Installers {

class ProjectInstaller final : public Engine::IInstaller {
public:
    ProjectInstaller(Engine::Services& services, Engine::SceneManager& scenes,
                     std::filesystem::path dataDirectory, Ads::AdsSettings ads = {}, uint64_t seed = 1)
        : _services(services), _scenes(scenes), _dataDirectory(std::move(dataDirectory)),
          _ads(std::move(ads)), _seed(seed) {}
    void InstallBindings(Engine::Scope& scope) override;

private:
    void InstallServiceStandIns(Engine::Scope& scope);

    Engine::Services& _services;
    Engine::SceneManager& _scenes;
    std::filesystem::path _dataDirectory;
    Ads::AdsSettings _ads;
    uint64_t _seed;
};

} // namespace Game::Installers
