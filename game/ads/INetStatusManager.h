// Whether a rewarded advertisement can be offered now: the device reports some internet
// reachability and an advertisement is ready. Screens enable their advertisement buttons on it.
#pragma once

#include "engine/core/ObservableValue.h"

namespace Game::Ads {

class INetStatusManager {
public:
    virtual ~INetStatusManager() = default;
    virtual Engine::ObservableValue<bool>& NetworkStatus() = 0;
};

// An interface element that follows the network state (the HUD's skip-level button).
class INetConnectDependent {
public:
    virtual ~INetConnectDependent() = default;
    virtual void ProcessNetState(bool state) = 0;
};

} // namespace Game::Ads
