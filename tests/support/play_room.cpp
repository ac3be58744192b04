#include "support/play_room.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/touch_point.h"

namespace testing_support {
namespace room_play {

float view_x(TestGame& g) { return g.where("Main Camera").x; }

void settle(TestGame& g) { g.seconds(1.2); }

void hold_arrow(TestGame& g, const std::string& arrow, double seconds) {
    const engine::Vec2 at = g.where(arrow);
    g.press(at.x, at.y);
    g.seconds(seconds);
    g.lift();
    g.seconds(0.2);
}

void open_category(TestGame& g, int k) {
    const engine::Vec2 at = touch_point(g, "Category_" + std::to_string(k));
    g.child_tap(at.x, at.y);
}

void choose(TestGame& g, const std::string& cell) {
    const engine::Vec2 at = touch_point(g, cell);
    g.child_tap(at.x, at.y);
}

void back_to_categories(TestGame& g) { choose(g, "Back"); }

void drag_in_view(TestGame& g, engine::Vec2 from, engine::Vec2 to) {
    const float x = view_x(g);
    g.child_drag({{x + from.x, from.y}, {x + to.x, to.y}});
}

void drop_in_bin(TestGame& g, engine::Vec2 from) {
    // The bin shows where the tray is, once the piece is held.
    const engine::Vec2 bin = g.where("Tray");
    const float x = view_x(g);
    g.child_drag({{x + from.x, from.y}, bin});
    g.seconds(0.6);  // it flies in and shrinks away
}

}  // namespace room_play

void furnish_room(TestGame& g) {
    using namespace room_play;
    settle(g);
    // To the left end: two beds, one each side of the middle, and a frame on the wall.
    hold_arrow(g, "ArrowLeft", 2.0);
    open_category(g, 3);
    choose(g, "BedCell_1");
    drag_in_view(g, {0, 0}, {-2.0f, -0.6f});
    choose(g, "BedCell_2");
    drag_in_view(g, {0, 0}, {2.0f, -0.6f});
    back_to_categories(g);
    open_category(g, 5);
    choose(g, "FrameCell_3");
    drag_in_view(g, {0, 0}, {0.2f, 2.0f});
    back_to_categories(g);
    // New wallpaper and floor.
    open_category(g, 1);
    choose(g, "WallpaperCell_2");
    back_to_categories(g);
    open_category(g, 2);
    choose(g, "FloorCell_3");
    back_to_categories(g);
    // To the right end: a window, a lamp, a plant, a shelf and a rug.
    hold_arrow(g, "ArrowRight", 3.5);
    open_category(g, 4);
    choose(g, "DoorCell_1");
    drag_in_view(g, {0, 0}, {-1.8f, 1.6f});
    back_to_categories(g);
    open_category(g, 6);
    choose(g, "LampCell_2");
    drag_in_view(g, {0, 0}, {2.4f, -0.3f});
    back_to_categories(g);
    open_category(g, 7);
    choose(g, "PlantCell_1");
    drag_in_view(g, {0, 0}, {-2.6f, -0.6f});
    back_to_categories(g);
    open_category(g, 9);
    choose(g, "ShelfCell_3");
    drag_in_view(g, {0, 0}, {1.6f, 2.0f});
    back_to_categories(g);
    open_category(g, 8);
    choose(g, "RugCell_2");
    drag_in_view(g, {0, 0}, {0.3f, -1.1f});
    // A second plant goes straight into the bin.
    back_to_categories(g);
    open_category(g, 7);
    choose(g, "PlantCell_3");
    drop_in_bin(g, {0, 0});
    back_to_categories(g);
}

void press_next(TestGame& g) {
    const engine::Vec2 next = g.where("next-button");
    g.child_tap(next.x, next.y);
}

void play_room(TestGame& g) {
    furnish_room(g);
    press_next(g);
}

}  // namespace testing_support
