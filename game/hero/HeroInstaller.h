// Composition root of the hero's own scope: view, builder, animator, body, progress, movement,
// evolve bar, state machine, the version's evolve strategy, evolution, effects and camera.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/vocabulary/Enumerations.h"

#include <memory>

namespace Game::Hero {

class IEvolveStrategy;

class HeroInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    void InstallBindings(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}

    // V07 falls back, V03 runs one health pool, every other version is classic.
    static std::unique_ptr<IEvolveStrategy> StrategyFor(EVersion version);
};

} // namespace Game::Hero
