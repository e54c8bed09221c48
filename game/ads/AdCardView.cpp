// Driving the card's parts from what AdCard says.
#include "game/ads/AdCardView.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>

namespace Game::Ads {

void AdCardView::Awake() {
    if (auto* button = _closeButton.Get()->GetComponent<Engine::UiButton>()) {
        _subscriptions += button->OnClick.Subscribe([this] { _closeClicked.Fire(); });
    }
    if (auto* button = _cardButton.Get()->GetComponent<Engine::UiButton>()) {
        _subscriptions += button->OnClick.Subscribe([this] { _cardClicked.Fire(); });
    }
    // The card is authored visible (so it can be looked at in the viewer) and waits hidden.
    HideCard();
}

void AdCardView::SetActive(Engine::ObjectRef& part, bool active) {
    if (part) {
        part.Get()->SetActive(active);
    }
}

void AdCardView::ShowCard(const AdCardInfo& info) {
    _seconds = std::max(info.seconds, 0);
    _rewarded = info.format == EAdFormat::Rewarded;
    _shown = true;
    Object().SetActive(true);
    SetActive(_rewardLabel, false);
    SetActive(_rewardHint, _rewarded);
    SetActive(_notice, !info.personalised);
    if (_formatLabel) {
        if (auto* text = _formatLabel.Get()->GetComponent<Engine::UiText>()) {
            text->SetText(_rewarded ? "Rewarded ad" : "Ad");
        }
    }
    SetCloseEnabled(false);
    SetSecondsLeft(_seconds);
}

void AdCardView::SetSecondsLeft(int seconds) {
    seconds = std::max(seconds, 0);
    if (auto* text = _countdownText.Get()->GetComponent<Engine::UiText>()) {
        text->SetText(Engine::Format("{0}", seconds));
    }
    _secondsLeft = seconds;
    SetActive(_countdownText, seconds > 0);
    SetActive(_closeMark, _closeEnabled && seconds == 0);
    if (_countdownRing) {
        if (auto* ring = _countdownRing.Get()->GetComponent<Engine::UiImage>()) {
            ring->SetFillAmount(_seconds > 0 ? float(seconds) / float(_seconds) : 0.f);
        }
    }
}

void AdCardView::SetCloseEnabled(bool enabled) {
    if (auto* button = _closeButton.Get()->GetComponent<Engine::UiButton>()) {
        button->SetInteractable(enabled);
    }
    // The cross shares the button with the seconds: it replaces them once they have run out. A
    // rewarded card can be left early by tapping the seconds.
    _closeEnabled = enabled;
    SetActive(_closeMark, enabled && _secondsLeft == 0);
}

void AdCardView::SetRewardEarned() {
    SetActive(_rewardHint, false);
    SetActive(_rewardLabel, true);
}

void AdCardView::HideCard() {
    _shown = false;
    Object().SetActive(false);
}

} // namespace Game::Ads
