// Keeps the floating evolve bar above the current creature, filled with the evolve rate,
// marked MAX at the end of the chain and shown only on the running screens.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroView.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Hero {

class HeroUiEvolveContorller final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // screen: the navigator's open screen; without a navigator the bar shows from the level's
    // start to its end, which is when the running screens are open.
    HeroUiEvolveContorller(IHeroBuilder& heroBuilder, IHeroDataStorage& heroDataStorage, IHeroView& heroView,
                           const Engine::ObservableValue<EScreen>* screen, Core::LevelEvents& levelEvents)
        : _heroBuilder(heroBuilder), _heroDataStorage(heroDataStorage), _heroView(heroView), _screen(screen),
          _levelEvents(levelEvents) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    IHeroBuilder& _heroBuilder;
    IHeroDataStorage& _heroDataStorage;
    IHeroView& _heroView;
    const Engine::ObservableValue<EScreen>* _screen;
    Core::LevelEvents& _levelEvents;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Hero
