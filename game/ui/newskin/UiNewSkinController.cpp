// The presentation of the advanced creature and the way back to the menu.
#include "game/ui/newskin/UiNewSkinController.h"

#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/CurrentSkin.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"

namespace Game::Ui {

// Fills the presentation page from the profile and leads back to the menu. Initialize subscribes
// to the screen's two signals; the handlers hold this, so Dispose must drop them before the
// controller goes away.
UiNewSkinController::UiNewSkinController(IUiNewSkinScreen& screen,
                                         Profiles::IGameProfileController& gameProfileController,
                                         const Configs::SkinsConfig& skinsConfig, IUiNavigator& uiNavigator)
    : _screen(screen), _gameProfileController(gameProfileController), _skinsConfig(skinsConfig),
      _uiNavigator(uiNavigator) {}

void UiNewSkinController::Initialize() {
    _lifetimeDisposables += _screen.OnOpened().Subscribe([this] {
        // Looked up at each opening, so a level changed since the last one gets its own picture.
        // Without a record the page keeps the picture it had.
        if (const Configs::SkinData* skin = CurrentSkin(_gameProfileController, _skinsConfig)) {
            _screen.SetSkin(skin->AdvanceSkinPicture);
        }
    });
    _lifetimeDisposables +=
        _screen.OnContinueButtonClick().Subscribe([this] { _uiNavigator.Open(EScreen::MainMenu); });
}

void UiNewSkinController::Dispose() {
    _lifetimeDisposables.Clear();
}

} // namespace Game::Ui
