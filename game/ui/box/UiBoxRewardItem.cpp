// Drawing, paying and revealing a box's prize.
#include "game/ui/box/UiBoxRewardItem.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/configs/UIConfig.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/effects/IUiEffects.h"

#include <algorithm>

namespace Game::Ui {

using Configs::BoxRewardItemData;

// Draws a prize, keeps it hidden, then shows and pays it. GenerateBox picks the reward and fills
// picture and text while they are inactive; Claim pays whatever was drawn last, so a draw has to
// come first. ShowInfo switches picture, text and rays together, and PlayReveal pops the picture
// out. Coins are paid through a callback that may run later, while the two bonuses go into the
// profile at once. Each collaborator may be missing, and the step that needs it is then skipped or
// replaced.
void UiBoxRewardItem::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::BoxRewardsConfig>(),
                     scope.TryResolve<Profiles::IGameProfileController>(),
                     scope.TryResolve<IUiGetCoinEffectView>(), scope.TryResolve<Configs::UIConfig>());
}

void UiBoxRewardItem::SetCollaborators(const Configs::BoxRewardsConfig* rewardsConfig,
                                       Profiles::IGameProfileController* gameProfileController,
                                       IUiGetCoinEffectView* coinEffectView,
                                       const Configs::UIConfig* uiConfig) {
    _rewardsConfig = rewardsConfig, _gameProfileController = gameProfileController,
    _coinEffectView = coinEffectView, _uiConfig = uiConfig;
}

void UiBoxRewardItem::GenerateBox(Engine::Random& random) {
    // Cleared first, so a missing or empty list leaves a default reward and not the prize of the
    // previous round.
    _boxReward = {};
    _lastReveal.clear();
    if (_rewardsConfig && !_rewardsConfig->Rewards.empty()) {
        const int count = int(_rewardsConfig->Rewards.size());
        // The upper bound has to be exclusive: with three entries the index may be 0, 1 or 2.
        _boxReward = _rewardsConfig->Rewards[size_t(random.Range(0, count))];
    }
    if (auto* text = RefComponent<Engine::UiText>(_text)) {
        text->SetText(Engine::Format("+{0} {1}", _boxReward.Value, Engine::ToString(_boxReward.Type)));
    }
    // The evolution picture is also the fallback for a reward of type None; it stays hidden, since
    // Claim shows nothing for that type.
    const std::string* sprite = _boxReward.Type == EBoxRewardType::Crystals ? &_crystalsSprite
                                : _boxReward.Type == EBoxRewardType::Power  ? &_powerSprite
                                                                            : &_evolutionSprite;
    if (auto* image = RefComponent<Engine::UiImage>(_image)) {
        SetSpriteOrKeep(GetServices(), *image, *sprite);
    }
    ShowInfo(false);
}

// Shows the prize first, because PlayReveal scales a picture that ShowInfo has just made active.
// The bonuses are added to what the profile already holds, so two prizes of 5 and 10 give 15.
void UiBoxRewardItem::Claim() {
    // A copy, so the amount paid stays the same even if a listener of OnClaimed has the box drawn
    // again.
    const BoxRewardItemData reward = _boxReward;
    switch (reward.Type) {
    case EBoxRewardType::Evolution:
        ShowInfo(true);
        if (_gameProfileController) {
            _gameProfileController->GetGameProfile().LastEvolutionBoxBonus += reward.Value;
        }
        OnClaimed.Fire(reward);
        PlayReveal("EvolutionAppear");
        break;
    case EBoxRewardType::Power:
        ShowInfo(true);
        if (_gameProfileController) {
            _gameProfileController->GetGameProfile().LastDamageBoxBonus += reward.Value;
        }
        OnClaimed.Fire(reward);
        PlayReveal("PowerAppear");
        break;
    case EBoxRewardType::Crystals: {
        ShowInfo(true);
        PlayReveal("DiamondAppear");
        // Without a profile there is nowhere to add coins, so the prize is shown but not
        // announced; the two bonuses are announced either way.
        if (!_gameProfileController) {
            break;
        }
        Profiles::IGameProfileController* profiles = _gameProfileController;
        // The coins are added when the flight lands, not before: the counter counts up to the
        // new balance as they arrive. The flight belongs to the main scene and outlives a
        // continue pressed meanwhile, so the coins are never lost.
        OnClaimed.Fire(reward);
        // Captures the profile controller and the reward by value and not this item, so the
        // payment does not depend on the item when the flight lands.
        auto pay = [profiles, reward] { profiles->AddCoins(reward.Value); };
        // Read before the payment, so the text can count from the old balance to the new one: with
        // 100 coins and a prize of 50 it runs from 100 to 150.
        const int64_t coins = profiles->GetGameProfile().Coins.Value();
        if (_coinEffectView) {
            _coinEffectView->PlayWithText(coins, coins + reward.Value, ImageCentre(), std::move(pay));
        } else {
            pay();
        }
        break;
    }
    case EBoxRewardType::None:
        break;
    }
}

