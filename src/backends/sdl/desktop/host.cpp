// The desktop: caches in the user's cache folder, niced workers, glibc's allocator told
// to give rasters back, and a loop that may sleep in SDL_WaitEvent.
#include "backends/sdl/host.h"

#include <algorithm>
#include <cerrno>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "backends/sdl/gl_renderer.h"
#include "backends/sdl/raster_cache.h"

namespace engine::sdl {

std::filesystem::path default_raster_cache() { return default_raster_cache_folder(); }
std::filesystem::path default_program_cache() { return default_program_cache_folder(); }

void lower_this_threads_priority() {
#ifdef __linux__
    // On Linux a nice value set through the thread's own id applies to that thread alone.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), std::min(now + 5, 19));
#endif
}

void tune_allocator_for_rasters() {
#ifdef __GLIBC__
    // glibc's default raises its mmap threshold after the first such buffer is freed, after
    // which freed rasters stay in the threads' heaps and the resident set only grows; a
    // fixed threshold gives each raster its own mapping, returned to the system when it is
    // freed. Fixed only once the window and GL context exist: loading the GL driver makes
    // and frees many buffers of a few hundred kilobytes, which a fixed threshold (and its
    // fixed trim threshold) would map, unmap and trim one by one, costing the first frame
    // milliseconds.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void return_freed_memory() {
#ifdef __GLIBC__
    // Back to the system, not only to the allocator's lists.
    malloc_trim(0);
#endif
}

bool wait_for_event(SDL_Event& e) { return SDL_WaitEvent(&e) != 0; }

}  // namespace engine::sdl
