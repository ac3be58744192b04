// Reachability in a page: the browser's online state.
#include <emscripten/em_asm.h>

#include "platform/services/reachability.h"

namespace engine {

// A page sees no interfaces.
std::vector<InterfaceAddress> system_interfaces() { return {}; }

// The browser knows of a network, not of carrier data.
Reachability system_reachability() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace engine
