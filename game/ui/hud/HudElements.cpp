// Behaviour of the heads-up display's elements.
#include "game/ui/hud/HudElements.h"

#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/UIConfig.h"
#include "game/ui/UiHelpers.h"

#include <cmath>

namespace Game::Ui {

// ---- Level ---------------------------------------------------------------------------------

void LevelHudElement::SetValue(const std::string& text) {
    auto* t = RefComponent<Engine::UiText>(_valueText);
    if (!t) {
        return;
    }
    t->SetText(text);
    // The pill is sized for "Level 12"; a longer label ("Bonus Level") is set smaller to stay
    // inside it rather than spill over its rounded ends.
    if (!_authoredFontSize) {
        // Taken once, before any shrinking, so later calls scale from the authored size and not
        // from one already reduced.
        _authoredFontSize = t->FontSize();
    }
    // Back to the authored size before measuring: the width below is then the unshrunk one, and a
    // short label that follows a long one gets its full size again.
    t->SetFontSize(*_authoredFontSize);
    auto* rect = t->Object().GetComponent<Engine::UiRect>();
    auto* ui = GetServices().Find<Engine::UiSystem>();
    // Without a positive box width there is nothing to fit against, so the text stays at the
    // authored size.
    if (!rect || !ui || rect->SizeDelta().x <= 0.f) {
        return;
    }
    const float width = t->PreferredSize(*ui).x;
    if (width > rect->SizeDelta().x) {
        // Text width is taken to grow in proportion to font size: size 40, a box of 200 and a text
        // 250 wide give 32.
        t->SetFontSize(*_authoredFontSize * rect->SizeDelta().x / width);
    }
}

void LevelHudElement::Start() {
    if (auto* button = RefComponent<Engine::UiButton>(_background)) {
        _click = button->OnClick.Subscribe([this] { Press(); });
    }
}

// The counter returns true on one press only and then latches, so _showObject is activated once
// and later presses change nothing.
void LevelHudElement::Press() {
    if (_taps.Press()) {
        SetRefActive(_showObject, true);
    }
}

void LevelHudElement::Update() {
    if (const auto* time = GetServices().Find<Engine::Time>()) {
        // Unscaled time keeps the allowed gap between presses the same when the game is slowed or
        // paused.
        _taps.Tick(time->UnscaledDeltaTime());
    }
}

// ---- Skip ----------------------------------------------------------------------------------

void SkipHudElement::Start() {
    if (auto* button = RefComponent<Engine::UiButton>(_button)) {
        _click = button->OnClick.Subscribe([this] { Press(); });
    }
}

// Takes one press and disables the button before firing, so a second tap, or a handler that calls
// back in, is turned away. _currentInteractableState is left alone, so the next OnEnable brings
// back the state last given to ProcessNetState.
void SkipHudElement::Press() {
    if (!Interactable()) {
        return;
    }
    if (auto* button = RefComponent<Engine::UiButton>(_button)) {
        button->SetInteractable(false);
    }
    OnClick.Fire();
}

// A missing button counts as not interactable, so Press never fires without one.
bool SkipHudElement::Interactable() const {
    auto* button = RefComponent<Engine::UiButton>(_button);
    return button && button->Interactable();
}

// The state is stored even when the button cannot be found, so that OnEnable can apply it later.
void SkipHudElement::ProcessNetState(bool state) {
    _currentInteractableState = state;
    if (auto* button = RefComponent<Engine::UiButton>(_button)) {
        button->SetInteractable(state);
    }
}

void SkipHudElement::OnEnable() {
    ProcessNetState(_currentInteractableState);
}

// ---- Rage ----------------------------------------------------------------------------------

void RageHudElement::SetValue(float rate) {
    if (auto* bar = RefComponent<Engine::UiImage>(_RageValue)) {
        bar->SetFillAmount(rate);
    }
}

void RageHudElement::SetRageActive(bool state) {
    if (auto* icon = RefComponent<Engine::UiImage>(_RageStateIcon)) {
        // Switches the image component only; the icon's object keeps its own active state.
        icon->SetEnabled(state);
    }
}

// ---- Level progress ------------------------------------------------------------------------

void ProgressLevelHudElement::Awake() {
    CollectSteps();
}

// Fills the list once, from Awake or from SetActiveSteps if that comes earlier. Images added or
// activated afterwards are not picked up, so the steps must be in place by then.
void ProgressLevelHudElement::CollectSteps() {
    // Without a container the flag stays unset, so a later call can still collect.
    if (_collected || !_stepContainer) {
        return;
    }
    _collected = true;
    // Every active image under the container, the container itself included, in hierarchy order.
    for (Engine::UiImage* image : _stepContainer.Get()->GetComponentsInChildren<Engine::UiImage>(false)) {
        _steps.push_back(image);
    }
}

void ProgressLevelHudElement::SetValue(const std::string& text) {
    if (auto* t = RefComponent<Engine::UiText>(_valueText)) {
        t->SetText(text);
    }
}

void ProgressLevelHudElement::SetActiveSteps(int value) {
    CollectSteps();
    for (size_t i = 0; i < _steps.size(); ++i) {
        const int step = int(i);
        // The value counts from 1 and the index from 0: with 3, steps 0 and 1 are complete, step 2
        // is active and the rest are next. With 0 or less, every step is next.
        _steps[i]->SetColor(step < value - 1    ? _completeColor
                            : step == value - 1 ? _activeColor
                                                : _nextColor);
    }
}

void ProgressLevelHudElement::SetFromIcon(const std::string& sprite) {
    if (auto* image = RefComponent<Engine::UiImage>(_fromIcon)) {
        SetSpriteOrKeep(GetServices(), *image, sprite);
    }
}

void ProgressLevelHudElement::SetToIcon(const std::string& sprite) {
    if (auto* image = RefComponent<Engine::UiImage>(_toIcon)) {
        SetSpriteOrKeep(GetServices(), *image, sprite);
    }
}

// ---- Damage --------------------------------------------------------------------------------

void DamageHudElement::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::UIConfig>(), GetServices().Find<Engine::Timers>());
}

