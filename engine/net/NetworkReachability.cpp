// Interface-list check. An interface counts when it is up, running, not the loopback and has
// an IPv4 or IPv6 address.
#include "engine/net/NetworkReachability.h"

#include <cerrno>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Engine {

namespace {

bool ReadInterfaceList() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool reachable = false;
    for (ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
        if (!it->ifa_addr) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

class SystemInterfaces final : public INetworkInterfaces {
public:
    SystemInterfaces() {
        // Opened before the first read, so a change after that read is always queued here.
        _socket = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (_socket < 0) {
            return;
        }
        sockaddr_nl address{};
        address.nl_family = AF_NETLINK;
        address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
        if (bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(_socket);
            _socket = -1;
        }
    }
    ~SystemInterfaces() override {
        if (_socket >= 0) {
            close(_socket);
        }
    }
    SystemInterfaces(const SystemInterfaces&) = delete;
    SystemInterfaces& operator=(const SystemInterfaces&) = delete;

    bool AnyUp() override { return ReadInterfaceList(); }

    bool MayHaveChanged() override {
        if (_socket < 0) {
            return true;
        }
        // Every queued announcement is read off; what they say does not matter, the list is
        // read again. A full queue (announcements lost) counts as a change too.
        bool changed = false;
        char buffer[4096];
        for (;;) {
            const ssize_t got = recv(_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                changed = true;
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                changed = true; // ENOBUFS: the kernel dropped announcements
                if (errno != ENOBUFS) {
                    // The socket no longer works: from now on every question reads the list.
                    close(_socket);
                    _socket = -1;
                }
            }
            return changed;
        }
    }

private:
    int _socket = -1;
};

} // namespace

std::unique_ptr<INetworkInterfaces> MakeSystemNetworkInterfaces() {
    return std::make_unique<SystemInterfaces>();
}

SystemNetworkReachability::SystemNetworkReachability()
    : SystemNetworkReachability(MakeSystemNetworkInterfaces()) {}

SystemNetworkReachability::SystemNetworkReachability(std::unique_ptr<INetworkInterfaces> interfaces)
    : _interfaces(std::move(interfaces)) {}

SystemNetworkReachability::~SystemNetworkReachability() = default;

bool SystemNetworkReachability::HasInternetReachability() const {
    // Asked first, so an announcement that arrives while the list is read is seen next time.
    const bool changed = _interfaces->MayHaveChanged();
    if (changed || !_known) {
        _reachable = _interfaces->AnyUp();
        _known = true;
    }
    return _reachable;
}

} // namespace Engine
