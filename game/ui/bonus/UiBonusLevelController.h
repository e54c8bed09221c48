// The bonus-level screen's logic for one level: once the screen is open, every diamond the hero
// picks up becomes a flying label with its value and raises the money counter.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Engine {
template <class... Args> class Signal;
}
namespace Game::Hero {
class IHeroFacade;
}

namespace Game::Ui {

class IUiBonusLevelDiamondEffect;

class UiBonusLevelController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // opened is the screen's OnOpened; without a hero or the diamond effect (bare scenes)
    // nothing flies.
    UiBonusLevelController(Engine::Signal<>& opened, Hero::IHeroFacade* hero,
                           IUiBonusLevelDiamondEffect* diamondEffect)
        : _opened(opened), _hero(hero), _diamondEffect(diamondEffect) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    void Opened();

    Engine::Signal<>& _opened;
    Hero::IHeroFacade* _hero;
    IUiBonusLevelDiamondEffect* _diamondEffect;
    bool _listening = false;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
