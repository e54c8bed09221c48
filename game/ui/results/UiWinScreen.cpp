// Widgets, arrow sweep, sector flashing and pay-out flights of the win screen.
#include "game/ui/results/UiWinScreen.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/configs/UIConfig.h"
#include "game/score/MultiplierLabel.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/effects/IUiEffects.h"

#include <algorithm>
#include <cmath>

namespace Game::Ui {

// Drives the win screen's widgets and raises signals for button clicks and for coins that have
// arrived. While the scaler plays, Update turns a running phase into an arrow position, and
// SetArrowPosition derives Multiplier from it. The button text, the multiplied reward and the
// choice of flashing sector read Multiplier when they are called, so they must be called again
// after the arrow moves. The pay-out effects run the coin flight first, then the signal, then the
// caller's callback, and skip whichever collaborator is absent.
int UiWinScreen::MultiplierAt(float position) {
    const float t = std::clamp((position + 1.f) * 0.5f, 0.f, 1.f);
    // Cuts 0..1 into seven equal slices: position 0 gives t = 0.5, and 3.5 truncates to index 3,
    // the x5 in the middle. At position 1 the product is 7, one past the table, so the minimum
    // holds it at 6.
    const int index = std::min(int(t * 7.f), 6);
    return kSectorMultipliers[index];
}

void UiWinScreen::Inject(Engine::Scope& scope) {
    // The timers come from the services, the rest from the scope. Each pointer is checked where it
    // is used, so one that stays null drops only its own part.
    SetCollaborators(scope.TryResolve<IUiVeilEffect>(), scope.TryResolve<IUiGetCoinEffectView>(),
                     scope.TryResolve<IUiHudView>(), scope.TryResolve<Configs::UIConfig>(),
                     GetServices().Find<Engine::Timers>());
}

void UiWinScreen::SetCollaborators(IUiVeilEffect* veil, IUiGetCoinEffectView* getCoinEffect,
                                   IUiHudView* hudView, const Configs::UIConfig* uiConfig,
                                   Engine::Timers* timers) {
    _veil = veil, _getCoinEffect = getCoinEffect, _hudView = hudView, _uiConfig = uiConfig, _timers = timers;
}

void UiWinScreen::Initialize() {
    // Emptying the bag first keeps a repeated Initialize from subscribing twice, which would raise
    // each signal twice per click.
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onContinueButtonPress.Fire(); });
    }
    if (auto* button = RefComponent<Engine::UiButton>(_addsRewardButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] { _onAddsButtonClick.Fire(); });
    }
    // Brings Multiplier into step with the arrow: the centre means x5, while the field itself
    // starts at 2.
    SetArrowPosition(0.f);
}

void UiWinScreen::Dispose() {
    // The pending delay captures this screen, so it is dropped together with the button
    // subscriptions.
    _showContinueDelay.Release();
    _lifetimeDisposables.Clear();
}

void UiWinScreen::OnEnable() {
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        button->SetInteractable(true);
    }
}

void UiWinScreen::OnDisable() {
    // The rays tween loops without end, so it is stopped here; SetRaysTween has to be called again
    // to restart it.
    _raysTween.Kill();
    StopFlashing();
    if (auto* rays = RefComponent<Engine::UiImage>(_rays)) {
        rays->SetRotation(0.f);
    }
}

void UiWinScreen::Update() {
    const auto* time = GetServices().Find<Engine::Time>();
    // Unscaled time keeps the sweep and the flashing at their own pace when the game clock is
    // slowed; without a clock both stand still.
    const float dt = time ? time->UnscaledDeltaTime() : 0.f;
    if (_scalerPlaying) {
        // One period is a full turn of 2π: with 2.4 seconds, the first 0.6 take the sine from 0 to
        // 1, the right end. Stopping the scaler keeps the phase, so the sweep resumes where it
        // was; a position set from outside does not change the phase and is overwritten on the
        // next playing frame.
        _swingPhase += dt * 6.2831853f / _swingPeriod;
        SetArrowPosition(std::sin(_swingPhase));
    }
    if (_flashingSector) {
        const float delay = _uiConfig ? _uiConfig->MultiplierFlashDelay : 0.2f;
        _flashClock += dt;
        if (_flashClock >= delay) {
            // Starting again from zero drops any overshoot, so a long frame toggles the sector
            // once at most.
            _flashClock = 0.f;
            SetSectorAlpha(_flashingSector, _flashingSector->GetColor()[3] > 0.f ? 0.f : 1.f);
        }
    }
}

