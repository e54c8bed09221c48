// Publishes INetStatusManager::NetworkStatus on a repeating timer of real time; the first value
// comes after the first period.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/ads/INetStatusManager.h"
#include "game/ads/NetCheckTimings.h"

namespace Engine {
// Keeps an observable flag that is true when the network is reachable and the current ads manager
// can show a rewarded advertisement. Initialize arms a timer whose callback checks and then arms
// the next, until Dispose releases it.
class Timers;
class INetworkReachability;
} // namespace Engine

namespace Game::Ads {

class NetStatusManager final : public INetStatusManager,
                               public Engine::IInitializable,
                               public Engine::IDisposable {
public:
    NetStatusManager(const NetCheckTimings& timingsConfig, const Engine::INetworkReachability& reachability,
                     Engine::Timers& timers);

    Engine::ObservableValue<bool>& NetworkStatus() override { return _networkStatus; }
    void Initialize() override;
    void Dispose() override;

private:
    void Schedule();
    void Check();

    Engine::ObservableValue<bool> _networkStatus{false};
    // Read again each time the timer is armed, so a changed delay applies from the next period.
    const NetCheckTimings& _timingsConfig;
    const Engine::INetworkReachability& _reachability;
    Engine::Timers& _timers;
    Engine::SubscriptionBag _disposables;
    // Holds the one pending check; each Schedule replaces it.
    Engine::Subscription _timer;
};

} // namespace Game::Ads
