// Accessors of the coin label.
#include "game/ui/effects/UiCoinWithText.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Resolves the label's authored text and image references on each call; the setters do nothing
// when a reference yields no component. Color tints just the picture, so recolouring the caption
// goes through TMP.
Engine::UiText* UiCoinWithText::TMP() const {
    return RefComponent<Engine::UiText>(_text);
}
Engine::UiImage* UiCoinWithText::Image() const {
    return RefComponent<Engine::UiImage>(_image);
}

void UiCoinWithText::Text(const std::string& text) {
    if (auto* t = TMP()) {
        t->SetText(text);
    }
}

void UiCoinWithText::Color(const Engine::Color& color) {
    if (auto* image = Image()) {
        image->SetColor(color);
    }
}

} // namespace Game::Ui
