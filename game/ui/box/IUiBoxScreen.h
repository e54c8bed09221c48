// The reward-box screen as its controller drives it: the row of boxes, the advertisement
// offers, the continue button and the veil that leads to the next level.
#pragma once

#include "engine/core/Signal.h"
#include "game/configs/BoxRewardsConfig.h"

#include <functional>

namespace Game::Ui {

class IUiBoxScreen {
public:
    virtual ~IUiBoxScreen() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual Engine::Signal<>& OnContinueButtonPress() = 0;
    // A box asks for a rewarded advertisement; carries that box's opening action.
    virtual Engine::Signal<std::function<void()>>& OnAdsButtonClick() = 0;
    // A box was opened with this prize (coins are added when their flight lands); for the run
    // report.
    virtual Engine::Signal<const Configs::BoxRewardItemData&>& OnRewardClaimed() = 0;
    virtual bool FirstClaimed() const = 0;
    virtual void SetFirstClaimed(bool claimed) = 0;
    virtual void GenerateBoxes() = 0;
    virtual void SetContinueButtonActive(bool state, float delay) = 0;
    virtual void PlayContinueLevelEffects(std::function<void()> callback) = 0;
    virtual void ActivateAdsButtons() = 0;
    virtual void SetLoadingAds() = 0;
    virtual void SetAppearAnim() = 0;
};

} // namespace Game::Ui
