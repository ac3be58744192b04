/*
 * Plays the last scene by tapping the cake at three spots and then pressing the home button. Each
 * tap must add exactly one live bite at the tapped point before the next is tried.
 */
#include "support/play_last.h"

#include <cmath>

#include "flow/last_scene.h"
#include "platform/core/world.h"
#include "support/touch_point.h"

namespace testing_support {

namespace {
std::vector<engine::GameObject*> bites(TestGame& g) {
    std::vector<engine::GameObject*> out;
    // Destroyed objects can still be in the world's list, so they are skipped to keep the counts
    // true.
    for (auto& o : g.world().objects())
        if (o->name() == FinalScene::kBiteTemplate && !o->destroyed()) out.push_back(o.get());
    return out;
}
}  // namespace

bool play_last_scene(TestGame& g) {
    const int failed = g.failed_steps();
    g.seconds(0.5);
    for (engine::Vec2 bite : {engine::Vec2{-1.2f, -0.9f}, engine::Vec2{0.3f, -1.3f}, engine::Vec2{1.5f, -0.6f}}) {
        const std::size_t before = bites(g).size();
        g.child_tap(bite.x, bite.y);
        const auto after = bites(g);
        if (!g.expect(after.size() == before + 1, "a tap on the cake at (" + std::to_string(bite.x) + ", " +
                                                      std::to_string(bite.y) + ") leaves a bite"))
            return false;
        // The newest bite is taken to be the last in the world's object order. The spots lie over
        // a unit apart, so an earlier bite picked by mistake would miss the 0.05 limit.
        const engine::Vec3 p = after.back()->world_position();
        if (!g.expect(std::hypot(p.x - bite.x, p.y - bite.y) < 0.05f, "the bite is where the tap fell")) return false;
        g.seconds(0.4);
    }
    if (!comes_to_rest(g, "HomeButton", 2, "the home button shows")) return false;
    tap_on(g, "HomeButton");
    return g.expect(!g.world().pending_scene().empty() || g.world().scene_name() != "LastScene",
                    "the home button leads on") && g.failed_steps() == failed;
}

}  // namespace testing_support