void UiWinScreen::SetArrowPosition(float position) {
    _arrowPosition = std::clamp(position, -1.f, 1.f);
    // Taken from the clamped position, and before the arrow's image is looked up, so it is right
    // even without one. Position 0.5 gives t = 0.75, index 5 and x3; with a swing angle of 86 the
    // arrow turns 43 degrees.
    Multiplier = MultiplierAt(_arrowPosition);
    // The arrow swings like a gauge's needle: it turns about its own pivot (its foot).
    if (auto* arrow = RefComponent<Engine::UiImage>(_arrow)) {
        arrow->SetRotation(_arrowPosition * _swingAngle);
    }
}

void UiWinScreen::SetReward(int reward) {
    if (auto* text = RefComponent<Engine::UiText>(_rewardText)) {
        text->SetText(Engine::Format("+{0}", reward));
    }
}

void UiWinScreen::SetScoreMultiplier(float multiplier) {
    SetRefActive(_scoreMultiplier, multiplier > 1.f);
    if (auto* text = RefComponent<Engine::UiText>(_scoreMultiplierText)) {
        text->SetText("x" + Score::FormatDecimal(multiplier));
    }
}

void UiWinScreen::SetMultiplierButtonText() {
    if (auto* text = RefComponent<Engine::UiText>(_addsMultiplierText)) {
        text->SetText(Engine::Format("Get X{0}", Multiplier));
    }
}

void UiWinScreen::SetMultipliedReward(int value) {
    if (auto* text = RefComponent<Engine::UiText>(_multipliedRewardText)) {
        // Widened before multiplying, since a large reward times 5 could overflow an int.
        text->SetText(Engine::Format("+{0}", int64_t(value) * Multiplier));
    }
}

void UiWinScreen::SetAddsButtonActive(bool active) {
    SetRefActive(_addsRewardButton, active);
}

void UiWinScreen::SetAdsButtonInteractable(bool state) {
    if (auto* button = RefComponent<Engine::UiButton>(_addsRewardButton)) {
        button->SetInteractable(state);
    }
    SetRefActive(_addsIcon, state);
    SetRefActive(_addsLoading, !state);
}

void UiWinScreen::SetContinueButtonActive(bool state, const std::string& text, float delay) {
    // The latest call wins: without this, a show still waiting from an earlier call could undo a
    // later hide.
    _showContinueDelay.Release();
    // An empty text keeps the present caption. A new one appears at once, even when the button
    // itself waits for the delay.
    if (!text.empty()) {
        if (auto* t = RefComponent<Engine::UiText>(_continueButtonText)) {
            t->SetText("Get +" + text);
        }
    }
    if (delay <= 0.f || !_timers) {
        SetRefActive(_continueButton, state);
        return;
    }
    _showContinueDelay = _timers->After(delay, [this, state] { SetRefActive(_continueButton, state); });
}

void UiWinScreen::PlayContinueLevelEffects(int64_t oldValue, int64_t newValue,
                                           std::function<void()> callback) {
    // The callback is moved on to the veil when there is one, so this lambda is good for a single
    // run.
    auto arrived = [this, callback = std::move(callback)]() mutable {
        _onCoinsReached.Fire();
        if (_veil) {
            _veil->Show(std::move(callback));
        } else if (callback) {
            callback();
        }
    };
    if (_getCoinEffect) {
        _getCoinEffect->PlayWithText(oldValue, newValue, std::move(arrived));
    } else {
        // Without a flight the HUD jumps to the final sum and the callback chain starts before
        // this method returns.
        if (_hudView) {
            _hudView->SetMoneyValue(newValue);
        }
        arrived();
    }
}

void UiWinScreen::PlayGetCoinsEffect(int64_t oldValue, int64_t newValue, std::function<void()> callback) {
    // Unlike the continue pay-out, this one leaves the veil alone, so the screen stays in view.
    auto arrived = [this, callback = std::move(callback)] {
        _onCoinsReached.Fire();
        if (callback) {
            callback();
        }
    };
    if (_getCoinEffect) {
        _getCoinEffect->PlayWithText(oldValue, newValue, std::move(arrived));
    } else {
        if (_hudView) {
            _hudView->SetMoneyValue(newValue);
        }
        arrived();
    }
}

