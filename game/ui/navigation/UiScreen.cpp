// Showing and hiding a screen page.
#include "game/ui/navigation/UiScreen.h"

#include "engine/scene/GameObject.h"

namespace Game::Ui {

void UiScreen::ShowHide(bool show) {
    Object().SetActive(show);
    if (show) {
        _onOpened.Fire();
    }
}

} // namespace Game::Ui
