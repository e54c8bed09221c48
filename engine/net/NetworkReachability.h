// Whether the device reports some internet reachability: a network interface other than the
// loopback is up. Like a phone's reachability flag it says nothing about a server answering.
#pragma once

namespace Engine {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool HasInternetReachability() const = 0;
};

// Asks the operating system's interface list on every call (cheap: a few system calls).
class SystemNetworkReachability final : public INetworkReachability {
public:
    bool HasInternetReachability() const override;
};

} // namespace Engine
