/*
 * Answers whether the machine has a usable network by walking the system's interface list. Current
 * serves a cached result and calls the probe, by default ScanInterfaces, only when that result is
 * missing or too old. The scan sends no traffic, so it does not tell whether a given host answers.
 */
#include "engine/platform/desktop_reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>

#include "engine/loop/clock.h"

namespace engine::platform {
namespace {

bool IsRoutable(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(address);
        // Host byte order puts the first octet in the top 8 bits, so the shifts below compare
        // leading octets on any machine.
        std::uint32_t ip = ntohl(in->sin_addr.s_addr);
        if (ip == 0) return false;
        if ((ip >> 24) == 127) return false;             // loopback
        if ((ip >> 16) == ((169u << 8) | 254u)) return false;  // 169.254/16: no DHCP answer, no network
        return true;
    }
    if (address->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        const auto& a = in6->sin6_addr;
        if (IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a)) return false;
        return true;
    }
    return false;  // AF_PACKET and others carry no address of their own
}

}  // namespace

DesktopReachability::DesktopReachability(double refreshSeconds, Probe probe, Clock clock)
    : _refreshSeconds(refreshSeconds),
      _probe(probe ? std::move(probe) : Probe(&DesktopReachability::ScanInterfaces)),
      _clock(clock ? std::move(clock) : Clock(&loop::MonotonicSeconds)) {}

Reachability DesktopReachability::Current() const {
    const double now = _clock();
    // With a 0.5 s refresh, a scan at 10.0 serves calls until 10.5; the flag forces the first scan
    // whatever the clock reads.
    if (!_scanned || now - _scannedAt >= _refreshSeconds) {
        _cached = _probe();
        _scanned = true;
        _scannedAt = now;
    }
    return _cached;
}

bool DesktopReachability::IsUsableInterface(unsigned flags, const sockaddr* address) {
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
    return IsRoutable(address);
}

Reachability DesktopReachability::ScanInterfaces() {
    ifaddrs* raw = nullptr;
    // A failed listing reads as no network, and Current caches it like any other result.
    if (getifaddrs(&raw) != 0) return Reachability::None;
    // Frees the list on the early return from the loop too.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
    for (ifaddrs* i = list.get(); i; i = i->ifa_next)
        if (IsUsableInterface(i->ifa_flags, i->ifa_addr)) return Reachability::LocalNetwork;
    return Reachability::None;
}

}  // namespace engine::platform
