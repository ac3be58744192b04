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
    EXPECT_GE(room_width / 2, vp.half_width) << "the room is " << room_width << " units wide";
}

}  // namespace testing_support
