// What the grown-ups' panels over the game (the parental gate, the parent settings) share:
// rectangles in window fractions and the boxes they are drawn with.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"

namespace app {

// A rectangle of the window, in fractions (0..1 across and down).
struct WindowRect {
    float x, y, w, h;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

inline constexpr engine::Color kPanelVeil{0.2f, 0.12f, 0.22f, 0.85f};  // dims the game behind a panel
inline constexpr engine::Color kPanelText{1, 0.95f, 0.98f, 1};          // boxes that only say something
inline constexpr engine::Color kPanelPink{0.97f, 0.65f, 0.8f, 1};       // a choice, or a setting that is on
inline constexpr engine::Color kPanelGrey{0.85f, 0.85f, 0.9f, 1};       // "Not now", or a setting that is off

// One box with its text centred, drawn above the game.
inline void add_panel_box(std::vector<engine::DrawOverlay>& out, WindowRect r, engine::Color color, std::string text = {},
                          float font_px = 30) {
    engine::DrawOverlay o;
    o.x = r.x, o.y = r.y, o.w = r.w, o.h = r.h;
    o.color = color;
    o.text = std::move(text);
    o.font_px = font_px;
    out.push_back(std::move(o));
}

}  // namespace app
