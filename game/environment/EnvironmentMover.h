// Scenery that drifts while the hero advances: each physics step in which the hero got further
// along the track than ever before moves the object by one fixed step (meteorites fall towards
// the track, decoration slides along). Standing still or running back moves nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Configs {
struct GameplayConfig;
}
namespace Game::Hero {
class IHeroFacade;
}

namespace Game::Environment {

class EnvironmentMover : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    // A mover created after its scene was injected (a swapped environment) gets these here.
    void Init(Hero::IHeroFacade& hero, const Configs::GameplayConfig& gameplayConfig);

    void Inject(Engine::Scope& scope) override;
    // What FixedUpdate does; public for code that drives the mover without a scene loop.
    void Step();

    template <class V> void Visit(V&) {}

protected:
    void Awake() override;
    void FixedUpdate() override { Step(); }
    // The move of one step.
    virtual Engine::Vec3 Bias(const Configs::GameplayConfig& gameplayConfig) const = 0;

private:
    void RecordHero();

    Hero::IHeroFacade* _hero = nullptr;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;
    float _furthestZ = 0.f;
};

// Falls towards the track: subtracts GameplayConfig.MeteoriteBias each step.
class MeteoriteMover : public EnvironmentMover {
protected:
    Engine::Vec3 Bias(const Configs::GameplayConfig& gameplayConfig) const override;
};

// Slides with the hero: adds GameplayConfig.DecorBias each step.
class DecorMover : public EnvironmentMover {
protected:
    Engine::Vec3 Bias(const Configs::GameplayConfig& gameplayConfig) const override;
};

} // namespace Game::Environment
