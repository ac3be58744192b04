// What the grown-ups' panels over the game (the parental gate, the parent settings, the
// goodbye screen's question) share: rectangles in window fractions and the rounded boxes
// they are drawn with, in the game's lavender and pink with its one font.
#pragma once
#include <algorithm>
#include <cmath>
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

// The window's size in pixels: a rounded corner is laid out in whole pixel rows.
struct WindowSize {
    float w = 1280, h = 800;
};

inline constexpr engine::Color kPanelVeil{0.2f, 0.12f, 0.22f, 0.85f};    // dims the game behind a panel
inline constexpr engine::Color kPanelCard{0.96f, 0.94f, 1, 1};           // the card the panel's boxes sit on
inline constexpr engine::Color kPanelEdge{0.63f, 0.53f, 0.74f, 1};       // the card's rim
inline constexpr engine::Color kPanelShadow{0.12f, 0.06f, 0.14f, 0.45f}; // under the card and each box
inline constexpr engine::Color kPanelText{1, 0.95f, 0.98f, 1};           // boxes that only say something
inline constexpr engine::Color kPanelPink{0.97f, 0.65f, 0.8f, 1};        // a choice, or a setting that is on
inline constexpr engine::Color kPanelGrey{0.85f, 0.85f, 0.9f, 1};        // "Not now", or a setting that is off
inline constexpr engine::Color kPanelPlum{0.5f, 0.25f, 0.45f, 1};        // a pressed choice; light text on it

// One plain rectangle, with optional text centred on it (dark on a light colour, light on
// a dark one), drawn above the game.
inline void add_panel_rect(std::vector<engine::DrawOverlay>& out, WindowRect r, engine::Color color, std::string text = {},
                           float font_px = 30) {
    engine::DrawOverlay o;
    o.x = r.x, o.y = r.y, o.w = r.w, o.h = r.h;
    o.color = color;
    o.text = std::move(text);
    o.font_px = font_px;
    out.push_back(std::move(o));
}

// A box with rounded corners: one-pixel rows for the corners' arcs and one rectangle for
// the middle, so that the overlays' plain rectangles draw it crisply at any window size.
// The corner radius is a fixed share of the window's height, capped by the box's size.
inline void add_rounded_rect(std::vector<engine::DrawOverlay>& out, WindowRect r, engine::Color color, WindowSize win,
                             float radius_share = 0.02f) {
    const float rows = std::floor(std::min({radius_share * win.h, r.h * win.h / 2, r.w * win.w / 2}));
    const float px_x = 1 / std::max(1.0f, win.w), px_y = 1 / std::max(1.0f, win.h);
    for (int k = 0; k < int(rows); ++k) {
        const float dy = rows - float(k) - 0.5f;
        const float inset = (rows - std::sqrt(std::max(0.0f, rows * rows - dy * dy))) * px_x;
        const float y_top = r.y + float(k) * px_y, y_bottom = r.y + r.h - float(k + 1) * px_y;
        add_panel_rect(out, {r.x + inset, y_top, r.w - 2 * inset, px_y}, color);
        add_panel_rect(out, {r.x + inset, y_bottom, r.w - 2 * inset, px_y}, color);
    }
    add_panel_rect(out, {r.x, r.y + rows * px_y, r.w, r.h - 2 * rows * px_y}, color);
}

// A rounded box with a soft shadow under it and its text centred, the way the game's own
// buttons and cards look.
inline void add_panel_box(std::vector<engine::DrawOverlay>& out, WindowRect r, engine::Color color, WindowSize win,
                          std::string text = {}, float font_px = 30) {
    const float drop = 4 / std::max(1.0f, win.h);
    add_rounded_rect(out, {r.x, r.y + drop, r.w, r.h}, kPanelShadow, win);
    add_rounded_rect(out, r, color, win);
    if (text.empty()) return;
    // The text alone, on a see-through box of the same colour (which picks the text's shade).
    engine::Color clear = color;
    clear.a = 0;
    add_panel_rect(out, r, clear, std::move(text), font_px);
}

// The card a panel stands on: a rim, then the card, with a shadow under both.
inline void add_panel_card(std::vector<engine::DrawOverlay>& out, WindowRect r, WindowSize win) {
    const float rim_x = 4 / std::max(1.0f, win.w), rim_y = 4 / std::max(1.0f, win.h);
    add_panel_box(out, r, kPanelEdge, win);
    add_rounded_rect(out, {r.x + rim_x, r.y + rim_y, r.w - 2 * rim_x, r.h - 2 * rim_y}, kPanelCard, win, 0.017f);
}

// Text sizes that grow with the window, so the panels read the same at every size: a
// `px_at_800` text is that many pixels high in a 1280 x 800 window, and smaller in a window
// narrower than that shape, where the panels' rows are narrower too.
inline float panel_font(float px_at_800, WindowSize win) {
    return std::max(12.0f, std::round(px_at_800 * std::min(win.h, win.w / 1.6f) / 800));
}

}  // namespace app