// Gives the middle of the picture in canvas units. A screen rectangle at 600, 300 with size 120 by
// 80 and a canvas scale of 2 gives (600 + 60) / 2 = 330 and (300 + 40) / 2 = 170.
Engine::Vec3 UiBoxRewardItem::ImageCentre() const {
    auto* rect = RefComponent<Engine::UiRect>(_image);
    auto* ui = GetServices().Find<Engine::UiSystem>();
    if (!rect || !ui) {
        return Engine::Vec3(0.f);
    }
    // The coin flight takes canvas units: screen pixels over the canvas's scale (every interface
    // canvas shares one reference layout). The box's own scale is in the screen rectangle.
    float k = 1.f;
    // Climbs from the picture to the nearest canvas above it; if there is none, the scale stays 1
    // and screen pixels are used as they are.
    for (const Engine::Transform* t = &_image.Get()->GetTransform(); t; t = t->Parent()) {
        if (auto* canvas = t->Object().GetComponent<Engine::UiCanvas>()) {
            k = canvas->ScaleFactor(Engine::Vec2(ui->ScreenSize()));
            break;
        }
    }
    Engine::Vec4 r = rect->ScreenRect();
    if (r.z <= 0.f || r.w <= 0.f) {
        // The picture was shown this frame and is not laid out yet; the item around it is.
        if (auto* own = Object().GetComponent<Engine::UiRect>()) {
            r = own->ScreenRect();
        }
    }
    return Engine::Vec3((r.x + r.z * 0.5f) / k, (r.y + r.w * 0.5f) / k, 0.f);
}

void UiBoxRewardItem::ShowInfo(bool show) {
    SetRefActive(_image, show);
    SetRefActive(_text, show);
    SetRefActive(_rayEffect, show);
    // Killed on showing as well as hiding, so a repeated call never leaves two tweens turning the
    // same rays.
    _raysTween.Kill();
    auto* rays = RefComponent<Engine::UiImage>(_rayEffect);
    if (rays) {
        rays->SetRotation(0.f);
    }
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!show || !rays || !tweens) {
        return;
    }
    // The floor of 0.1 keeps a zero or negative setting from giving a turn without length; with no
    // config a turn takes 10 seconds.
    const float period = _uiConfig ? std::max(_uiConfig->RaysSpeed, 0.1f) : 10.f;
    // A linear run from 0 to 360 that restarts has no visible jump, as both ends are the same
    // angle.
    _raysTween = tweens->Value(0.f, 360.f, period, [rays](float degrees) { rays->SetRotation(degrees); })
                     .SetEase(Engine::EEase::Linear)
                     .SetLoops(-1, Engine::ELoopType::Restart)
                     .SetUpdate(true)
                     .SetLink(Object());
}

// The state name is just recorded for LastReveal; the three kinds of prize share one pop
// animation. The name is kept even when no tween can be played.
void UiBoxRewardItem::PlayReveal(const char* state) {
    _lastReveal = state;
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens || !_image) {
        return;
    }
    // The prize pops out of the broken box: from small to a little over its size and back.
    Engine::Transform& t = _image.Get()->GetTransform();
    // Stopped before the scale is set, or a pop still running could overwrite the small starting
    // size.
    _revealTween.Kill();
    t.SetLocalScale(Engine::Vec3(0.2f, 0.2f, 1.f));
    _revealTween =
        tweens->Scale(t, Engine::Vec3(1.f), 0.45f).SetEase(Engine::EEase::OutBack).SetLink(Object());
}

// Being disabled in the middle of a pop would leave the picture at a partial size, so the full
// scale is put back along with hiding the prize.
void UiBoxRewardItem::OnDisable() {
    _revealTween.Kill();
    if (_image) {
        _image.Get()->GetTransform().SetLocalScale(Engine::Vec3(1.f));
    }
    ShowInfo(false);
}

std::string UiBoxRewardItem::Text() const {
    auto* text = RefComponent<Engine::UiText>(_text);
    return text ? text->Text() : std::string();
}

// Reads the text object's own flag, which ShowInfo sets together with the picture's; an inactive
// parent does not change the answer.
bool UiBoxRewardItem::InfoShown() const {
    return _text && _text.Get()->ActiveSelf();
}

} // namespace Game::Ui
