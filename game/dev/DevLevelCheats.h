// The cheats that act on the hero: regain experience, jump in evolution, switch rage. A
// service of the level scope (bound only with developer tools on), so its subscriptions are
// made before the level's first frame and end with the level. It also tells the developer
// overlay what the level is and how the hero stands.
//
// After the level has ended (a finish, a boss fight's outcome, the win screen counting) the
// hero's numbers belong to the finish, so the cheats leave them alone; likewise a dead hero
// and a game covered by an advertisement.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/vocabulary/Enumerations.h"

#include <string>

namespace Game::Core {
class LevelEvents;
}
namespace Game::Environment {
class SettingSetter;
}
namespace Game::Hero {
class IHeroDataStorage;
class IHeroFacade;
} // namespace Game::Hero
namespace Game::Input {
class IInputState;
}

namespace Game::Dev {

class DevCheats;

// What the overlay shows of the level besides the hero's facade; any pointer may be null.
struct DevLevelInfo {
    ELevelType levelType = ELevelType::Default;
    const Environment::SettingSetter* setting = nullptr;
    Hero::IHeroDataStorage* heroData = nullptr;
    DevCheats* devCheats = nullptr; // the main scene's cheats: told of this level, asked about ads
};

class DevLevelCheats final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr float RegainedExperience = 50.f;
    static constexpr int EvolutionExperience = 2000;

    DevLevelCheats(const Input::IInputState& inputState, Hero::IHeroFacade& hero,
                   const Core::LevelEvents& levelEvents, DevLevelInfo info = {})
        : _inputState(inputState), _hero(hero), _levelEvents(levelEvents), _info(info) {}

    void Initialize() override;
    void Dispose() override;

    void Regenerate();
    void Evolve();
    void SwitchRage();
    bool CanActOnHero() const;

    const Hero::IHeroFacade& Facade() const { return _hero; }
    Hero::IHeroDataStorage* HeroData() const { return _info.heroData; }
    ELevelType LevelType() const { return _info.levelType; }
    // The setting the level shows now, by name; empty when the level has no setting switch.
    std::string SettingName() const;

private:
    const Input::IInputState& _inputState;
    Hero::IHeroFacade& _hero;
    const Core::LevelEvents& _levelEvents;
    DevLevelInfo _info;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Dev
