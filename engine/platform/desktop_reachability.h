#pragma once
#include <functional>

#include "engine/platform/platform.h"

struct sockaddr;

namespace engine::platform {

// On a desktop, "reachable" means some interface other than loopback is up, running and has a
// routable address (a link-local one alone does not count). There is no carrier network, so the
// answer is LocalNetwork or None.
//
// The network checker reads this every frame, so the interface scan is cached and repeated at most
// every `refreshSeconds` of real time, whatever the loop's speed.
class DesktopReachability final : public IReachability {
public:
    using Probe = std::function<Reachability()>;
    using Clock = std::function<double()>;  // seconds, monotonic

    // Defaults: the getifaddrs scan and the monotonic real clock.
    explicit DesktopReachability(double refreshSeconds = 0.5, Probe probe = {}, Clock clock = {});

    Reachability Current() const override;

    // One scan of the interfaces now.
    static Reachability ScanInterfaces();
    // Whether one interface entry counts (IFF_* flags and its address, may be null).
    static bool IsUsableInterface(unsigned flags, const sockaddr* address);

private:
    double _refreshSeconds;
    Probe _probe;
    Clock _clock;
    mutable bool _scanned = false;
    mutable double _scannedAt = 0;
    mutable Reachability _cached = Reachability::None;
};

}  // namespace engine::platform
