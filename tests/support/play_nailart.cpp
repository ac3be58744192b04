#include "support/play_nailart.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"

namespace testing_support {

namespace {
// The brush paints at its tip, this far below the finger.
constexpr float kTipBelowFinger = 1.07f;
// The decorated nail's paint area in the close-up, about 2.4 x 3.6 around the middle.
constexpr float kNailHalfWidth = 1.1f, kNailTop = 1.7f, kNailBottom = -1.7f;
constexpr float kRowStep = 0.25f;
}  // namespace

engine::Vec2 nailart_ui_point(TestGame& g, const std::string& name) {
    engine::GameObject* o = g.find(name);
    EXPECT_NE(o, nullptr) << "no active control \"" << name << "\"";
    if (!o) return {0, 0};
    const engine::Vec3 p = o->world_position();
    return {p.x / 100.0f, p.y / 100.0f};
}

void nailart_tap_ui(TestGame& g, const std::string& name) {
    const engine::Vec2 p = nailart_ui_point(g, name);
    g.child_tap(p.x, p.y);
}

void nailart_tap_object(TestGame& g, const std::string& name) {
    const engine::Vec2 p = g.where(name);
    g.child_tap(p.x, p.y);
}

void nailart_choose_finger(TestGame& g, int finger) {
    nailart_tap_object(g, "focus_" + std::to_string(finger) + "_outer");
    g.seconds(1.2);  // the hand swings in; the paint controls open after a second
}

void nailart_brush(TestGame& g, float share) {
    std::vector<engine::Vec2> zigzag;
    const float bottom = kNailTop - (kNailTop - kNailBottom) * share;
    bool left = true;
    for (float y = kNailTop; y >= bottom - 1e-4f; y -= kRowStep) {
        const float py = y + kTipBelowFinger;
        zigzag.push_back({left ? -kNailHalfWidth : kNailHalfWidth, py});
        zigzag.push_back({left ? kNailHalfWidth : -kNailHalfWidth, py});
        left = !left;
    }
    g.child_drag(zigzag);
}

void nailart_paint(TestGame& g, int paint, bool glitter) {
    nailart_tap_ui(g, glitter ? "glitter_btn" : "matte_btn");
    g.seconds(1.1);  // the grid opens after a second
    const int cell = glitter ? paint - 16 : paint;
    nailart_tap_ui(g, (glitter ? "glitter_grid_" : "matte_grid_") + std::to_string(cell));
    g.seconds(0.2);
    nailart_brush(g, 1.0f);
}

void nailart_next_step(TestGame& g, const std::string& step_button) {
    g.seconds(1.0);  // let it finish sliding in
    nailart_tap_object(g, step_button);
    g.seconds(1.2);
}

void nailart_finish_decoration(TestGame& g, int choice) {
    nailart_next_step(g, "Nail_Paint_Next");
    nailart_tap_ui(g, "animal_" + std::to_string(choice));
    nailart_tap_ui(g, "zoom_tex_in");
    nailart_tap_ui(g, "zoom_tex_in");
    nailart_next_step(g, "Animal_Next");
    nailart_tap_ui(g, "edge_cell_" + std::to_string(choice));
    nailart_next_step(g, "Pattern_Next");
    nailart_tap_ui(g, "white_" + std::to_string(choice));
    nailart_tap_ui(g, "color_" + std::to_string(choice));
    nailart_next_step(g, "White_Texture_Next");
    nailart_tap_ui(g, "sticker_cell_" + std::to_string(choice));
    nailart_tap_ui(g, "sticker_cell_" + std::to_string(choice + 1));
    // The gem lands on top of the stickers in the middle of the nail: move it to the tip.
    nailart_tap_ui(g, "gem_cell_" + std::to_string(choice));
    g.child_drag({{0, 0}, {0.3f, 0.4f}, {0.4f, 1.0f}}, 3.0f);
    nailart_next_step(g, "Stickers_Next");
    g.seconds(1.2);  // the hand returns and the main controls come back
}

void play_nail_art(TestGame& g) {
    g.seconds(0.5);
    nailart_tap_ui(g, "shape_btn");
    nailart_choose_finger(g, 2);
    nailart_paint(g, 5);
    nailart_finish_decoration(g, 2);
    g.seconds(0.5);
    nailart_tap_ui(g, "Next_button");
    g.seconds(0.7);
}

}  // namespace testing_support