void DamageHudElement::SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Timers* timers) {
    _uiConfig = uiConfig, _timers = timers;
}

void DamageHudElement::SetDamage(int damage) {
    if (auto* text = RefComponent<Engine::UiText>(_damageText)) {
        text->SetNumber(damage);
    }
    // Without timers the number is still set, but nothing here hides the element again.
    if (_timers) {
        const float delay =
            _uiConfig ? _uiConfig->PowerActiveDuration : Configs::UIConfig{}.PowerActiveDuration;
        _hideTimers += _timers->After(delay, [this] { SetActive(false); });
    }
}

// ---- Setting progress bar ------------------------------------------------------------------

void ProgressBarHudElement::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::UIConfig>(), scope.TryResolve<Configs::GameplayConfig>());
}

void ProgressBarHudElement::SetCollaborators(const Configs::UIConfig* uiConfig,
                                             const Configs::GameplayConfig* gameplayConfig) {
    _uiConfig = uiConfig, _gameplayConfig = gameplayConfig;
}

// Reads the marker's origin only once. SetProgressBar calls this too, and a second reading after
// the marker has moved would take the moved place for the origin.
void ProgressBarHudElement::Start() {
    if (!_startTaken) {
        _startTaken = true;
        if (auto* marker = RefComponent<Engine::UiRect>(_marker)) {
            _dinoStartPos = marker->AnchoredPosition();
        }
    }
}

int ProgressBarHudElement::Periodicity() const {
    // Kept at 1 or more because SetProgressBar and DOBar divide by it.
    return _gameplayConfig ? std::max(1, _gameplayConfig->SettingPeriodicity) : 5;
}

float ProgressBarHudElement::BarWidth() const {
    auto* rect = RefComponent<Engine::UiRect>(_bar);
    if (!rect) {
        return 0.f;
    }
    // Laid-out width when there has been a layout pass, else the authored size.
    return rect->Rect().z > 0.f ? rect->Rect().z : rect->SizeDelta().x;
}

float ProgressBarHudElement::Fill() const {
    auto* bar = RefComponent<Engine::UiImage>(_bar);
    return bar ? bar->FillAmount() : 0.f;
}

void ProgressBarHudElement::SetIcon(const Engine::ObjectRef& icon, ESettingType setting) {
    auto* image = RefComponent<Engine::UiImage>(icon);
    if (!image || !_uiConfig) {
        return;
    }
    auto it = _uiConfig->SettingsImages.find(setting);
    // A setting with no entry in the config leaves the icon's present sprite in place.
    if (it != _uiConfig->SettingsImages.end()) {
        SetSpriteOrKeep(GetServices(), *image, it->second);
    }
}

