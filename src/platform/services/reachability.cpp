#include "platform/services/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace engine {

Reachability classify_interfaces(std::span<const InterfaceAddress> interfaces) {
    for (const auto& i : interfaces) {
        const bool up = (i.flags & IFF_UP) && (i.flags & IFF_RUNNING);
        const bool has_ip = i.family == AF_INET || i.family == AF_INET6;
        if (up && has_ip && !(i.flags & IFF_LOOPBACK)) return Reachability::ViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

std::vector<InterfaceAddress> system_interfaces() {
    std::vector<InterfaceAddress> out;
#ifdef __EMSCRIPTEN__
    return out;  // a page sees no interfaces; current() asks the browser instead
#endif
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        out.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags,
                       a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC});
    }
    return out;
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
    return "none";
}

Reachability ReachabilityMonitor::current() const {
    if (const auto o = override_value()) return *o;
#ifdef __EMSCRIPTEN__
    // The browser's online state: it knows of a network, not of carrier data.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
#endif
    return classify_interfaces(system_interfaces());
}

void ReachabilityMonitor::set_override(std::optional<Reachability> r) {
    override_.store(r ? static_cast<int>(*r) : kNoOverride);
}

std::optional<Reachability> ReachabilityMonitor::override_value() const {
    const int v = override_.load();
    if (v == kNoOverride) return std::nullopt;
    return static_cast<Reachability>(v);
}

}  // namespace engine
