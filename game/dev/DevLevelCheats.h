// The cheats that act on the hero: regain experience, jump in evolution, switch rage. A
// service of the level scope (bound only with developer tools on), so its subscriptions are
// made before the level's first frame and end with the level.
//
// After the level has ended (a finish, a boss fight's outcome, the win screen counting) the
// hero's numbers belong to the finish, so the cheats leave them alone; likewise a dead hero.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroFacade;
}
namespace Game::Input {
class IInputState;
}

namespace Game::Dev {

class DevLevelCheats final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr float RegainedExperience = 50.f;
    static constexpr int EvolutionExperience = 2000;

    DevLevelCheats(const Input::IInputState& inputState, Hero::IHeroFacade& hero,
                   const Core::LevelEvents& levelEvents)
        : _inputState(inputState), _hero(hero), _levelEvents(levelEvents) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

    void Regenerate();
    void Evolve();
    void SwitchRage();
    bool CanActOnHero() const;

private:
    const Input::IInputState& _inputState;
    Hero::IHeroFacade& _hero;
    const Core::LevelEvents& _levelEvents;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Dev
