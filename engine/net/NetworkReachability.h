// Whether the device reports some internet reachability: a network interface other than the
// loopback is up. Like a phone's reachability flag it says nothing about a server answering.
#pragma once

#include <memory>

namespace Engine {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool HasInternetReachability() const = 0;
};

// Where the answer comes from: the interface list, and word that it may have changed.
class INetworkInterfaces {
public:
    virtual ~INetworkInterfaces() = default;
    // Reads the interface list now (a few system calls and a buffer of every address).
    virtual bool AnyUp() = 0;
    // True when the list may differ from the last read: a change was announced, or changes
    // cannot be watched at all (then every question reads the list).
    virtual bool MayHaveChanged() = 0;
};

// Reads the interface list only when it may have changed, so asking often (every few seconds
// by the advertisement check, on every analytics event) costs one non-blocking receive. The
// answer is the same as reading the list on every call.
class SystemNetworkReachability final : public INetworkReachability {
public:
    SystemNetworkReachability();
    explicit SystemNetworkReachability(std::unique_ptr<INetworkInterfaces> interfaces);
    ~SystemNetworkReachability() override;
    bool HasInternetReachability() const override;

private:
    std::unique_ptr<INetworkInterfaces> _interfaces;
    mutable bool _known = false;
    mutable bool _reachable = false;
};

// The operating system's list, watched through a routing socket subscribed to link and address
// changes. Without such a socket (a sandbox that refuses it) every question reads the list.
std::unique_ptr<INetworkInterfaces> MakeSystemNetworkInterfaces();

} // namespace Engine
