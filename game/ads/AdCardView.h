// The advertisement card on screen (content/ui/ads/AdCard.json): shows what AdCard tells it
// (countdown, close allowed, reward earned, consent notice) and raises its two buttons.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/ads/IAdCardView.h"

namespace Game::Ads {

class AdCardView final : public Engine::Component, public IAdCardView {
public:
    void ShowCard(const AdCardInfo& info) override;
    void SetSecondsLeft(int seconds) override;
    void SetCloseEnabled(bool enabled) override;
    void SetRewardEarned() override;
    void HideCard() override;
    Engine::Signal<>& OnCloseClicked() override { return _closeClicked; }
    Engine::Signal<>& OnCardClicked() override { return _cardClicked; }

    bool Shown() const { return _shown; }

    template <class V> void Visit(V& v) {
        v("_cardButton", _cardButton, {.required = true});
        v("_closeButton", _closeButton, {.required = true});
        v("_closeMark", _closeMark);
        v("_countdownText", _countdownText, {.required = true});
        v("_countdownRing", _countdownRing);
        v("_rewardLabel", _rewardLabel);
        v("_rewardHint", _rewardHint);
        v("_notice", _notice);
        v("_formatLabel", _formatLabel);
    }

protected:
    void Awake() override;
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    void SetActive(Engine::ObjectRef& part, bool active);

    Engine::ObjectRef _cardButton;    // a tap on the advertisement itself
    Engine::ObjectRef _closeButton;   // disabled while closing is not allowed
    Engine::ObjectRef _closeMark;     // the cross, shown once closing is allowed
    Engine::ObjectRef _countdownText; // seconds left, hidden at 0
    Engine::ObjectRef _countdownRing; // a radial fill emptying with the countdown
    Engine::ObjectRef _rewardLabel;   // "Reward earned"
    Engine::ObjectRef _rewardHint;    // rewarded cards: watch to the end
    Engine::ObjectRef _notice;        // shown when the advertisement is not personalised
    Engine::ObjectRef _formatLabel;   // "Ad" or "Rewarded ad"
    Engine::Signal<> _closeClicked;
    Engine::Signal<> _cardClicked;
    Engine::SubscriptionBag _subscriptions;
    int _seconds = 0; // the whole countdown, for the ring
    int _secondsLeft = 0;
    bool _closeEnabled = false;
    bool _shown = false;
    bool _rewarded = false;
};

} // namespace Game::Ads
