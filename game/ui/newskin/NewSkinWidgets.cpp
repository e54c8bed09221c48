// Pictures, buttons and the veil on the new-creature screens.
#include "game/ui/newskin/NewSkinWidgets.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

namespace NewSkinWidgets {

// Helpers that accept unset widgets: a reference without the needed image or button makes a setter
// do nothing and PictureOf return an empty string.
void SetPicture(const Engine::Services& services, const Engine::ObjectRef& ref, const std::string& picture) {
    if (auto* image = RefComponent<Engine::UiImage>(ref)) {
        SetSpriteOrKeep(services, *image, picture);
    }
}

std::string PictureOf(const Engine::ObjectRef& ref) {
    auto* image = RefComponent<Engine::UiImage>(ref);
    return image ? image->Sprite() : std::string();
}

// With a veil the callback is handed over to it; without one it runs before this function returns.
// That direct path tests the callback first, because calling an empty std::function throws.
void ShowVeilThen(IUiVeilEffect* veil, std::function<void()> callback) {
    if (veil) {
        veil->Show(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void SetButtonInteractable(const Engine::ObjectRef& ref, bool state) {
    if (auto* button = RefComponent<Engine::UiButton>(ref)) {
        button->SetInteractable(state);
    }
}
} // namespace NewSkinWidgets

} // namespace Game::Ui
