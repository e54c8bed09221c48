/*
 * Shows the level's coins as "+12", hides the badge at zero and punches its scale when the amount
 * rises.
 */
#include "game/ui/hud/LevelCoinsHudElement.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

void LevelCoinsHudElement::SetCoins(int coins) {
    // Compared before the old amount is overwritten; a repeat or a drop gives no punch.
    const bool rose = coins > _coins;
    _coins = coins;
    if (auto* text = RefComponent<Engine::UiText>(_valueText)) {
        text->SetText(Engine::Format("+{0}", coins));
    }
    // Must precede the hierarchy check below, or the first coin would find the badge still hidden
    // and skip its punch.
    Object().SetActive(coins > 0);
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!rose || !tweens || !Object().ActiveInHierarchy()) {
        return;
    }
    // Ends a running punch and restores full size, so quick pickups don't build on a half-finished
    // scale.
    _punch.Kill();
    GetTransform().SetLocalScale(Engine::Vec3(1.f));
    _punch = tweens->PunchScale(GetTransform(), Engine::Vec3(0.25f), 0.25f).SetUpdate(true).SetLink(Object());
}

std::string LevelCoinsHudElement::Text() const {
    auto* text = RefComponent<Engine::UiText>(_valueText);
    return text ? text->Text() : "";
}

} // namespace Game::Ui
