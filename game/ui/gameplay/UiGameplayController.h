// Plays the level-up sign whenever the hero evolves during the run (not on the final
// devolution of a devolution finish).
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Hero {
class IHeroDataStorage;
}

namespace Game::Ui {

class IUiLevelUpEffect;

class UiGameplayController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // Either may be null (a level without a hero, a scene without the effect).
    UiGameplayController(Hero::IHeroDataStorage* heroDataStorage, IUiLevelUpEffect* levelUpEffect)
        : _heroDataStorage(heroDataStorage), _levelUpEffect(levelUpEffect) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    Hero::IHeroDataStorage* _heroDataStorage;
    IUiLevelUpEffect* _levelUpEffect;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
