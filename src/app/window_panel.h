// What the grown-ups' panels over the game (the parental gate, the parent settings) share:
// rectangles in window fractions and the boxes they are drawn with.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"

namespace app {

// Panels are laid out in window fractions (0..1 across and down).
using WindowRect = engine::ScreenRect;

inline constexpr engine::Color kPanelVeil{0.2f, 0.12f, 0.22f, 0.85f};  // dims the game behind a panel
inline constexpr engine::Color kPanelText{1, 0.95f, 0.98f, 1};          // boxes that only say something
inline constexpr engine::Color kPanelPink{0.97f, 0.65f, 0.8f, 1};       // a choice, or a setting that is on
inline constexpr engine::Color kPanelGrey{0.85f, 0.85f, 0.9f, 1};       // "Not now", or a setting that is off

// One box with its text centred, drawn above the game.
inline void add_panel_box(std::vector<engine::DrawOverlay>& out, WindowRect r, engine::Color color, std::string text = {},
                          float font_px = 30) {
    out.push_back(engine::overlay_box(r, color, std::move(text), font_px));
}

}  // namespace app
