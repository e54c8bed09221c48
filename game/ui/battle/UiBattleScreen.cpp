// Bars, tap area and hint loops of the battle screen.
#include "game/ui/battle/UiBattleScreen.h"

#include "engine/core/Format.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

namespace {
// Turns health and power rates into image fill amounts and reads them back from the images, so the
// screen holds no second copy of them. Awake sets the starting bars, and the first
// SetTapButtonActive call starts the endless hint loops, which OnDestroy kills. A reference that
// is unset or lacks its component is skipped.
void SetFill(const Engine::ObjectRef& ref, float rate) {
    if (auto* image = RefComponent<Engine::UiImage>(ref)) {
        image->SetFillAmount(rate);
    }
}
// A bar without an image reads as 0, the same as an empty one.
float Fill(const Engine::ObjectRef& ref) {
    auto* image = RefComponent<Engine::UiImage>(ref);
    return image ? image->FillAmount() : 0.f;
}
} // namespace

void UiBattleScreen::Awake() {
    // A fight starts with both fighters at full health and no battle power.
    SetBossHealth(1.f);
    SetHeroHealth(1.f);
    SetHeroPower(0.f);
}

void UiBattleScreen::OnDestroy() {
    for (Engine::Tween& loop : _loops) {
        loop.Kill();
    }
}

void UiBattleScreen::SetBossHealth(float rate) {
    SetFill(_bossHealth, rate);
}

void UiBattleScreen::SetHeroHealth(float rate) {
    SetFill(_heroHealth, rate);
}

void UiBattleScreen::SetHeroPower(float rate) {
    SetFill(_heroPower, rate);
}

float UiBattleScreen::BossHealth() const {
    return Fill(_bossHealth);
}

float UiBattleScreen::HeroHealth() const {
    return Fill(_heroHealth);
}

float UiBattleScreen::HeroPower() const {
    return Fill(_heroPower);
}

// Looks at the field's own flag only, so it can be true while a parent is hidden.
bool UiBattleScreen::TapAreaActive() const {
    return _tapField && _tapField.Get()->ActiveSelf();
}

void UiBattleScreen::SetTapButtonActive(bool state) {
    if (auto* image = RefComponent<Engine::UiImage>(_tapButtonImage)) {
        image->SetEnabled(state);
    }
    SetRefActive(_tapField, state);
    // The loops start on the first call, whatever the state, and never a second time, or two
    // tweens would drive the same scale.
    if (!_isPlaying) {
        _isPlaying = true;
        StartHintLoops();
    }
}

void UiBattleScreen::StartHintLoops() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens) {
        return;
    }
    for (const Engine::ObjectRef* ref : {&_tapHand, &_tapText}) {
        if (*ref) {
            // Minus one loops without end; one pulse up and back takes twice HintSeconds, 0.5
            // seconds.
            _loops.push_back(tweens->Scale(ref->Get()->GetTransform(), HintScale, HintSeconds)
                                 .SetEase(Engine::EEase::Linear)
                                 .SetLoops(-1, Engine::ELoopType::Yoyo)
                                 .SetLink(*ref->Get()));
        }
    }
    if (auto* circle = RefComponent<Engine::UiImage>(_tapCircle)) {
        Engine::Color start = circle->GetColor();
        // The fade runs up to 1, so the circle must start transparent or there would be little or
        // nothing to see.
        start.w = 0.f;
        circle->SetColor(start);
        _loops.push_back(tweens
                             ->Fade([circle] { return circle->GetColor().w; },
                                    [circle](float a) {
                                        // The colour is read afresh on each step and only its
                                        // alpha replaced, which keeps the tint.
                                        Engine::Color c = circle->GetColor();
                                        c.w = a;
                                        circle->SetColor(c);
                                    },
                                    1.f, HintSeconds)
                             .SetEase(Engine::EEase::Linear)
                             .SetLoops(-1, Engine::ELoopType::Yoyo)
                             .SetLink(circle->Object()));
    }
}

void UiBattleScreen::SetLevelNumber(int levelNumber) {
    if (auto* text = RefComponent<Engine::UiText>(_levelText)) {
        text->SetText(Engine::Format("level {0}", levelNumber));
    }
}

} // namespace Game::Ui
