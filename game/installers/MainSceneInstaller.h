// Composition root of the main scene: screens, input, music, analytics and the game
// controller, alive for the whole run.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Installers {

class MainSceneInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    void InstallBindings(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}
};

} // namespace Game::Installers
