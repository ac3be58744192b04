/*
 * Plays the room decorating scene by touch: furnish_room scrolls, fills and redecorates the room,
 * and press_next leaves it. Under both, choose makes a plain tap, while place, cover and
 * drop_in_bin compare the room before and after to prove the touch worked. Drag points are
 * relative to the view's centre, so the camera's x is added whenever one is turned into a world
 * point. A category has to be open before its cells are tapped, and closed with Back before
 * another is opened.
 */
#include "support/play_room.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/components.h"
#include "support/touch_point.h"

namespace testing_support {
namespace room_play {

float view_x(TestGame& g) { return g.where("Main Camera").x; }

void settle(TestGame& g) { g.seconds(1.2); }

// Any name other than "ArrowLeft" is judged as a scroll to the right. The view has to move more
// than 0.5 units, so a slight drift doesn't pass.
void hold_arrow(TestGame& g, const std::string& arrow, double seconds) {
    const float before = view_x(g);
    const engine::Vec2 at = g.where(arrow);
    g.press(at.x, at.y);
    g.seconds(seconds);
    g.lift();
    g.seconds(0.2);
    const float moved = view_x(g) - before;
    g.expect(arrow == "ArrowLeft" ? moved < -0.5f : moved > 0.5f,
             "holding " + arrow + " scrolls the room its way; the view moved " + std::to_string(moved));
}

int placed(TestGame& g) {
    engine::GameObject* furniture = g.find("Furniture");
    if (!g.expect(furniture != nullptr, "the room has its furniture")) return 0;
    int n = 0;
    // Destroyed children can still be in the list, so they are skipped rather than counted.
    for (engine::GameObject* o : furniture->children()) n += !o->destroyed();
    return n;
}

namespace {
// Takes the last live child as the newest, which relies on new pieces being added at the end of
// the list. Gives null when there is none.
engine::GameObject* newest_piece(TestGame& g) {
    engine::GameObject* furniture = g.find("Furniture");
    engine::GameObject* last = nullptr;
    if (furniture)
        for (engine::GameObject* o : furniture->children())
            if (!o->destroyed()) last = o;
    return last;
}

std::string sprite_of(TestGame& g, const char* name) {
    auto* o = g.find(name);
    auto* r = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    // A disabled renderer counts as showing nothing, so cover fails if the surface is hidden after
    // the tap.
    return r && r->enabled() ? r->sprite.name : std::string();
}
}  // namespace

void place(TestGame& g, const std::string& cell, engine::Vec2 to) {
    const int before = placed(g);
    choose(g, cell);
    // Stops here if no piece came in, as newest_piece would then return an older piece or null.
    if (!g.expect(placed(g) == before + 1, cell + " puts a piece in the room")) return;
    engine::GameObject* piece = newest_piece(g);
    const engine::Vec3 start = piece->world_position();
    // The drag begins at the view's centre, so the new piece has to be lying there.
    drag_in_view(g, {0, 0}, to);
    const engine::Vec3 end = piece->world_position();
    // Compares the distance travelled with the one asked for: asked (2, -0.6) and moved (1.9,
    // -0.5), the error is (-0.1, 0.1), about 0.14, which passes.
    const float dx = end.x - start.x - to.x, dy = end.y - start.y - to.y;
    g.expect(std::hypot(dx, dy) < 0.3f, "the finger carries " + piece->name() + " where it goes; it is " +
                                            std::to_string(std::hypot(dx, dy)) + " away");
}

void cover(TestGame& g, const std::string& cell, const char* surface) {
    const std::string before = sprite_of(g, surface);
    choose(g, cell);
    const std::string after = sprite_of(g, surface);
    // The cell has to offer something other than what the surface already shows, or the check
    // fails.
    g.expect(!after.empty() && after != before, cell + " changes " + surface + "; it shows \"" + after + "\"");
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
    // Only x is shifted, because the room scrolls sideways: with the view at -3, an offset of 2
    // becomes world x -1.
    const float x = view_x(g);
    g.child_drag({{x + from.x, from.y}, {x + to.x, to.y}});
}

void drop_in_bin(TestGame& g, engine::Vec2 from) {
    const int before = placed(g);
    // The bin shows where the tray is, once the piece is held.
    const engine::Vec2 bin = g.where("Tray");
    const float x = view_x(g);
    // Only the start is shifted by the view; the bin's position is already in world units.
    g.child_drag({{x + from.x, from.y}, bin});
    g.seconds(0.6);  // it flies in and shrinks away
    g.wait_until(1.0, [&] { return placed(g) == before - 1; }, "a piece dropped in the bin goes");
}

}  // namespace room_play

bool furnish_room(TestGame& g) {
    using namespace room_play;
    const int failed = g.failed_steps();
    settle(g);
    // To the left end: two beds, one each side of the middle, and a frame on the wall.
    hold_arrow(g, "ArrowLeft", 2.0);
    open_category(g, 3);
    place(g, "BedCell_1", {-2.0f, -0.6f});
    // Both beds are measured from the view's centre, not from each other, so -2 and 2 leave them
    // about 4 units apart.
    place(g, "BedCell_2", {2.0f, -0.6f});
    back_to_categories(g);
    open_category(g, 5);
    place(g, "FrameCell_3", {0.2f, 2.0f});
    back_to_categories(g);
    // New wallpaper and floor.
    open_category(g, 1);
    cover(g, "WallpaperCell_2", "BackWallpaper");
    back_to_categories(g);
    open_category(g, 2);
    cover(g, "FloorCell_3", "Floors");
    back_to_categories(g);
    // To the right end: a window, a lamp, a plant, a shelf and a rug.
    hold_arrow(g, "ArrowRight", 3.5);
    open_category(g, 4);
    place(g, "DoorCell_1", {-1.8f, 1.6f});
    back_to_categories(g);
    open_category(g, 6);
    place(g, "LampCell_2", {2.4f, -0.3f});
    back_to_categories(g);
    open_category(g, 7);
    place(g, "PlantCell_1", {-2.6f, -0.6f});
    back_to_categories(g);
    open_category(g, 9);
    place(g, "ShelfCell_3", {1.6f, 2.0f});
    back_to_categories(g);
    open_category(g, 8);
    place(g, "RugCell_2", {0.3f, -1.1f});
    // A second plant goes straight into the bin.
    back_to_categories(g);
    open_category(g, 7);
    const int before = placed(g);
    // Uses choose instead of place, so the plant stays at the centre, where the drag to the bin
    // picks it up.
    choose(g, "PlantCell_3");
    g.expect(placed(g) == before + 1, "PlantCell_3 puts a piece in the room");
    drop_in_bin(g, {0, 0});
    back_to_categories(g);
    return g.failed_steps() == failed;
}

bool press_next(TestGame& g) {
    const int failed = g.failed_steps();
    if (!comes_to_rest(g, "next-button", 2, "the room's next button is at rest on screen")) return false;
    const engine::Vec2 next = g.where("next-button");
    g.child_tap(next.x, next.y);
    return g.expect(!g.world().pending_scene().empty() || g.world().scene_name() != "RoomDecorationSCene",
                    "the room's next button leads on") && g.failed_steps() == failed;
}

// If furnishing failed, next is not pressed.
bool play_room(TestGame& g) { return furnish_room(g) && press_next(g); }

}  // namespace testing_support
