/*
 * Writes the multiplier after an "x" and shows the badge only above 1, so sending exactly 1 hides
 * it.
 */
#include "game/ui/hud/ScoreMultiplierHudElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/score/MultiplierLabel.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

void ScoreMultiplierHudElement::SetMultiplier(float multiplier) {
    if (auto* text = RefComponent<Engine::UiText>(_valueText)) {
        text->SetText("x" + Score::FormatDecimal(multiplier));
    }
    Object().SetActive(multiplier > 1.f);
}

// Reads the label itself, even while hidden; empty if the text component is not found.
std::string ScoreMultiplierHudElement::Text() const {
    auto* text = RefComponent<Engine::UiText>(_valueText);
    return text ? text->Text() : "";
}

} // namespace Game::Ui
