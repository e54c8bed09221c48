// What a screen must do to draw the local network's full-screen advertisement card. The card's
// logic (countdown, when closing is allowed, when a reward is earned) lives in AdCard; the view
// only shows what it is told and raises its two buttons.
#pragma once

#include "engine/core/Signal.h"
#include "game/ads/AdsEnums.h"

#include <string>

namespace Game::Ads {

struct AdCardInfo {
    EAdFormat format = EAdFormat::Interstitial;
    std::string placement;
    bool personalised = false; // false: show the "not personalised" notice
    int seconds = 0;           // length of the countdown
};

class IAdCardView {
public:
    virtual ~IAdCardView() = default;
    // Covers the whole screen above every other screen and takes all input.
    virtual void ShowCard(const AdCardInfo& info) = 0;
    virtual void SetSecondsLeft(int seconds) = 0;
    virtual void SetCloseEnabled(bool enabled) = 0;
    // Rewarded cards: the countdown ran out, the reward is earned ("Reward earned" label).
    virtual void SetRewardEarned() = 0;
    virtual void HideCard() = 0;

    // Raised by the view: the close button, and a tap on the advertisement itself.
    virtual Engine::Signal<>& OnCloseClicked() = 0;
    virtual Engine::Signal<>& OnCardClicked() = 0;
};

} // namespace Game::Ads
