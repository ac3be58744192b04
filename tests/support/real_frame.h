// The test game's current frame drawn by the real renderer (OpenGL ES in a hidden SDL
// window of the game's size), for tests that look at scenes as the child sees them.
#pragma once
#include <optional>
#include <string>

#include "platform/core/image.h"
#include "support/harness.h"

namespace testing_support {

// Null when no window can be opened (no display); `why` then says what went wrong.
std::optional<engine::Image> real_frame(TestGame& g, std::string& why);
// Writes the frame as <name>.png into the folder named by NAILSPA_FRAMES_DIR, if set.
void keep_frame(const engine::Image& frame, const std::string& name);
// The pixel under a world point, through the game's view: {r, g, b}.
struct Rgb { int r, g, b; };
Rgb pixel_at(TestGame& g, const engine::Image& frame, engine::Vec2 world_point);

}  // namespace testing_support