void ProgressBarHudElement::SetLeftSetting(ESettingType setting) {
    SetIcon(_leftIcon, setting);
}
void ProgressBarHudElement::SetRightSetting(ESettingType setting) {
    SetIcon(_rightIcon, setting);
}

void ProgressBarHudElement::SetProgressBar(int levelNumber, bool /*immediately*/) {
    Start();
    // Both sides are made float first, as integer division would give 0 for each level below a
    // full period.
    const float fill = float(levelNumber) / float(Periodicity());
    if (auto* bar = RefComponent<Engine::UiImage>(_bar)) {
        bar->SetFillAmount(fill);
    }
    if (auto* marker = RefComponent<Engine::UiRect>(_marker)) {
        // Measured from the origin, not from the present place, so repeated calls do not add up.
        // Level 3 of 5 on a bar 200 wide puts the marker at origin x + 120; a fill above 1 holds
        // it at one bar width.
        marker->SetAnchoredPosition(_dinoStartPos + Engine::Vec2(std::min(fill, 1.f) * BarWidth(), 0.f));
    }
}

// Moves bar and marker one step on from where they stand, so SetProgressBar has to set the
// starting level first. With a period of 5, a fill of 0.6 goes to 0.8.
void ProgressBarHudElement::DOBar() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    auto* bar = RefComponent<Engine::UiImage>(_bar);
    if (!tweens || !bar) {
        return;
    }
    const float duration = _uiConfig ? _uiConfig->FinishProgressBarAnimDuration : 1.f;
    const float step = 1.f / float(Periodicity());
    if (auto* marker = RefComponent<Engine::UiRect>(_marker)) {
        const Engine::Vec2 from = marker->AnchoredPosition();
        // The marker travels the share of the width that the fill gains, which keeps the two
        // aligned: 200 wide with a period of 5 is 40 units.
        const float toX = from.x + BarWidth() * step;
        _markerTween = tweens
                           ->Value(from.x, toX, duration,
                                   [marker](float x) {
                                       marker->SetAnchoredPosition({x, marker->AnchoredPosition().y});
                                   })
                           .SetUpdate(true)
                           .SetLink(Object());
    }
    const float target = bar->FillAmount() + step;
    _fillTween = tweens->Value(bar->FillAmount(), target, duration, [bar](float f) { bar->SetFillAmount(f); })
                     .SetUpdate(true)
                     .SetLink(Object())
                     .OnComplete([this, target, tweens] {
                         // Adding float steps may miss 1 by a little, hence the tolerance: 0.8 +
                         // 0.2 counts as full and starts the icon's pulse, while 0.6 + 0.2 ends
                         // here.
                         if (std::abs(target - 1.f) > 0.01f || !_rightIcon) {
                             return;
                         }
                         const Configs::UIConfig defaults;
                         const Configs::UIConfig& config = _uiConfig ? *_uiConfig : defaults;
                         // A loop count of -1 has no end, so the handle is kept for OnDisable to
                         // stop the pulse.
                         _settingIconTween =
                             tweens
                                 ->Scale(_rightIcon.Get()->GetTransform(), config.SettingIconTargetScale,
                                         config.SettingIconDuration)
                                 .SetEase(Engine::EEase::InOutSine)
                                 .SetLoops(-1, Engine::ELoopType::Yoyo)
                                 .SetUpdate(true)
                                 .SetLink(Object());
                     });
}

// The pulse may stop anywhere between its two scales, so the icon is put back to 1, after the kill
// so that the tween cannot write over it.
void ProgressBarHudElement::OnDisable() {
    _settingIconTween.Kill();
    if (_rightIcon) {
        _rightIcon.Get()->GetTransform().SetLocalScale(Engine::Vec3(1.f));
    }
}

// ---- Evolve --------------------------------------------------------------------------------

void EvolvedHudElement::SetValue(float rate) {
    if (auto* bar = RefComponent<Engine::UiImage>(_bar)) {
        bar->SetFillAmount(rate);
    }
}

// Entering the max state also fills the bar; leaving it changes only the caption, so the caller
// must set the new fill through SetValue.
void EvolvedHudElement::SetMaxState(bool state) {
    if (state) {
        SetValue(1.f);
    }
    if (auto* text = RefComponent<Engine::UiText>(_stateText)) {
        text->SetText(state ? "MAX" : "EVOLVE");
    }
}

} // namespace Game::Ui
