// Composition root of the application scope: the services alive for the whole run.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/ads/AdsSettings.h"

#include <cstdint>
#include <filesystem>

namespace Engine {
class DevPanelRegistry;
class Scene;
class SceneLoader;
} // namespace Engine

namespace Game::Installers {

// Where the advertising stand-in shows itself, when it can: the card that plays an
// advertisement on screen (needs a window) and the mediation test panel (needs the developer
// overlay). Null members: none of that, as in headless runs, where the local network closes
// its cards by itself when their countdown ends.
struct AdsPresentation {
    Engine::Scene* cardScene = nullptr; // the never-unloaded scene the card lives in
    Engine::SceneLoader* loader = nullptr;
    Engine::DevPanelRegistry* panels = nullptr;
};

class ProjectInstaller final : public Engine::IInstaller {
public:
    ProjectInstaller(Engine::Services& services, Engine::SceneManager& scenes,
                     std::filesystem::path dataDirectory, Ads::AdsSettings ads = {}, uint64_t seed = 1)
        : _services(services), _scenes(scenes), _dataDirectory(std::move(dataDirectory)),
          _ads(std::move(ads)), _seed(seed) {}
    void SetAdsPresentation(AdsPresentation presentation) { _adsPresentation = presentation; }
    void InstallBindings(Engine::Scope& scope) override;

private:
    void InstallServiceStandIns(Engine::Scope& scope);

    Engine::Services& _services;
    Engine::SceneManager& _scenes;
    std::filesystem::path _dataDirectory;
    Ads::AdsSettings _ads;
    AdsPresentation _adsPresentation;
    uint64_t _seed;
};

} // namespace Game::Installers
