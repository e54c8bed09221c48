#include "game/ui/overclocking/UiOverclockingController.h"

#include "engine/core/Signal.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/hud/LevelNumbering.h"
#include "game/ui/overclocking/IUiOverclockingScreen.h"

namespace Game::Ui {

void UiOverclockingController::Initialize() {
    _lifetimeDisposables += _opened.Subscribe([this] { Opened(); });
}

void UiOverclockingController::Opened() {
    // Counted like every other level label: a walls level is never a bonus level, but the
    // number players see skips the bonus levels before it.
    const int levelNumber = _gameProfile.GetGameProfile().LevelNumber;
    const auto shown =
        _levels ? DisplayedLevelNumber(levelNumber, *_levels) : std::optional<int>(levelNumber);
    _overclockingScreen.SetLevelNumber(shown.value_or(levelNumber));
    if (_hudView) {
        _hudView->SetDamage(_heroDataStorage.HeroDamage().Value() +
                            _heroDataStorage.EvolutionNumber().Value());
    }
}

} // namespace Game::Ui
