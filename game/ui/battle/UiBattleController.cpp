// Bars, opening and end of the battle screen.
#include "game/ui/battle/UiBattleController.h"

#include "game/boss/IBossDataStorage.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/GameProfile.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/battle/IUiBattleScreen.h"
#include "game/ui/hud/LevelNumbering.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/navigation/IUiScreen.h"

namespace Game::Ui {

// Joins the boss and hero stores to the battle screen for one level. Initialize subscribes the
// bars and the two end checks to the health rates, and each opening of the screen starts a fight
// by setting _inBattle. The first rate at or below zero seen while that flag is set ends the
// fight. The constructor only keeps references and pointers, so what is passed in must outlive
// this object.
UiBattleController::UiBattleController(Boss::IBossDataStorage& bossDataStorage,
                                       IUiBattleScreen& uiBattleScreen, IUiScreen& screen,
                                       Hero::IHeroDataStorage& heroDataStorage, IUiNavigator& uiNavigator,
                                       const Profiles::GameProfile& gameProfile, IUiHudView* hudView,
                                       const Configs::LevelsConfig* levels)
    : _bossDataStorage(bossDataStorage), _uiBattleScreen(uiBattleScreen), _screen(screen),
      _heroDataStorage(heroDataStorage), _uiNavigator(uiNavigator), _gameProfile(gameProfile),
      _hudView(hudView), _levels(levels) {}

void UiBattleController::Initialize() {
    _lifetimeDisposables +=
        _bossDataStorage.HealthRate().Subscribe([this](float rate) { _uiBattleScreen.SetBossHealth(rate); });
    _lifetimeDisposables += _heroDataStorage.BattleHealthRate().Subscribe(
        [this](float rate) { _uiBattleScreen.SetHeroHealth(rate); });
    _lifetimeDisposables += _bossDataStorage.HealthRate().Subscribe([this](float rate) {
        if (rate <= 0.f) {
            OnBattleEnd(true);
        }
    });
    _lifetimeDisposables += _heroDataStorage.BattleHealthRate().Subscribe([this](float rate) {
        if (rate <= 0.f) {
            OnBattleEnd(false);
        }
    });
    // The store counts power in hundredths of a full bar, so 50 becomes a fill of 0.5.
    _lifetimeDisposables += _heroDataStorage.BattlePower().Subscribe(
        [this](float power) { _uiBattleScreen.SetHeroPower(power / 100.f); });
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] { OnBattleOpened(); });
}

void UiBattleController::Dispose() {
    _lifetimeDisposables.Clear();
}

void UiBattleController::OnBattleOpened() {
    _inBattle = true;
    const int number = _gameProfile.LevelNumber;
    // The same number the track's caption showed; a boss level is never a bonus level.
    const std::optional<int> shown =
        _levels ? DisplayedLevelNumber(number, *_levels) : std::optional<int>(number);
    _uiBattleScreen.SetLevelNumber(shown.value_or(number));
    _uiBattleScreen.SetTapButtonActive(true);
    // The display gets the sum of damage and evolution number: 3 and 2 show as 5.
    if (_hudView) {
        _hudView->SetDamage(_heroDataStorage.HeroDamage().Value() +
                            _heroDataStorage.EvolutionNumber().Value());
    }
}

void UiBattleController::OnBattleEnd(bool bossBeaten) {
    if (!_inBattle) {
        return;
    }
    // Cleared before the screen changes, so when both fighters reach zero only the first result
    // counts.
    _inBattle = false;
    _uiBattleScreen.SetTapButtonActive(false);
    // A lost fight only closes the tap area here; no screen is opened for it.
    if (bossBeaten) {
        _uiNavigator.Open(EScreen::BossDeath);
    }
}

} // namespace Game::Ui
