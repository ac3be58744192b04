// Taps on the grown-ups' panels over the game, at the places they are drawn.
#pragma once
#include <algorithm>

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

}  // namespace panel_taps
