// Store, rating and promotion addresses. Scene files name them ("@store-page") and one
// content file, placeholder-addresses.json, gives each name its address, so that the
// placeholders are replaced in one place. An installed build ships that file only when it
// was configured with test addresses (NAILSPA_TEST_ADDRESSES): without it every name is
// unknown, and the controls that would open one are hidden rather than lead nowhere.
#pragma once
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace store_addresses {

inline constexpr const char* kFile = "placeholder-addresses.json";

// The address `field` names, or `field` itself when it is a plain address (or empty);
// empty when the name has no address. A file that cannot be read is logged once a call.
std::string resolve(engine::World& world, const std::string& field);
// Each of `fields` resolved; names without an address are left out.
std::vector<std::string> resolve_all(engine::World& world, const std::vector<std::string>& fields);

}  // namespace store_addresses
