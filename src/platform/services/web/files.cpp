#include <emscripten/em_asm.h>

#include "platform/services/files.h"

namespace engine {

// The page's data folder lives in memory until the page copies it to IndexedDB.
void keep_data_folder() { MAIN_THREAD_ASYNC_EM_ASM({ if (Module.nailspaPersist) Module.nailspaPersist(); }); }

}  // namespace engine
