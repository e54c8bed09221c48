// The check runs on real time: a paused game (advertisement, menu) still follows the network.
#include "game/ads/NetStatusManager.h"

#include "engine/net/NetworkReachability.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"

namespace Game::Ads {

NetStatusManager::NetStatusManager(const NetCheckTimings& timingsConfig,
                                   const Engine::INetworkReachability& reachability, Engine::Timers& timers)
    : _timingsConfig(timingsConfig), _reachability(reachability), _timers(timers) {}

void NetStatusManager::Initialize() {
    Schedule();
}

void NetStatusManager::Dispose() {
    _timer.Release();
    _disposables.Clear();
}

void NetStatusManager::Schedule() {
    // A period of 0 would check every frame for ever; the configuration reader refuses it, this
    // guards records built in code.
    const float period =
        _timingsConfig.CheckNetConnectionDelay > 0.1f ? _timingsConfig.CheckNetConnectionDelay : 0.1f;
    _timer = _timers.After(
        period,
        [this] {
            Check();
            Schedule();
        },
        Engine::TimeKind::Unscaled);
}

void NetStatusManager::Check() {
    AdsManager* ads = AdsManager::Current();
    _networkStatus = _reachability.HasInternetReachability() && ads && ads->CanShowRewarded();
}

} // namespace Game::Ads
