// The battle screen's logic for one level: it shows the boss's and the hero's health and the
// battle power, opens the tap area when the fight begins and, when the boss's health runs out,
// hands over to the boss-death screen.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Boss {
class IBossDataStorage;
}
namespace Game::Configs {
struct LevelsConfig;
}
namespace Game::Hero {
class IHeroDataStorage;
}
namespace Game::Profiles {
class GameProfile;
}

namespace Game::Ui {

class IUiBattleScreen;
class IUiHudView;
class IUiNavigator;
class IUiScreen;

class UiBattleController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // hudView and levels may be null (no damage flash; the profile's own level number).
    UiBattleController(Boss::IBossDataStorage& bossDataStorage, IUiBattleScreen& uiBattleScreen,
                       IUiScreen& screen, Hero::IHeroDataStorage& heroDataStorage, IUiNavigator& uiNavigator,
                       const Profiles::GameProfile& gameProfile, IUiHudView* hudView,
                       const Configs::LevelsConfig* levels);

    void Initialize() override;
    void Dispose() override;

private:
    void OnBattleOpened();
    void OnBattleEnd(bool bossBeaten);

    Boss::IBossDataStorage& _bossDataStorage;
    IUiBattleScreen& _uiBattleScreen;
    IUiScreen& _screen;
    Hero::IHeroDataStorage& _heroDataStorage;
    IUiNavigator& _uiNavigator;
    const Profiles::GameProfile& _gameProfile;
    IUiHudView* _hudView;
    const Configs::LevelsConfig* _levels;
    Engine::SubscriptionBag _lifetimeDisposables;
    // The stores start at 0 before they are filled; only an end seen during a fight counts.
    bool _inBattle = false;
};

} // namespace Game::Ui
