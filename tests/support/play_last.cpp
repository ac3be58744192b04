#include "support/play_last.h"

#include "support/touch_point.h"

namespace testing_support {

void play_last_scene(TestGame& g) {
    g.seconds(0.5);
    for (engine::Vec2 bite : {engine::Vec2{-1.2f, -0.9f}, engine::Vec2{0.3f, -1.3f}, engine::Vec2{1.5f, -0.6f}}) {
        g.child_tap(bite.x, bite.y);
        g.seconds(0.4);
    }
    tap_on(g, "HomeButton");
}

}  // namespace testing_support
