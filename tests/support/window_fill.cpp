/*
 * Makes options for a test window of a given size and checks, by viewport numbers and by edge
 * pixels, that the view fills it.
 */
#include "support/window_fill.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace testing_support {

app::Options window_of(WindowSize s) {
    app::Options o;
    o.width = s.w;
    o.height = s.h;
    return o;
}

void expect_view_fills(TestGame& g, WindowSize s, float room_width) {
    const auto vp = g.world().viewport();
    EXPECT_EQ(vp.x, 0) << s.text();
    EXPECT_EQ(vp.y, 0) << s.text();
    EXPECT_EQ(vp.w, s.w);
    EXPECT_EQ(vp.h, s.h);
    // half_width is half the view's width: a room 20 units wide allows at most 10.
    EXPECT_GE(room_width / 2, vp.half_width) << "the room is " << room_width << " units wide";
}

int dark_edge_pixels(const engine::Image& f, int below) {
    int dark = 0;
    auto at = [&](int x, int y) {
        const auto* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
        dark += p[0] < below && p[1] < below && p[2] < below;
    };
    // Corners lie on a row and a column and count twice: an all-dark 4 by 3 frame gives 8 + 6 =
    // 14.
    for (int x = 0; x < f.width; ++x) at(x, 0), at(x, f.height - 1);
    for (int y = 0; y < f.height; ++y) at(0, y), at(f.width - 1, y);
    return dark;
}

}  // namespace testing_support
