/*
 * Checks how a list of network interfaces becomes a reachability value, and how a manual override
 * replaces it. The classification is tested on made-up lists, so those cases do not depend on the
 * machine's network.
 */
#include "platform/services/reachability.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

TEST(Reachability, ClassifiesInterfaces) {
    // Both flags are needed: the cases below drop one at a time, and either loss makes the
    // interface not count. An address must also be IPv4 or IPv6, so AF_PACKET alone is not enough.
    constexpr unsigned up = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> interfaces;
        Reachability expected;
    } cases[] = {
        {"none", {}, Reachability::NotReachable},
        {"loopback only", {{"lo", up | IFF_LOOPBACK, AF_INET}, {"lo", up | IFF_LOOPBACK, AF_INET6}},
         Reachability::NotReachable},
        {"ethernet up with IPv4", {{"lo", up | IFF_LOOPBACK, AF_INET}, {"eth0", up, AF_INET}},
         Reachability::ViaLocalAreaNetwork},
        {"wifi up with IPv6 only", {{"wlan0", up, AF_INET6}}, Reachability::ViaLocalAreaNetwork},
        {"up but no address", {{"eth0", up, AF_PACKET}}, Reachability::NotReachable},
        {"address but cable out", {{"eth0", IFF_UP, AF_INET}}, Reachability::NotReachable},
        {"address but down", {{"eth0", IFF_RUNNING, AF_INET}}, Reachability::NotReachable},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_interfaces(c.interfaces), c.expected) << c.name;
}

TEST(Reachability, OverrideWinsUntilCleared) {
    ReachabilityMonitor monitor;
    EXPECT_EQ(monitor.override_value(), std::nullopt);
    for (const auto r : {Reachability::NotReachable, Reachability::ViaCarrierData, Reachability::ViaLocalAreaNetwork}) {
        monitor.set_override(r);
        EXPECT_EQ(monitor.current(), r);
        // The text form must parse back to the same value.
        EXPECT_EQ(parse_reachability(to_string(r)), r);
    }
    monitor.set_override(std::nullopt);
    EXPECT_EQ(monitor.override_value(), std::nullopt);
    // Compared with a fresh classification rather than a fixed value, because the result depends
    // on the machine running the test.
    EXPECT_EQ(monitor.current(), classify_interfaces(system_interfaces()));
    EXPECT_EQ(parse_reachability("wifi"), std::nullopt);
}

TEST(Reachability, SystemInterfacesIncludeLoopback) {
    const auto interfaces = system_interfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const InterfaceAddress& i) { return (i.flags & IFF_LOOPBACK) != 0; }));
}

}  // namespace
}  // namespace engine
