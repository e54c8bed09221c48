// The screen after a won level: the reward, a scale of multiplier sectors with an arrow that
// sweeps over it, the advertisement button that multiplies by the sector under the arrow, and
// the continue button.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/navigation/UiScreen.h"
#include "game/ui/results/IUiWinScreen.h"

#include <vector>

namespace Engine {
class Timers;
class UiImage;
} // namespace Engine
namespace Game::Configs {
struct UIConfig;
}

namespace Game::Ui {

class IUiVeilEffect;
class IUiGetCoinEffectView;
class IUiHudView;

class UiWinScreen final : public UiScreen,
                          public IUiWinScreen,
                          public Engine::IInjectable,
                          public Engine::IInitializable,
                          public Engine::IDisposable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    // The sectors from left to right; the arrow's position over the scale picks one.
    static constexpr int kSectorMultipliers[7] = {2, 3, 4, 5, 4, 3, 2};
    // The multiplier under a point of the scale, -1 (left end) .. 1 (right end).
    static int MultiplierAt(float position);

    EScreen Screen() const override { return EScreen::Win; }
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(IUiVeilEffect* veil, IUiGetCoinEffectView* getCoinEffect, IUiHudView* hudView,
                          const Configs::UIConfig* uiConfig, Engine::Timers* timers);
    void Initialize() override;
    void Dispose() override;

    Engine::Signal<>& OnOpened() override { return UiScreen::OnOpened(); }
    Engine::Signal<>& OnContinueButtonPress() override { return _onContinueButtonPress; }
    Engine::Signal<>& OnCoinsReached() override { return _onCoinsReached; }
    Engine::Signal<>& OnAddsButtonClick() override { return _onAddsButtonClick; }
    int GetMultiplier() const override { return Multiplier; }
    void SetReward(int reward) override;
    void SetScoreMultiplier(float multiplier) override;
    void SetMultiplierButtonText() override;
    void SetMultipliedReward(int value) override;
    void SetAddsButtonActive(bool active) override;
    void SetAdsButtonInteractable(bool state) override;
    void SetContinueButtonActive(bool state, const std::string& text, float delay) override;
    void PlayContinueLevelEffects(int64_t oldValue, int64_t newValue,
                                  std::function<void()> callback) override;
    void PlayGetCoinsEffect(int64_t oldValue, int64_t newValue, std::function<void()> callback) override;
    void PlayScaler(bool play) override { _scalerPlaying = play; }
    void ShowMultiplier(bool show) override;
    void SetRaysTween() override;
    void PlayProgressBarAnim() override;
    void PlayFlashing(bool play) override;

    // Moves the arrow to a point of the scale (-1 .. 1) and updates Multiplier.
    void SetArrowPosition(float position);
    float ArrowPosition() const { return _arrowPosition; }
    bool ScalerPlaying() const { return _scalerPlaying; }
    bool ContinueShown() const;
    bool AdsButtonShown() const;
    bool AdsButtonInteractable() const;
    bool MultiplierShown() const;
    // The sector image that flashes, or null when none does.
    Engine::UiImage* FlashingSector() const { return _flashingSector; }
    std::string RewardText() const;
    std::string ContinueText() const;

    // The sector under the arrow: 2, 3, 4 or 5.
    int Multiplier = 2;

    template <class V> void Visit(V& v) {
        v("_rewardText", _rewardText, {.required = true});
        v("_multipliedRewardText", _multipliedRewardText);
        v("_scoreMultiplier", _scoreMultiplier);
        v("_scoreMultiplierText", _scoreMultiplierText);
        v("_continueButton", _continueButton, {.required = true});
        v("_continueButtonText", _continueButtonText);
        v("_addsMultiplierText", _addsMultiplierText);
        v("_addsRewardButton", _addsRewardButton, {.required = true});
        v("_addsIcon", _addsIcon);
        v("_addsLoading", _addsLoading);
        v("_arrow", _arrow, {.required = true});
        v("_scale", _scale, {.required = true});
        v("_rays", _rays);
        v("_middleSector", _middleSector);
        v("_rightSectors", _rightSectors);
        v("_leftSectors", _leftSectors);
        v("_multiplierRoot", _multiplierRoot, {.required = true});
        v("_swingPeriod", _swingPeriod, {.min = 0.1});
        v("_swingAngle", _swingAngle, {.min = 0, .max = 180});
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StopFlashing();
    void SetSectorAlpha(Engine::UiImage* image, float alpha);

    Engine::ObjectRef _scoreMultiplier, _scoreMultiplierText; // the finish's badge and its text
    Engine::ObjectRef _rewardText, _multipliedRewardText, _continueButton, _continueButtonText,
        _addsMultiplierText, _addsRewardButton, _addsIcon, _addsLoading, _arrow, _scale, _rays, _middleSector,
        _multiplierRoot;
    std::vector<Engine::ObjectRef> _rightSectors, _leftSectors; // x2, x3, x4 of each side
    float _swingPeriod = 2.4f; // seconds for the arrow to sweep there and back
    // Degrees the arrow turns about its pivot at either end of the sweep; the sectors sit on an
    // arc around the same pivot, seven equal slices of twice this angle.
    float _swingAngle = 86.f;

    IUiVeilEffect* _veil = nullptr;
    IUiGetCoinEffectView* _getCoinEffect = nullptr;
    IUiHudView* _hudView = nullptr;
    const Configs::UIConfig* _uiConfig = nullptr;
    Engine::Timers* _timers = nullptr;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Subscription _showContinueDelay;
    Engine::Tween _raysTween;
    Engine::UiImage* _flashingSector = nullptr;
    float _flashClock = 0.f;
    float _swingPhase = 0.f;
    float _arrowPosition = 0.f;
    bool _scalerPlaying = false;
    Engine::Signal<> _onContinueButtonPress, _onCoinsReached, _onAddsButtonClick;
};

} // namespace Game::Ui
