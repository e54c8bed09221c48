#include "game/ui/bonus/UiBonusLevelController.h"

#include "engine/core/Signal.h"
#include "game/hero/IHeroFacade.h"
#include "game/ui/effects/IUiEffects.h"

namespace Game::Ui {

void UiBonusLevelController::Initialize() {
    _lifetimeDisposables += _opened.Subscribe([this] { Opened(); });
}

void UiBonusLevelController::Opened() {
    // Listening from the first opening on, once: a screen shown again (after an advertisement,
    // say) must not count each diamond twice on the money counter.
    if (_listening || !_hero || !_diamondEffect) {
        return;
    }
    _listening = true;
    _lifetimeDisposables +=
        _hero->OnPickedUpDiamond().Subscribe([this](int value) { _diamondEffect->Play(value); });
}

} // namespace Game::Ui