void UiWinScreen::ShowMultiplier(bool show) {
    SetRefActive(_multiplierRoot, show);
}

void UiWinScreen::SetRaysTween() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    auto* rays = RefComponent<Engine::UiImage>(_rays);
    if (!tweens || !rays) {
        return;
    }
    // One full turn every RaysSpeed seconds, on real time (the win may come with a slowed clock).
    _raysTween.Kill();
    rays->SetRotation(0.f);
    // The floor of 0.1 keeps a zero or negative setting from producing an unusable period.
    const float period = _uiConfig ? std::max(_uiConfig->RaysSpeed, 0.1f) : 10.f;
    _raysTween = tweens->Value(0.f, 360.f, period, [rays](float degrees) { rays->SetRotation(degrees); })
                     .SetEase(Engine::EEase::Linear)
                     .SetLoops(-1, Engine::ELoopType::Restart)
                     .SetUpdate(true)
                     .SetLink(Object());
}

void UiWinScreen::PlayProgressBarAnim() {
    if (_hudView) {
        _hudView->PlayProgressBarNextLevel();
    }
}

void UiWinScreen::SetSectorAlpha(Engine::UiImage* image, float alpha) {
    if (!image) {
        return;
    }
    Engine::Color c = image->GetColor();
    c[3] = alpha;
    image->SetColor(c);
}

void UiWinScreen::PlayFlashing(bool play) {
    if (!play) {
        StopFlashing();
        return;
    }
    // Blanks all sectors first, so one lit by an earlier call does not stay on.
    StopFlashing();
    Engine::UiImage* sector = nullptr;
    if (Multiplier == 5) {
        sector = RefComponent<Engine::UiImage>(_middleSector);
    } else {
        const auto& side = _arrowPosition < 0.f ? _leftSectors : _rightSectors;
        // Each side lists x2, x3, x4, so the multiplier less 2 is the index: an arrow at -0.5
        // means x3, entry 1 on the left. A list too short leaves the sector null, and nothing
        // flashes.
        const size_t index = size_t(Multiplier - 2);
        if (index < side.size()) {
            sector = RefComponent<Engine::UiImage>(side[index]);
        }
    }
    _flashingSector = sector;
    _flashClock = 0.f;
    SetSectorAlpha(sector, 1.f);
}

void UiWinScreen::StopFlashing() {
    _flashingSector = nullptr;
    auto* middle = RefComponent<Engine::UiImage>(_middleSector);
    SetSectorAlpha(middle, 0.f);
    // The side sectors take the middle one's colour, or white without it, and replace any tint of
    // their own.
    const Engine::Color base = middle ? middle->GetColor() : Engine::Color(1.f, 1.f, 1.f, 0.f);
    for (const auto* side : {&_leftSectors, &_rightSectors}) {
        for (const Engine::ObjectRef& ref : *side) {
            if (auto* image = RefComponent<Engine::UiImage>(ref)) {
                image->SetColor({base[0], base[1], base[2], 0.f});
            }
        }
    }
}

// A show still waiting for its delay does not count; the answer follows the button's actual state.
bool UiWinScreen::ContinueShown() const {
    return _continueButton && _continueButton.Get()->ActiveSelf();
}
bool UiWinScreen::AdsButtonShown() const {
    return _addsRewardButton && _addsRewardButton.Get()->ActiveSelf();
}
bool UiWinScreen::AdsButtonInteractable() const {
    auto* button = RefComponent<Engine::UiButton>(_addsRewardButton);
    return button && button->Interactable();
}
bool UiWinScreen::MultiplierShown() const {
    return _multiplierRoot && _multiplierRoot.Get()->ActiveSelf();
}

std::string UiWinScreen::RewardText() const {
    auto* text = RefComponent<Engine::UiText>(_rewardText);
    return text ? text->Text() : std::string();
}

std::string UiWinScreen::ContinueText() const {
    auto* text = RefComponent<Engine::UiText>(_continueButtonText);
    return text ? text->Text() : std::string();
}

} // namespace Game::Ui
