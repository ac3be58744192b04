// A page: no caches beyond the visit (its files live in memory, where a cache would hold
// every raster twice, and WebGL hands out no linked programs), one priority for all
// workers, the toolchain's allocator as it is, and a loop that must never block.
#include "backends/sdl/host.h"

namespace engine::sdl {

std::filesystem::path default_raster_cache() { return {}; }
std::filesystem::path default_program_cache() { return {}; }

void lower_this_threads_priority() {}

void tune_allocator_for_rasters() {}
void return_freed_memory() {}

// The browser delivers events only between frames: waiting here would wait forever.
bool wait_for_event(SDL_Event&) { return false; }

}  // namespace engine::sdl
