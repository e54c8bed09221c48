// The win screen as its controller drives it: reward texts, the multiplier scale and arrow, the
// advertisement and continue buttons, and the coin flights that pay.
#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game::Ui {

class IUiWinScreen {
public:
    virtual ~IUiWinScreen() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual Engine::Signal<>& OnContinueButtonPress() = 0;
    virtual Engine::Signal<>& OnCoinsReached() = 0;
    virtual Engine::Signal<>& OnAddsButtonClick() = 0;
    virtual int GetMultiplier() const = 0;
    virtual void SetReward(int reward) = 0;
    // The multiplier the level's finish reached ("x4"), shown only above 1.
    virtual void SetScoreMultiplier(float multiplier) = 0;
    virtual void SetMultiplierButtonText() = 0;
    virtual void SetMultipliedReward(int value) = 0;
    virtual void SetAddsButtonActive(bool active) = 0;
    virtual void SetAdsButtonInteractable(bool state) = 0;
    virtual void SetContinueButtonActive(bool state, const std::string& text, float delay) = 0;
    virtual void PlayContinueLevelEffects(int64_t oldValue, int64_t newValue,
                                          std::function<void()> callback) = 0;
    virtual void PlayGetCoinsEffect(int64_t oldValue, int64_t newValue, std::function<void()> callback) = 0;
    virtual void PlayScaler(bool play) = 0;
    virtual void ShowMultiplier(bool show) = 0;
    virtual void SetRaysTween() = 0;
    virtual void PlayProgressBarAnim() = 0;
    virtual void PlayFlashing(bool play) = 0;
};

} // namespace Game::Ui
