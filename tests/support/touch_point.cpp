/*
 * Turns a named object into a world point that input and waiting share: touch_point looks the
 * object up afresh at each call, tap_on taps that point, and comes_to_rest polls it until it holds
 * still on screen.
 */
#include "support/touch_point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/components.h"

namespace testing_support {

engine::Vec2 touch_point(TestGame& g, const std::string& name) {
    engine::GameObject* o = g.find(name);
    EXPECT_NE(o, nullptr) << "no active object \"" << name << "\"";
    if (!o) return {0, 0};
    const engine::Vec3 p = o->world_position();
    auto* ui = o->get_component<engine::UiElement>();
    if (!ui || !ui->canvas()) return {p.x, p.y};
    // A user-interface object sits in canvas units: through the window to the world.
    const engine::Viewport vp = g.world().viewport();
    return vp.screen_to_world(vp.canvas_to_screen({p.x, p.y}));
}

void tap_on(TestGame& g, const std::string& name) {
    const engine::Vec2 p = touch_point(g, name);
    g.child_tap(p.x, p.y);
}

bool comes_to_rest(TestGame& g, const std::string& name, double limit, const std::string& what) {
    // Starts far outside any scene so that the first poll counts as movement.
    engine::Vec2 last{1e9f, 1e9f};
    double still_since = -1;
    return g.wait_until(limit, [&] {
        // touch_point fails the test for a missing object, so one that is not active yet is simply
        // polled again.
        if (!g.find(name)) return false;
        const engine::Vec2 p = touch_point(g, name);
        const double now = g.world().time().time;
        const bool moved = std::abs(p.x - last.x) > 1e-4f || std::abs(p.y - last.y) > 1e-4f;
        last = p;
        // A place off screen restarts the count just as movement does, so a tool parked still
        // outside the view does not pass.
        if (moved || !g.on_screen(p)) {
            still_since = -1;
            return false;
        }
        if (still_since < 0) still_since = now;
        return now - still_since >= 0.2;
    }, what);
}

}  // namespace testing_support
