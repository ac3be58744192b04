// The spa played out of turn by a child, by input alone: a tool whose stage has not begun
// cannot be picked up, and a tool caught while it slides in ends up where it was going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/vexa_button.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "support/harness.h"
#include "support/play_spa.h"

using engine::Vec2;
using testing_support::TestGame;

namespace {

bool lit(TestGame& g, const std::string& button) {
    auto* o = g.find(button);
    auto* b = o ? o->get_component<VexaButton>() : nullptr;
    return b && b->enabled();
}

float alpha(const engine::GameObject& o) { return o.get_component<engine::SpriteRenderer>()->color.a; }

TEST(SpaStageOrder, TheCottonWipesNothingBeforeItsStage) {
    TestGame g;
    ASSERT_TRUE(g.load("HandSpaScene"));
    g.seconds(0.5);
    press_spa_button(g, 1);  // the soap is due
    ASSERT_FALSE(lit(g, "button1"));

    // The child takes the cotton instead and scrubs every nail with it, up and down, well
    // past each nail's ends, more often than a nail needs.
    const Vec2 rest = g.where("cotton");
    std::vector<Vec2> path{rest};
    for (auto* nail : g.world().find_with_tag("NailAlreadyGivenPolish")) {
        const auto p = nail->world_position();
        for (int stroke = 0; stroke < 7; ++stroke) {
            path.push_back({p.x, p.y - 0.9f});
            path.push_back({p.x, p.y + 0.9f});
        }
    }
    g.child_drag(path, 5.0f);
    g.seconds(3.0);  // the cotton stage's waits, had it been finished

    EXPECT_NEAR(g.where("cotton").x, rest.x, 1e-4);
    EXPECT_NEAR(g.where("cotton").y, rest.y, 1e-4);
    for (auto* nail : g.world().find_with_tag("NailAlreadyGivenPolish")) EXPECT_EQ(alpha(*nail), 1) << nail->name();
    EXPECT_FALSE(lit(g, "button5"));
    EXPECT_FALSE(g.find("indicator (4)")->get_component<engine::SpriteRenderer>()->enabled());
    // The soap's stage is still the one open, and its arrow has not moved on.
    EXPECT_FALSE(lit(g, "button2"));
}

TEST(SpaStageOrder, AToolCaughtOnItsWayInGoesWhereItWasSlidingWhenLetGo) {
    const struct {
        int stage;
        const char* tool;
        Vec2 end;  // where its slide ends
    } cases[] = {
        {1, "soap-copy", {2.18f, 1.69f}},
        {2, "shower-copy", {3.39f, -0.91f}},  // a held shower also tilts; that goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        TestGame g;
        ASSERT_TRUE(g.load("HandSpaScene"));
        g.seconds(0.5);
        for (int stage = 1; stage < c.stage; ++stage) {
            press_spa_button(g, stage);
            finish_spa_stage(g, stage);
        }
        ASSERT_TRUE(lit(g, "button" + std::to_string(c.stage)));
        const Vec2 button = g.where("button" + std::to_string(c.stage));
        g.child_tap(button.x, button.y);
        // The child grabs the part of the tool already on screen as soon as there is one, and
        // holds on past the end of its slide.
        for (int frame = 0; frame < 120 && !g.on_screen({g.where(c.tool).x - 0.4f, g.where(c.tool).y}); ++frame) g.frames(1);
        const Vec2 seen = g.where(c.tool);
        ASSERT_GT(seen.x, c.end.x + 1.5f) << "still on its way in";
        const Vec2 grip{seen.x - 0.4f, seen.y};
        g.press(grip.x, grip.y);
        g.seconds(1.2);
        const Vec2 held = g.where(c.tool);
        EXPECT_NEAR(held.x, seen.x, 0.15f) << "the slide stopped under the finger";
        if (c.stage == 2) {
            EXPECT_NEAR(g.find(c.tool)->world_euler().z, 20, 0.5f);
        }

        // It follows the finger, then goes where the slide was taking it.
        for (int i = 1; i <= 30; ++i) g.move(grip.x - i * 0.05f, grip.y - i * 0.02f);
        EXPECT_NEAR(g.where(c.tool).x, held.x - 1.5f, 1e-3);
        EXPECT_NEAR(g.where(c.tool).y, held.y - 0.6f, 1e-3);
        g.lift();
        g.frames(1);
        EXPECT_NEAR(g.where(c.tool).x, c.end.x, 1e-3);
        EXPECT_NEAR(g.where(c.tool).y, c.end.y, 1e-3);
    }
}

}  // namespace
