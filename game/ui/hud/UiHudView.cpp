// Element registry and routing of the heads-up display.
#include "game/ui/hud/UiHudView.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/ui/HudMoneyElement.h"
#include "game/ui/hud/HudElements.h"
#include "game/ui/hud/LevelCoinsHudElement.h"
#include "game/ui/hud/ScoreMultiplierHudElement.h"

#include <algorithm>

namespace Game::Ui {

// The manager is optional: when it cannot be resolved the pointer is null, and Show then leaves
// rage as the screen lists it.
void UiHudView::Inject(Engine::Scope& scope) {
    _remoteConfigsManager = scope.TryResolve<Remote::IRemoteConfigsManager>();
}

// Stops both the pending rage check and the skip relay. Collect does not run its body twice, so a
// later call will not bring the relay back.
void UiHudView::Dispose() {
    _readiness.Release();
    _lifetimeDisposables.Clear();
}

// Collects first, so callers get the filled list even if nothing else has used the view yet.
const std::vector<IHudElementBase*>& UiHudView::HudElements() {
    Collect();
    return _hudElements;
}

// Runs once, on the first call that needs an element, so callers need no set-up order. Elements
// added to the hierarchy afterwards are not picked up.
void UiHudView::Collect() {
    if (_collected) {
        return;
    }
    _collected = true;
    // Registered in a fixed order of kinds, each in hierarchy order; the evolve and test-speed
    // elements are left out, so screen changes never touch them.
    auto all = Object().GetComponentsInChildren<IHudElementBase>(true);
    // One pass over the children per kind gives the order: children found as rage, money A, money
    // B are registered as money A, money B, rage.
    for (EHudElement kind :
         {EHudElement::Money, EHudElement::LevelNumber, EHudElement::SkipLevel, EHudElement::Rage,
          EHudElement::ProgressLevel, EHudElement::Damage, EHudElement::ProgressBar}) {
        for (IHudElementBase* element : all) {
            if (element->Type() == kind) {
                _hudElements.push_back(element);
            }
        }
    }
    // Sorts the registry by concrete class. Money, level and progress elements are all kept and
    // written to together; for skip, rage, damage and the progress bar only the first found is
    // kept, though later ones stay registered and still follow screen changes.
    for (IHudElementBase* element : _hudElements) {
        if (auto* money = dynamic_cast<HudMoneyElement*>(element)) {
            _moneyElements.push_back(money);
        } else if (auto* level = dynamic_cast<LevelHudElement*>(element)) {
            _levelElements.push_back(level);
        } else if (auto* skip = dynamic_cast<SkipHudElement*>(element); skip && !_skipElement) {
            _skipElement = skip;
        } else if (auto* rage = dynamic_cast<RageHudElement*>(element); rage && !_rageHudElement) {
            _rageHudElement = rage;
        } else if (auto* progress = dynamic_cast<ProgressLevelHudElement*>(element)) {
            _progressElements.push_back(progress);
        } else if (auto* damage = dynamic_cast<DamageHudElement*>(element); damage && !_damageHudElement) {
            _damageHudElement = damage;
        } else if (auto* bar = dynamic_cast<ProgressBarHudElement*>(element); bar && !_progressBar) {
            _progressBar = bar;
        }
    }
    // Looked up apart from the registry. Either may be missing, which is why their setters check
    // for null.
    _scoreMultiplier = Object().GetComponentInChildren<ScoreMultiplierHudElement>(true);
    _levelCoins = Object().GetComponentInChildren<LevelCoinsHudElement>(true);
    // The once-only guard above also keeps this from subscribing twice, which would fire the skip
    // signal twice for one click.
    if (_skipElement) {
        _lifetimeDisposables += _skipElement->OnClick.Subscribe([this] { _onSkipLevelClick.Fire(); });
    }
}

// Drops the rage wish and its subscription too, or remote settings arriving later could bring rage
// back on a screen that shows nothing.
void UiHudView::HideAll() {
    Collect();
    _rageWanted = false;
    _readiness.Release();
    for (IHudElementBase* element : _hudElements) {
        element->SetActive(false);
    }
}

// The list is the complete state, not an addition: every registered element is switched on or off
// by it, and an empty list hides them all.
void UiHudView::Show(const std::vector<EHudElement>& elements) {
    Collect();
    for (IHudElementBase* element : _hudElements) {
        element->SetActive(std::find(elements.begin(), elements.end(), element->Type()) != elements.end());
    }
    _rageWanted = std::find(elements.begin(), elements.end(), EHudElement::Rage) != elements.end();
    // The previous screen's wait ends here, before any early return, so it cannot outlive its
    // screen.
    _readiness.Release();
    if (!_rageWanted) {
        return;
    }
    if (!_remoteConfigsManager) {
        return; // no remote switch: rage shows as listed
    }
    // With the settings ready, the remote switch is applied at once and no subscription is kept.
    // Otherwise rage stays as listed until the callback runs.
    if (_remoteConfigsManager->IsRemoteConfigsReady().Value()) {
        ApplyRage();
    } else {
        _readiness =
            _remoteConfigsManager->IsRemoteConfigsReady().Subscribe([this](const bool&) { ApplyRage(); });
    }
}

// Reads the switch anew on each call and can hide rage although the screen lists it. The checks
// repeat those in Show because this also runs from a subscription.
void UiHudView::ApplyRage() {
    if (!_rageWanted || !_remoteConfigsManager) {
        return;
    }
    for (IHudElementBase* element : _hudElements) {
        if (element->Type() == EHudElement::Rage) {
            element->SetActive(_remoteConfigsManager->IsRageActivated());
            // Only the first rage element obeys the switch, the same one that receives the rate
            // and active state.
            break;
        }
    }
}

// Writes the balance to every counter, so counters on different screens agree.
void UiHudView::SetMoneyValue(std::int64_t amount) {
    Collect();
    for (auto* money : _moneyElements) {
        money->SetValue(amount);
    }
}

// Passes the same amount to each counter; it is one gain shown in several places, not split
// between them.
void UiHudView::AddMoneyValue(int amount) {
    Collect();
    for (auto* money : _moneyElements) {
        money->AddValue(amount);
    }
}

void UiHudView::SetLevelValue(const std::string& text) {
    Collect();
    for (auto* level : _levelElements) {
        level->SetValue(text);
    }
}

// A layout without a rage bar is allowed; the rate is then dropped, not stored for later.
void UiHudView::SetRageRate(float rate) {
    Collect();
    if (_rageHudElement) {
        _rageHudElement->SetValue(rate);
    }
}

void UiHudView::SetRageActive(bool active) {
    Collect();
    if (_rageHudElement) {
        _rageHudElement->SetRageActive(active);
    }
}

void UiHudView::SetProgressValue(const std::string& text) {
    Collect();
    for (auto* p : _progressElements) {
        p->SetValue(text);
    }
}

// Steps count from 1; the caller has already turned the cycle's closing level into the full count.
void UiHudView::SetProgressActive(int steps) {
    Collect();
    for (auto* p : _progressElements) {
        p->SetActiveSteps(steps);
    }
}

void UiHudView::SetProgressFromIcon(const std::string& sprite) {
    Collect();
    for (auto* p : _progressElements) {
        p->SetFromIcon(sprite);
    }
}

void UiHudView::SetProgressToIcon(const std::string& sprite) {
    Collect();
    for (auto* p : _progressElements) {
        p->SetToIcon(sprite);
    }
}

void UiHudView::SetDamage(int damage) {
    Collect();
    if (_damageHudElement) {
        _damageHudElement->SetDamage(damage);
    }
}

void UiHudView::SetScoreMultiplier(float multiplier) {
    Collect();
    if (_scoreMultiplier) {
        _scoreMultiplier->SetMultiplier(multiplier);
    }
}

// The badge sets its own visibility from the amount, so sending 0 hides it without Show or
// HideAll.
void UiHudView::SetLevelCoins(int coins) {
    Collect();
    if (_levelCoins) {
        _levelCoins->SetCoins(coins);
    }
}

void UiHudView::UpdateProgressBar(int levelNum, ESettingType currSetting, ESettingType nextSetting,
                                  std::function<void()> /*callback*/, bool /*immediately*/) {
    Collect();
    if (_progressBar) {
        _progressBar->SetProgressBar(levelNum, false);
        _progressBar->SetLeftSetting(currSetting);
        _progressBar->SetRightSetting(nextSetting);
    }
}

// Hands over no level or settings; those come from UpdateProgressBar.
void UiHudView::PlayProgressBarNextLevel() {
    Collect();
    if (_progressBar) {
        _progressBar->DOBar();
    }
}

} // namespace Game::Ui
