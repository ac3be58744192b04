// The corner hold that opens the parent settings: only a press that began in the top-left
// corner and stayed there counts, never a finger that slid off the window's edge.
#include <gtest/gtest.h>

#include "app/parent_settings.h"
#include "panel_taps.h"
#include "support/harness.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Feeds `seconds` of frames of a press held at (x, y); true if the hold fired in any.
bool held_at(app::CornerHold& hold, float x, float y, float seconds, bool begins_here) {
    bool fired = false;
    for (float t = 0; t < seconds; t += kFrame) {
        fired |= hold.update(begins_here && t == 0, true, x, y, kFrame);
        begins_here = begins_here && t != 0;
    }
    return fired;
}

}  // namespace

TEST(CornerHold, CountsOnlyAPressThatBeganInTheCornerAndStayedInTheWindow) {
    struct Row { const char* what; float x, y; bool fires; };
    const Row rows[] = {
        {"in the corner", 0.02f, 0.02f, true},
        {"on the corner's edge", app::CornerHold::kSize, app::CornerHold::kSize, true},
        {"beside the corner", 0.2f, 0.02f, false},
        {"off the window's left edge", -0.5f, 0.02f, false},
        {"off the window's top edge", 0.02f, -0.3f, false},
        {"far off at the top left", -4.6f, -0.7f, false},
    };
    for (const Row& r : rows) {
        app::CornerHold hold;
        EXPECT_EQ(held_at(hold, r.x, r.y, 3.2f, true), r.fires) << r.what;
    }
}

TEST(CornerHold, APressThatBeganElsewhereOrLeftTheCornerNeverFires) {
    app::CornerHold hold;
    // Pressed in the middle, then slid into the corner and held there.
    EXPECT_FALSE(hold.update(true, true, 0.5f, 0.5f, kFrame));
    EXPECT_FALSE(held_at(hold, 0.02f, 0.02f, 4, false));
    hold.update(false, false, 0, 0, kFrame);
    // Pressed in the corner, slid off the window and back: the press no longer counts.
    EXPECT_FALSE(hold.update(true, true, 0.02f, 0.02f, kFrame));
    EXPECT_FALSE(held_at(hold, -0.2f, 0.02f, 0.5f, false));
    EXPECT_FALSE(held_at(hold, 0.02f, 0.02f, 4, false));
    hold.update(false, false, 0, 0, kFrame);
    // A fresh press in the corner fires once, after three seconds.
    EXPECT_FALSE(held_at(hold, 0.02f, 0.02f, 2.9f, true));
    EXPECT_TRUE(held_at(hold, 0.02f, 0.02f, 0.2f, false));
    EXPECT_FALSE(held_at(hold, 0.02f, 0.02f, 3.5f, false));
}

// A child drags a tool off the top-left edge of the window and keeps the finger there: the
// parent settings stay shut. Only a press begun in the corner opens them (behind the
// grown-ups' question).
TEST(CornerHold, ADragOffTheTopLeftOfTheWindowKeepsTheSettingsShut) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.5);
    const engine::Vec2 middle = panel_taps::at(g, 0.3f, 0.3f), corner = panel_taps::at(g, 0.02f, 0.02f);
    const engine::Vec2 beyond = panel_taps::at(g, -0.6f, -0.2f);
    {
        testing_support::OffScreenDrag off(g);
        g.press(middle.x, middle.y);
        for (int i = 1; i <= 30; ++i) {
            const float u = float(i) / 30;
            g.move(middle.x + (beyond.x - middle.x) * u, middle.y + (beyond.y - middle.y) * u);
        }
        g.seconds(4);
        EXPECT_FALSE(g.session().parental_gate().showing()) << "held off the window's edge";
        g.move(corner.x, corner.y);  // back into the corner, still the same press
        g.seconds(4);
        EXPECT_FALSE(g.session().parental_gate().showing()) << "slid into the corner";
        g.lift();
    }
    g.press(corner.x, corner.y);
    g.seconds(3.2);
    g.lift();
    // The settings always ask first: the hold brings up the grown-ups' question.
    EXPECT_TRUE(g.session().parental_gate().showing());
    EXPECT_FALSE(g.session().settings_panel().showing());
}
