/*
 * Checks which interface flags and addresses count as a usable network and how often the
 * interfaces are scanned. Scan and clock are passed in as functions, so the interval test runs on
 * plain numbers, without waiting.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>

#include "engine/platform/desktop_reachability.h"

using namespace engine::platform;

namespace {

// sockaddr_storage has room and alignment for either family, so IPv4 and IPv6 cases share one
// table and are cast to sockaddr only for the call.
sockaddr_storage V4(const char* ip) {
    sockaddr_storage s{};
    auto* in = reinterpret_cast<sockaddr_in*>(&s);
    in->sin_family = AF_INET;
    inet_pton(AF_INET, ip, &in->sin_addr);
    return s;
}
sockaddr_storage V6(const char* ip) {
    sockaddr_storage s{};
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&s);
    in6->sin6_family = AF_INET6;
    inet_pton(AF_INET6, ip, &in6->sin6_addr);
    return s;
}

}  // namespace

TEST(DesktopReachability, CountsOnlyARunningNonLoopbackInterfaceWithARoutableAddress) {
    // Both flags are needed: the rows with IFF_RUNNING or IFF_UP alone fail despite a routable
    // address.
    const unsigned up = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        unsigned flags;
        sockaddr_storage address;
        bool usable;
    } cases[] = {
        {"wifi v4", up, V4("192.168.1.20"), true},
        {"global v6", up, V6("2001:db8::5"), true},
        {"loopback flag", up | IFF_LOOPBACK, V4("192.168.1.20"), false},
        {"loopback address", up, V4("127.0.0.1"), false},
        {"down", IFF_RUNNING, V4("10.0.0.2"), false},
        {"cable out", IFF_UP, V4("10.0.0.2"), false},
        {"no DHCP answer", up, V4("169.254.3.4"), false},
        {"link-local v6 only", up, V6("fe80::1"), false},
        {"v6 loopback", up, V6("::1"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopReachability::IsUsableInterface(c.flags, reinterpret_cast<const sockaddr*>(&c.address)),
                  c.usable)
            << c.name;
    // getifaddrs can list an interface without an address, so null has to be taken as unusable.
    EXPECT_FALSE(DesktopReachability::IsUsableInterface(up, nullptr));
}

TEST(DesktopReachability, ScansAtMostOncePerRefreshIntervalOfRealTime) {
    int scans = 0;
    double now = 100.0;
    Reachability answer = Reachability::LocalNetwork;
    DesktopReachability reachability(
        0.5, [&] { return ++scans, answer; }, [&] { return now; });

    EXPECT_EQ(reachability.Current(), Reachability::LocalNetwork);
    answer = Reachability::None;
    // 29 frames of 1/60 s make about 0.483 s, still within the 0.5 s interval, so the old answer
    // holds although a scan would now give None. The 0.1 s added afterwards make 0.583 s, and the
    // next call scans again.
    for (int frame = 0; frame < 29; ++frame) {
        now += 1.0 / 60;
        EXPECT_EQ(reachability.Current(), Reachability::LocalNetwork);
    }
    EXPECT_EQ(scans, 1);
    now += 0.1;
    EXPECT_EQ(reachability.Current(), Reachability::None);
    EXPECT_EQ(scans, 2);
}
