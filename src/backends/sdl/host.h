// What the SDL backend does differently on each platform; each has its own file
// (backends/sdl/desktop/host.cpp, backends/sdl/web/host.cpp), chosen by the build. The GL
// header differs too: "gl_api.h" beside them, found through the include path.
#pragma once
#include <SDL.h>

#include <filesystem>

namespace engine::sdl {

// Where rasterised sprites and linked sprite shaders are kept between runs by default;
// empty where a cache would not outlive the run (a page's files live in memory).
std::filesystem::path default_raster_cache();
std::filesystem::path default_program_cache();

// Called by each sprite worker as it starts: workers rasterise below the main thread's
// priority, so that a frame goes first whenever the cores are all busy.
void lower_this_threads_priority();

// Once the window and GL context exist: sprite rasters are large, short-lived buffers
// made on several threads, and each should go back to the system when freed.
void tune_allocator_for_rasters();
// After a scene is let go: what it freed goes back to the system.
void return_freed_memory();

// While the game is paused: waits for the next event into `e` and returns true, where the
// platform lets the loop block; false where it cannot (a page's loop skips paused frames
// instead, see app/web/run.cpp).
bool wait_for_event(SDL_Event& e);

}  // namespace engine::sdl
