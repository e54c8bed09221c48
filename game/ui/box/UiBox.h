// One reward box on the box screen: a closed box that wobbles to be picked, an open button for
// the free choice, an advertisement offer (with its loading state) for the others, and the
// break that bursts the box into pieces and shows the prize inside.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/box/IUiBox.h"

#include <vector>

namespace Engine {
class Timers;
class Tweens;
} // namespace Engine
namespace Game::Configs {
struct UIConfig;
}

namespace Game::Ui {

class UiBoxRewardItem;

class UiBox final : public Engine::Component, public IUiBox, public Engine::IInjectable {
public:
    enum class EState { NotGenerated, Free, Offer, Loading, Opened };

    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Timers* timers);

    Engine::ObservableValue<bool>& Claimed() override { return _claimed; }
    Engine::Signal<std::function<void()>>& OnAdsButtonPressed() override { return _onAdsButtonPressed; }
    void Init() override;
    void Reset() override;
    void Generate(Engine::Random& random) override;
    void SetAdsButton() override;
    void SetLoadingAds() override;
    void DoButtonsScale(std::function<void()> callback) override;
    void SetAppear() override;

    // Opens the box (its open button, or the reward of its advertisement). Nothing happens
    // once it is open: a repeated reward callback pays nothing twice.
    void Open();

    EState State() const { return _state; }
    UiBoxRewardItem* RewardItem() const;
    bool ClosedBoxShown() const;
    bool AdsButtonInteractable() const;
    float PanelScale() const;

    template <class V> void Visit(V& v) {
        v("_boxImage", _boxImage, {.required = true});
        v("_rewardItem", _rewardItem, {.required = true});
        v("_openButton", _openButton, {.required = true});
        v("_adsPanel", _adsPanel, {.required = true});
        v("_adsButton", _adsButton, {.required = true});
        v("_adsLoad", _adsLoad);
        v("_claimImage", _claimImage);
        v("_scaledPanel", _scaledPanel, {.required = true});
        v("_burstPieces", _burstPieces);
        v("_appearDelay", _appearDelay, {.min = 0});
    }

protected:
    void OnDisable() override;

private:
    void ApplyState(EState state);
    void SetClaimed();
    void PlayAppear();
    void PlayBreak();
    void PlayBurst();
    void Wobble();
    void StopAnimations();
    Engine::Tweens* TweensService() const;

    Engine::ObjectRef _boxImage, _rewardItem, _openButton, _adsPanel, _adsButton, _adsLoad, _claimImage,
        _scaledPanel;
    std::vector<Engine::ObjectRef> _burstPieces; // the bits the box breaks into
    float _appearDelay = 0.f;

    const Configs::UIConfig* _uiConfig = nullptr;
    Engine::Timers* _timers = nullptr;
    Engine::ObservableValue<bool> _claimed{false};
    Engine::Signal<std::function<void()>> _onAdsButtonPressed;
    Engine::SubscriptionBag _buttonSubscriptions;
    Engine::Subscription _appearTimer, _breakTimer, _wobbleTimer;
    Engine::Tween _panelTween, _boxTween, _shakeTween;
    std::vector<Engine::Tween> _burstTweens;
    EState _state = EState::NotGenerated;
};

} // namespace Game::Ui
