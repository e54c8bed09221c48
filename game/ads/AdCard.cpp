// Card rules. Careful: onClosed may destroy the card, so nothing touches members after it.
#include "game/ads/AdCard.h"

namespace Game::Ads {

// Runs one full-screen advertisement from opening to closing, driven by TickSecond. Ticks lower
// the countdown, its end pays a rewarded card through EndCountdown, and RequestClose shuts the
// card once CanClose agrees. The view's close button and a card without a view both go through
// RequestClose.
AdCard::AdCard(AdCardInfo info, IAdCardView* view, Handlers handlers)
    : _info(std::move(info)), _view(view), _handlers(std::move(handlers)), _secondsLeft(_info.seconds) {
    if (_view) {
        _viewSubscriptions += _view->OnCloseClicked().Subscribe([this] { RequestClose(); });
        _viewSubscriptions += _view->OnCardClicked().Subscribe([this] { Click(); });
        _view->ShowCard(_info);
        _view->SetSecondsLeft(_secondsLeft);
        _view->SetCloseEnabled(CanClose());
    }
}

AdCard::~AdCard() {
    _viewSubscriptions.Clear();
}

bool AdCard::CanClose() const {
    return !_closed && (_info.format == EAdFormat::Rewarded || CountdownEnded());
}

void AdCard::TickSecond() {
    if (_closed) {
        return;
    }
    if (!CountdownEnded()) {
        --_secondsLeft;
        if (_view) {
            _view->SetSecondsLeft(_secondsLeft);
        }
    }
    if (CountdownEnded()) {
        EndCountdown();
    }
}

void AdCard::EndCountdown() {
    // A card left open keeps getting here on ticks after zero, so the flag limits the reward to
    // one payment.
    if (_info.format == EAdFormat::Rewarded && !_rewardEarned) {
        _rewardEarned = true;
        if (_view) {
            _view->SetRewardEarned();
        }
        if (_handlers.onRewardEarned) {
            _handlers.onRewardEarned();
        }
    }
    if (_view) {
        _view->SetCloseEnabled(true);
    } else {
        RequestClose();
    }
}

void AdCard::RequestClose() {
    if (!CanClose()) {
        return;
    }
    // Set before onClosed runs, so a second request from inside it fails CanClose.
    _closed = true;
    _viewSubscriptions.Clear();
    if (_view) {
        _view->HideCard();
    }
    // Copied to a local, because the callback may destroy _handlers with the card.
    if (auto onClosed = _handlers.onClosed) {
        onClosed();
    }
}

void AdCard::Click() {
    if (!_closed && _handlers.onClicked) {
        _handlers.onClicked();
    }
}

} // namespace Game::Ads
