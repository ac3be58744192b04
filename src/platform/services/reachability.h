// Whether the network can be reached, and how; ads and links ask before they try.
#pragma once
#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// One address entry of one network interface, as the system reports it.
struct InterfaceAddress {
    std::string name;
    unsigned flags = 0;  // IFF_* flags
    int family = 0;      // AF_INET, AF_INET6, AF_PACKET, ...
};

// A desktop is on a local network when some interface other than loopback is up and
// running with an IPv4 or IPv6 address. Desktops have no carrier data.
Reachability classify_interfaces(std::span<const InterfaceAddress> interfaces);

// The interfaces of this machine (getifaddrs); empty if they cannot be read, and in a page.
std::vector<InterfaceAddress> system_interfaces();
// What the platform says right now: the interfaces on a desktop, the browser's online state
// in a page.
Reachability system_reachability();

// "none", "carrier" or "lan" (for the command line); nothing for any other text.
std::optional<Reachability> parse_reachability(std::string_view text);
std::string_view to_string(Reachability r);

class ReachabilityMonitor {
public:
    // The override when one is set, otherwise what the interfaces say right now.
    Reachability current() const;

    // Fixes the answer (tests, --reachability on the command line); nullopt clears it.
    // Safe to call while other threads ask for current().
    void set_override(std::optional<Reachability> r);
    std::optional<Reachability> override_value() const;

private:
    static constexpr int kNoOverride = -1;
    std::atomic<int> override_{kNoOverride};
};

}  // namespace engine
