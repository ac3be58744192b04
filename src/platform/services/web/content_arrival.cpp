// In a page: the page sets Module.contentArrived to false while it fetches the later
// scenes' files, and to true once they are in the file system.
#include <emscripten/em_asm.h>

#include "platform/services/content_arrival.h"

namespace engine {

bool all_content_arrived() { return EM_ASM_INT({ return Module.contentArrived === false ? 0 : 1; }) != 0; }

}  // namespace engine
