// The coin counter.
#include "game/ui/HudMoneyElement.h"

#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ads/IMediationSdk.h"
#include "game/configs/ConfigsInstaller.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Shows the coin amount and turns a run of taps on its background into a call for the mediation
// debugger. SetValue writes at once, while AddValue counts up through a tween; both keep
// _lastSetValue at the final amount.
void HudMoneyElement::Inject(Engine::Scope& scope) {
    if (const auto* flag = scope.TryResolve<Configs::MediationDebuggerFlag>()) {
        _mediationDebugger = flag->Value;
    }
    _sdk = scope.TryResolve<Ads::IMediationSdk>();
}

void HudMoneyElement::Start() {
    if (auto* button = Ui::RefComponent<Engine::UiButton>(_background)) {
        _click = button->OnClick.Subscribe([this] { Press(); });
    }
}

void HudMoneyElement::Press() {
    // Taps are counted only while the flag is set, because the test stops at the first false
    // condition.
    if (_mediationDebugger && _taps.Press() && _sdk) {
        _sdk->ShowMediationDebugger();
    }
}

void HudMoneyElement::Update() {
    if (const auto* time = GetServices().Find<Engine::Time>()) {
        // Unscaled time keeps the tap timing running when the game is slowed or paused.
        _taps.Tick(time->UnscaledDeltaTime());
    }
}

void HudMoneyElement::Write(int64_t amount) {
    if (auto* text = Ui::RefComponent<Engine::UiText>(_valueText)) {
        text->SetNumber(double(amount));
    }
}

void HudMoneyElement::SetValue(int64_t amount) {
    // A count still running would otherwise overwrite the new amount.
    _addCoinTween.Kill();
    Write(amount);
    _lastSetValue = amount;
}

void HudMoneyElement::AddValue(int value) {
    _addCoinTween.Kill();
    // Starts from the last target, not the number on screen: adding 5 twice to 100 ends at 110
    // even if the first count was cut short.
    const int64_t from = _lastSetValue;
    _lastSetValue += value;
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens) {
        Write(_lastSetValue);
        return;
    }
    _addCoinTween = tweens->Value(from, _lastSetValue, 0.1f, [this](int64_t v) { Write(v); })
                        .SetUpdate(true)
                        .SetLink(Object());
}

} // namespace Game::Ui
