#include "game/ui/hud/HudScoreMultiplierController.h"

#include "game/core/LevelEvents.h"
#include "game/score/IScoreDataStorage.h"
#include "game/ui/IUiHudView.h"

namespace Game::Ui {

void HudScoreMultiplierController::Initialize() {
    // A new level starts at x1: the badge of the last one must not stay up.
    _shown = 1.f;
    _hudView.SetScoreMultiplier(_shown);
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool) {
        _levelEnded = true;
        _hudView.SetScoreMultiplier(1.f);
    });
}

void HudScoreMultiplierController::Tick() {
    const float multiplier = _scoreDataStorage.ScoreMultiplier();
    if (_levelEnded || multiplier == _shown) {
        return;
    }
    _shown = multiplier;
    _hudView.SetScoreMultiplier(multiplier);
}

} // namespace Game::Ui
