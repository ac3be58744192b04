// Taps on the grown-ups' panels over the game, at the places they are drawn.
#pragma once
#include <algorithm>

#include "app/parent_settings.h"
#include "app/parental_gate.h"
#include "support/harness.h"

namespace panel_taps {

// Where a point given in window fractions is, in world units, for a tap.
inline engine::Vec2 at(testing_support::TestGame& g, float fx, float fy) {
    const auto& in = g.world().input();
    const engine::Vec3 p = g.world().screen_to_world({fx * in.window_w, fy * in.window_h});
    return {p.x, p.y};
}

inline engine::Vec2 centre(testing_support::TestGame& g, app::WindowRect r) { return at(g, r.x + r.w / 2, r.y + r.h / 2); }

// Taps the gate's button showing `number`.
inline void tap_number(testing_support::TestGame& g, int number) {
    const auto& c = g.session().parental_gate().question().choices;
    const auto i = std::find(c.begin(), c.end(), number) - c.begin();
    ASSERT_LT(std::size_t(i), c.size()) << number << " is not among the choices";
    const engine::Vec2 p = centre(g, app::ParentalGate::button(int(i)));
    g.child_tap(p.x, p.y);
}

// Answers the showing gate as a grown-up: both named numbers, in order.
inline void answer_gate(testing_support::TestGame& g) {
    const auto answer = g.session().parental_gate().question().answer;
    tap_number(g, answer[0]);
    tap_number(g, answer[1]);
}

// A grown-up holds the window's top-left corner for `seconds` (long enough, by default, for
// the gate of the settings to show), then lets go.
inline void hold_corner(testing_support::TestGame& g, double seconds = 3.2) {
    const engine::Vec2 corner = at(g, 0.02f, 0.02f);
    g.press(corner.x, corner.y);
    g.seconds(seconds);
    g.lift();
}

// Taps a row of the showing settings panel.
inline void tap_row(testing_support::TestGame& g, std::string_view row) {
    const engine::Vec2 p = centre(g, app::SettingsPanel::row(row));
    g.child_tap(p.x, p.y);
}

}  // namespace panel_taps
