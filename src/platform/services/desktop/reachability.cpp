// Reachability on a desktop: the machine's network interfaces.
#include <ifaddrs.h>
#include <sys/socket.h>

#include <memory>

#include "platform/services/reachability.h"

namespace engine {

std::vector<InterfaceAddress> system_interfaces() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    // Frees the list on every way out, also when push_back throws.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface has one entry per address, so names can repeat; an entry without an address
        // is kept as AF_UNSPEC.
        out.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags,
                       a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC});
    }
    return out;
}

Reachability system_reachability() { return classify_interfaces(system_interfaces()); }

}  // namespace engine
