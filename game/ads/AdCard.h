// The full-screen advertisement card of the local network: a countdown on real time and a
// close button, with the rules of when it may close and when it pays.
#pragma once

#include "engine/core/Subscription.h"
#include "game/ads/IAdCardView.h"

#include <functional>

namespace Game::Ads {

// An interstitial can be closed once its countdown ends; a rewarded card can be closed at any
// time but earns its reward only when the countdown ends. Without a view (headless runs) nobody
// can press close, so the card closes itself when its countdown ends.
class AdCard {
public:
    struct Handlers {
        std::function<void()> onRewardEarned; // rewarded, countdown ended
        std::function<void()> onClosed;       // card gone; the card may be destroyed in it
        std::function<void()> onClicked;
    };

    AdCard(AdCardInfo info, IAdCardView* view, Handlers handlers);
    ~AdCard();
    AdCard(const AdCard&) = delete;
    AdCard& operator=(const AdCard&) = delete;

    // One second of real time passed.
    void TickSecond();
    // The close button (or a bot). Ignored while closing is not allowed.
    void RequestClose();
    void Click();

    const AdCardInfo& Info() const { return _info; }
    int SecondsLeft() const { return _secondsLeft; }
    bool CountdownEnded() const { return _secondsLeft <= 0; }
    bool CanClose() const;
    bool RewardEarned() const { return _rewardEarned; }
    bool Closed() const { return _closed; }

private:
    void EndCountdown();

    AdCardInfo _info;
    IAdCardView* _view;
    Handlers _handlers;
    Engine::SubscriptionBag _viewSubscriptions;
    int _secondsLeft;
    bool _rewardEarned = false;
    bool _closed = false;
};

} // namespace Game::Ads
