#include "support/touch_point.h"

#include <gtest/gtest.h>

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

}  // namespace testing_support
