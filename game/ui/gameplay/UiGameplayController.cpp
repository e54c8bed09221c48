// Level-up sign on evolution.
#include "game/ui/gameplay/UiGameplayController.h"

#include "game/hero/IHeroDataStorage.h"
#include "game/ui/effects/IUiEffects.h"

namespace Game::Ui {

// Ties the hero's evolved event to the effect, testing for the final devolution at each firing; if
// either collaborator is null it subscribes to nothing.
void UiGameplayController::Initialize() {
    if (!_heroDataStorage || !_levelUpEffect) {
        return;
    }
    _lifetimeDisposables += _heroDataStorage->OnEvolved().Subscribe([this] {
        if (!_heroDataStorage->IsDevolutionFinal()) {
            _levelUpEffect->Play();
        }
    });
}

} // namespace Game::Ui
