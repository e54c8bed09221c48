// The heads-up display over every screen: owns its elements and is the one door through which
// the rest of the game writes to them.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/ui/IUiHudView.h"

#include <vector>

namespace Game::Remote {
class IRemoteConfigsManager;
}
namespace Game::Ui {

class HudMoneyElement;
class IHudElementBase;
class LevelHudElement;
class SkipHudElement;
class RageHudElement;
class ProgressLevelHudElement;
class DamageHudElement;
class ProgressBarHudElement;
class ScoreMultiplierHudElement;
class LevelCoinsHudElement;

class UiHudView final : public Engine::Component,
                        public Engine::IInjectable,
                        public Engine::IDisposable,
                        public IUiHudView {
public:
    void Inject(Engine::Scope& scope) override;
    void SetRemoteConfigs(const Remote::IRemoteConfigsManager* remote) { _remoteConfigsManager = remote; }
    void Dispose() override;

    Engine::Signal<>& OnSkipLevelClick() override { return _onSkipLevelClick; }
    const std::vector<IHudElementBase*>& HudElements();
    void HideAll() override;
    void Show(const std::vector<EHudElement>& elements) override;
    void SetMoneyValue(std::int64_t amount) override;
    void AddMoneyValue(int amount) override;
    void SetLevelValue(const std::string& text) override;
    void SetRageRate(float rate) override;
    void SetRageActive(bool active) override;
    void SetProgressValue(const std::string& text) override;
    void SetProgressActive(int steps) override;
    void SetProgressFromIcon(const std::string& sprite) override;
    void SetProgressToIcon(const std::string& sprite) override;
    void SetDamage(int damage) override;
    void SetScoreMultiplier(float multiplier) override;
    void SetLevelCoins(int coins) override;
    void UpdateProgressBar(int levelNum, ESettingType currSetting, ESettingType nextSetting,
                           std::function<void()> callback, bool immediately) override;
    void PlayProgressBarNextLevel() override;

    // How many readiness subscriptions Show holds (at most one).
    size_t ReadinessSubscriptions() const { return _readiness.IsActive() ? 1 : 0; }

    template <class V> void Visit(V&) {}

private:
    void Collect();
    void ApplyRage();

    Engine::SubscriptionBag _lifetimeDisposables;
    std::vector<IHudElementBase*> _hudElements;
    std::vector<HudMoneyElement*> _moneyElements;
    std::vector<LevelHudElement*> _levelElements;
    SkipHudElement* _skipElement = nullptr;
    RageHudElement* _rageHudElement = nullptr;
    std::vector<ProgressLevelHudElement*> _progressElements;
    DamageHudElement* _damageHudElement = nullptr;
    ProgressBarHudElement* _progressBar = nullptr;
    // Not one of the kinds screens show or hide: it follows the score alone.
    ScoreMultiplierHudElement* _scoreMultiplier = nullptr;
    LevelCoinsHudElement* _levelCoins = nullptr;
    const Remote::IRemoteConfigsManager* _remoteConfigsManager = nullptr;
    Engine::Signal<> _onSkipLevelClick;
    // One readiness subscription for the last Show: each screen change used to add another,
    // all alive for the whole run, and the oldest would re-show rage on a screen without it.
    Engine::Subscription _readiness;
    bool _rageWanted = false;
    bool _collected = false;
};

} // namespace Game::Ui
