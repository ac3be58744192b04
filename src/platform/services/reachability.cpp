/*
 * Derives reachability from interface flags, converts it to and from its command-line words, and
 * lets an atomically stored override win over the system's answer.
 */
#include "platform/services/reachability.h"

#include <net/if.h>
#include <sys/socket.h>

namespace engine {

Reachability classify_interfaces(std::span<const InterfaceAddress> interfaces) {
    for (const auto& i : interfaces) {
        // IFF_UP only says enabled; IFF_RUNNING drops an enabled port whose cable is unplugged.
        const bool up = (i.flags & IFF_UP) && (i.flags & IFF_RUNNING);
        const bool has_ip = i.family == AF_INET || i.family == AF_INET6;
        if (up && has_ip && !(i.flags & IFF_LOOPBACK)) return Reachability::ViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

std::optional<Reachability> parse_reachability(std::string_view text) {
    if (text == "none") return Reachability::NotReachable;
    if (text == "carrier") return Reachability::ViaCarrierData;
    if (text == "lan") return Reachability::ViaLocalAreaNetwork;
    return std::nullopt;
}

std::string_view to_string(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "none";
        case Reachability::ViaCarrierData: return "carrier";
        case Reachability::ViaLocalAreaNetwork: return "lan";
    }
    // Reached only by a value outside the enumerators, where falling off the end would be
    // undefined.
    return "none";
}

Reachability ReachabilityMonitor::current() const {
    if (const auto o = override_value()) return *o;
    return system_reachability();
}

void ReachabilityMonitor::set_override(std::optional<Reachability> r) {
    // Enumerators count from 0, so -1 is free to mean no override, and one store changes both
    // presence and value.
    override_.store(r ? static_cast<int>(*r) : kNoOverride);
}

std::optional<Reachability> ReachabilityMonitor::override_value() const {
    // Loaded once, so the test and the cast see the same value.
    const int v = override_.load();
    if (v == kNoOverride) return std::nullopt;
    return static_cast<Reachability>(v);
}

}  // namespace engine
