// The integer id by which engine facilities refer to a scene object.
#pragma once
#include <cstdint>

namespace engine {

using ObjectId = std::uint64_t;

}  // namespace engine
