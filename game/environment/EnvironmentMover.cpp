// Advancing scenery by the hero's furthest position.
#include "game/environment/EnvironmentMover.h"

#include "engine/di/Scope.h"
#include "engine/scene/Transform.h"
#include "game/configs/GameplayConfig.h"
#include "game/hero/IHeroFacade.h"

namespace Game::Environment {

// Shifts scenery whenever the hero beats its furthest z so far; the subclasses supply only the
// shift. The hero and the configuration arrive through Inject or Init, and Awake or Init records
// the mark to beat.
void EnvironmentMover::Inject(Engine::Scope& scope) {
    // A level opened without a hero (a scenery preview) simply never moves.
    _hero = scope.TryResolve<Hero::IHeroFacade>();
    _gameplayConfig = scope.TryResolve<Configs::GameplayConfig>();
}

void EnvironmentMover::Init(Hero::IHeroFacade& hero, const Configs::GameplayConfig& gameplayConfig) {
    _hero = &hero;
    _gameplayConfig = &gameplayConfig;
    // Starts the mark at the hero's present place, so ground covered earlier does not count as an
    // advance.
    RecordHero();
}

void EnvironmentMover::Awake() {
    RecordHero();
}

void EnvironmentMover::RecordHero() {
    if (_hero) {
        _furthestZ = _hero->Position().z;
    }
}

void EnvironmentMover::Step() {
    if (!_hero || !_gameplayConfig) {
        return;
    }
    const float z = _hero->Position().z;
    // With the mark at 10, hero positions of 10.5, 10.2 and 10.7 move the object twice.
    if (z <= _furthestZ) {
        return;
    }
    _furthestZ = z;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + Bias(*_gameplayConfig));
}

Engine::Vec3 MeteoriteMover::Bias(const Configs::GameplayConfig& gameplayConfig) const {
    // Negated, so a configured (0, 2, 0) lowers the object by 2 per step.
    return -gameplayConfig.MeteoriteBias;
}

Engine::Vec3 DecorMover::Bias(const Configs::GameplayConfig& gameplayConfig) const {
    return gameplayConfig.DecorBias;
}

} // namespace Game::Environment
