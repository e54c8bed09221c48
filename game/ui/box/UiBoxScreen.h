// The reward-box screen shown after the win screen of every box level: a row of closed boxes,
// one opened for free and the others for a rewarded advertisement each, and a continue button
// that appears two seconds after the first box is opened.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/box/IUiBoxScreen.h"
#include "game/ui/navigation/UiScreen.h"

#include <vector>

namespace Engine {
class Timers;
}

namespace Game::Ui {

class IUiVeilEffect;
class UiBox;

class UiBoxScreen final : public UiScreen,
                          public IUiBoxScreen,
                          public Engine::IInjectable,
                          public Engine::IInitializable,
                          public Engine::IDisposable {
public:
    // Seconds from the first opened box to the continue button.
    static constexpr float kContinueDelay = 2.f;

    EScreen Screen() const override { return EScreen::Box; }
    void Inject(Engine::Scope& scope) override;
    // seed: the run's seed; the boxes draw their prizes from a generator of their own made from
    // it, so a run plays the same prizes whatever else draws numbers.
    void SetCollaborators(IUiVeilEffect* veil, Engine::Timers* timers, uint64_t seed);
    void Initialize() override;
    void Dispose() override;

    Engine::Signal<>& OnOpened() override { return UiScreen::OnOpened(); }
    Engine::Signal<>& OnContinueButtonPress() override { return _onContinueButtonPress; }
    Engine::Signal<std::function<void()>>& OnAdsButtonClick() override { return _onAdsButtonClick; }
    Engine::Signal<const Configs::BoxRewardItemData&>& OnRewardClaimed() override { return _onRewardClaimed; }
    bool FirstClaimed() const override { return _firstClaimed; }
    void SetFirstClaimed(bool claimed) override { _firstClaimed = claimed; }
    void GenerateBoxes() override;
    void SetContinueButtonActive(bool state, float delay) override;
    void PlayContinueLevelEffects(std::function<void()> callback) override;
    void ActivateAdsButtons() override;
    void SetLoadingAds() override;
    void SetAppearAnim() override;

    std::vector<UiBox*> Boxes() const;
    bool ContinueShown() const;

    template <class V> void Visit(V& v) {
        v("_continueButton", _continueButton, {.required = true});
        v("_boxes", _boxes, {.required = true});
    }

protected:
    void OnEnable() override;

private:
    void OnBoxClaimed();

    Engine::ObjectRef _continueButton;
    std::vector<Engine::ObjectRef> _boxes;
    IUiVeilEffect* _veil = nullptr;
    Engine::Timers* _timers = nullptr;
    Engine::Random _random{0};
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Subscription _showContinueDelay;
    Engine::Signal<> _onContinueButtonPress;
    Engine::Signal<std::function<void()>> _onAdsButtonClick;
    Engine::Signal<const Configs::BoxRewardItemData&> _onRewardClaimed;
    bool _firstClaimed = false;
};

} // namespace Game::Ui
