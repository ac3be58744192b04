// The window shapes a scene's view must fill, from 4:3 to a wide phone, and the check that
// it does.
#pragma once
#include <string>

#include "app/app.h"
#include "platform/core/image.h"
#include "support/harness.h"

namespace testing_support {

struct WindowSize {
    int w, h;
    std::string text() const { return std::to_string(w) + "x" + std::to_string(h); }
};
inline constexpr WindowSize kWindowSizes[] = {{1280, 800}, {1280, 720}, {1024, 768}, {2400, 1080}};

// Options for a test game in a window of that size.
app::Options window_of(WindowSize s);
// Expects the view to cover the whole window, with no bars, and to show no more of the
// scene than a room `room_width` units wide.
void expect_view_fills(TestGame& g, WindowSize s, float room_width);
// Pixels along a frame's outermost rows and columns whose every colour channel is below
// `below`: bars, or a backdrop too small for the window.
int dark_edge_pixels(const engine::Image& f, int below);

}  // namespace testing_support
