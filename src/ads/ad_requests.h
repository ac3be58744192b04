// What every ad call of the game shares: the request it builds and the connection check
// that decides whether a failed load is retried.
#pragma once
#include <charconv>
#include <string>

#include "platform/ads/ad_kits.h"
#include "platform/ads/ad_types.h"
#include "platform/core/compat.h"
#include "platform/core/services.h"
#include "platform/core/world.h"

namespace ads_support {

// The game is for young children: every request of every network is tagged for
// child-directed treatment, whatever kind of ad it asks for.
inline engine::ads::AdRequest build_request() { return {.child_directed = true}; }

// The kits the world was given; none at all reads as every network missing.
inline const engine::ads::AdKits& kits(engine::World& world) {
    static const engine::ads::AdKits none;
    const engine::ads::AdKits* k = world.ads();
    return k ? *k : none;
}

// True with carrier data or a local network.
inline bool has_connection(engine::World& world) {
    const auto* s = world.services();
    return s && s->reachability() != engine::NetworkReachability::NotReachable;
}

// A reward amount as a plain decimal: 10 gives "10", 2.5 gives "2.5".
inline std::string plain_number(double v) {
    char buf[512];  // room for the largest double written out in full
    auto r = engine::compat::to_chars_fixed(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

}  // namespace ads_support
