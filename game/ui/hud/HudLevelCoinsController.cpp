#include "game/ui/hud/HudLevelCoinsController.h"

#include "game/core/LevelEvents.h"
#include "game/hero/IHeroScore.h"
#include "game/ui/IUiHudView.h"

namespace Game::Ui {

void HudLevelCoinsController::Initialize() {
    // The first call comes at once with this level's amount (0): the last level's badge goes.
    _lifetimeDisposables += _score.AdditionalLevelScore().Subscribe([this](const int& coins) {
        if (!_levelEnded) {
            _hudView.SetLevelCoins(coins);
        }
    });
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool) {
        _levelEnded = true;
        _hudView.SetLevelCoins(0);
    });
}

} // namespace Game::Ui
