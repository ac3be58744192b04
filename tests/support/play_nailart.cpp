/*
 * Drives the nail scene with simulated taps and drags, then reads the scene's own lists, sprites
 * and counters to check that each touch took effect. play_nail_art runs the whole sequence: shape,
 * finger, paint, the later decoration steps, then next. The order matters, because each helper
 * taps controls that the step before it has opened. Most helpers return nothing, so success is
 * judged by comparing failed_steps() at the start and at the end.
 */
#include "support/play_nailart.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/render/components.h"
#include "scenes/nailart/nail_art_scene.h"
#include "support/touch_point.h"

namespace testing_support {

namespace {
// The brush paints at its tip, this far below the finger.
constexpr float kTipBelowFinger = 1.07f;
// The decorated nail's paint area in the close-up, about 2.4 x 3.6 around the middle.
constexpr float kNailHalfWidth = 1.1f, kNailTop = 1.7f, kNailBottom = -1.7f;
// Rows run from 1.7 down in steps of 0.25, so a full brushing makes 14 rows, the last at -1.55;
// the next would be -1.8, past the bottom.
constexpr float kRowStep = 0.25f;
}  // namespace

namespace {

Nail_Art_Scene* scene_of(TestGame& g) {
    auto* s = g.world().find_component<Nail_Art_Scene>();
    g.expect(s != nullptr, "the nail art scene has its script");
    return s;
}

// A missing object or renderer gives a readable placeholder, so a comparison fails with a message
// instead of dereferencing null.
std::string sprite_on(const engine::GameObject* o) {
    auto* r = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite.name : std::string("(none)");
}

// The selected finger's element of a per-finger list.
engine::GameObject* of_finger(const Nail_Art_Scene& s, const Nail_Art_Scene::Objs& list) {
    // The scene counts fingers from 0. An index outside the list gives null, which callers have to
    // handle.
    const int f = s.selected_finger();
    return f >= 0 && std::size_t(f) < list.size() ? list[std::size_t(f)].get() : nullptr;
}

// k counts from 1, as the cell names do: k = 2 reads art[1]. An out-of-range k gives a text for
// the failure message.
std::string nth(const Nail_Art_Scene::Sprites& art, int k) {
    return k >= 1 && std::size_t(k) <= art.size() ? art[std::size_t(k) - 1].name : std::string("(no such art)");
}

// Share of the selected nail's paint tiles that show `paint`.
double painted_share(TestGame& g, const Nail_Art_Scene& s, const std::string& paint) {
    engine::GameObject* nail = of_finger(s, s.appearent_nails);
    if (!nail) return 0;
    int total = 0, painted = 0;
    for (auto* t : nail->children()) {
        // Other children of the nail are left out, so they don't lower the share.
        if (t->tag() != "msk_1") continue;
        ++total;
        painted += sprite_on(t) == paint;
    }
    (void)g;
    // A nail with no tiles counts as unpainted, which also avoids dividing by zero.
    return total ? double(painted) / total : 0;
}

// Taps a cell and checks the selected finger's layer now shows the art it offers.
void choose_look(TestGame& g, const std::string& cell, const Nail_Art_Scene::Objs& layers, const std::string& wanted) {
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return;
    nailart_tap_ui(g, cell);
    const std::string shown = sprite_on(of_finger(*s, layers));
    g.expect(shown == wanted, cell + " puts " + wanted + " on the nail; it shows " + shown);
}

// Taps a sticker or gem cell and checks an item came onto the nail.
void add_item(TestGame& g, const std::string& cell) {
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return;
    // Counted before the tap, since the check wants exactly one more item, not just a nail that
    // has some.
    const std::size_t before = s->placed_items().size();
    nailart_tap_ui(g, cell);
    g.expect(s->placed_items().size() == before + 1, cell + " puts an item on the nail");
}

}  // namespace

engine::Vec2 nailart_ui_point(TestGame& g, const std::string& name) {
    engine::GameObject* o = g.find(name);
    EXPECT_NE(o, nullptr) << "no active control \"" << name << "\"";
    // EXPECT_NE records the failure but doesn't stop the test, so a missing control still yields a
    // point: the world's origin.
    if (!o) return {0, 0};
    const engine::Vec3 p = o->world_position();
    // A control at canvas x 250 is tapped at world x 2.5.
    return {p.x / 100.0f, p.y / 100.0f};
}

void nailart_tap_ui(TestGame& g, const std::string& name) {
    const engine::Vec2 p = nailart_ui_point(g, name);
    g.child_tap(p.x, p.y);
}

void nailart_tap_object(TestGame& g, const std::string& name) {
    // Scene objects need no canvas scaling, unlike the controls nailart_tap_ui handles.
    const engine::Vec2 p = g.where(name);
    g.child_tap(p.x, p.y);
}

void nailart_choose_finger(TestGame& g, int finger) {
    nailart_tap_object(g, "focus_" + std::to_string(finger) + "_outer");
    g.seconds(1.2);  // the hand swings in; the paint controls open after a second
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return;
    // `finger` counts from 1 and the scene from 0: finger 2 taps focus_2_outer and must give
    // selected_finger() == 1.
    g.expect(s->selected_finger() == finger - 1, "finger " + std::to_string(finger) + " is chosen");
    g.expect(s->matte_btn && s->matte_btn->interactable, "the paint controls open for finger " + std::to_string(finger));
}

void nailart_brush(TestGame& g, float share) {
    std::vector<engine::Vec2> zigzag;
    // With share 0.5 the bottom is 1.7 - 3.4 * 0.5 = 0. A share of 0 still brushes the top row.
    const float bottom = kNailTop - (kNailTop - kNailBottom) * share;
    bool left = true;
    // The small tolerance keeps a last row that lies right on the bottom from being lost to
    // rounding in the repeated subtraction.
    for (float y = kNailTop; y >= bottom - 1e-4f; y -= kRowStep) {
        // The finger goes above the row so that the tip lands on it: for the row at 1.7 the finger
        // is at 2.77.
        const float py = y + kTipBelowFinger;
        zigzag.push_back({left ? -kNailHalfWidth : kNailHalfWidth, py});
        zigzag.push_back({left ? kNailHalfWidth : -kNailHalfWidth, py});
        // Unused
        left = !left;
    }
    g.child_drag(zigzag);
}

void nailart_paint(TestGame& g, int paint, bool glitter) {
    nailart_tap_ui(g, glitter ? "glitter_btn" : "matte_btn");
    g.seconds(1.1);  // the grid opens after a second
    // Paint numbers run on across both grids, but the glitter cells start again at 1: paint 20 is
    // glitter_grid_4. The sprite lookup below keeps the full number.
    const int cell = glitter ? paint - 16 : paint;
    nailart_tap_ui(g, (glitter ? "glitter_grid_" : "matte_grid_") + std::to_string(cell));
    g.seconds(0.2);
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return;
    const std::string wanted = nth(s->nail_paint_sprites, paint);
    nailart_brush(g, 1.0f);
    const double share = painted_share(g, *s, wanted);
    g.expect(share > 0.8, "the brush paints the nail with " + wanted + "; " + std::to_string(int(share * 100)) +
                              "% of it shows the paint");
}

void nailart_next_step(TestGame& g, const std::string& step_button) {
    if (!comes_to_rest(g, step_button, 2, step_button + " slides in and stops on screen")) return;
    nailart_tap_object(g, step_button);
    g.seconds(1.2);
}

void nailart_finish_decoration(TestGame& g, int choice) {
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return;
    const std::string k = std::to_string(choice);
    // Read before the first step, so the wait at the end can ask for exactly one more finished
    // finger.
    const int finished = s->fingers_finished();
    nailart_next_step(g, "Nail_Paint_Next");
    choose_look(g, "animal_" + k, s->nail_textures, nth(s->patterns, choice));
    engine::GameObject* texture = of_finger(*s, s->nail_textures);
    // Measured after the texture is chosen, so the check sees only the effect of the two zoom
    // taps.
    const float scale = texture ? texture->local_scale().x : 0;
    nailart_tap_ui(g, "zoom_tex_in");
    nailart_tap_ui(g, "zoom_tex_in");
    g.expect(texture && texture->local_scale().x > scale, "zooming in makes the texture bigger");
    nailart_next_step(g, "Animal_Next");
    choose_look(g, "edge_cell_" + k, s->Nail_Edges, nth(s->edges_sprites, choice));
    nailart_next_step(g, "Pattern_Next");
    choose_look(g, "white_" + k, s->nail_textures, nth(s->white_textures, choice));
    // The white texture goes on the same layer as the animal one, so the object fetched earlier is
    // still the one to watch.
    auto* tint = texture ? texture->get_component<engine::SpriteRenderer>() : nullptr;
    const engine::Color before = tint ? tint->color : engine::Color{};
    nailart_tap_ui(g, "color_" + k);
    g.expect(tint && !(tint->color == before), "color_" + k + " tints the white texture");
    nailart_next_step(g, "White_Texture_Next");
    add_item(g, "sticker_cell_" + k);
    // Uses the neighbouring cell, so `choice` needs a sticker cell after it as well.
    add_item(g, "sticker_cell_" + std::to_string(choice + 1));
    // The gem lands on top of the stickers in the middle of the nail: move it to the tip.
    add_item(g, "gem_cell_" + k);
    // The gem was added last, so it is at the back of the list.
    engine::GameObject* gem = s->placed_items().empty() ? nullptr : s->placed_items().back().get();
    const engine::Vec3 gem_from = gem ? gem->world_position() : engine::Vec3{};
    // The drag starts at the middle, where the gem lands, and ends 1.0 higher; the check asks for
    // a rise of more than 0.5.
    g.child_drag({{0, 0}, {0.3f, 0.4f}, {0.4f, 1.0f}}, 3.0f);
    g.expect(gem && gem->world_position().y > gem_from.y + 0.5f, "the gem goes where the finger takes it");
    nailart_next_step(g, "Stickers_Next");
    // The hand returns and the main controls come back.
    g.wait_until(2.5, [&] { return s->fingers_finished() == finished + 1 && g.find("main_buttons"); },
                 "the finger is finished and the hand is back in the overview");
    g.seconds(0.3);
}

bool play_nail_art(TestGame& g) {
    // Failures from before this call are in the count already, so only new ones make the result
    // false.
    const int failed = g.failed_steps();
    Nail_Art_Scene* s = scene_of(g);
    if (!s) return false;
    g.seconds(0.5);
    const int shape = s->shape();
    nailart_tap_ui(g, "shape_btn");
    if (!g.expect(s->shape() != shape, "the shape button changes the nails' shape")) return false;
    nailart_choose_finger(g, 2);
    nailart_paint(g, 5);
    nailart_finish_decoration(g, 2);
    if (g.failed_steps() != failed) return false;
    if (!comes_to_rest(g, "Next_button", 2, "the next button is offered once a finger is done")) return false;
    nailart_tap_ui(g, "Next_button");
    g.seconds(0.7);
    // Either sign will do, as the scene change may still be pending or may already have happened.
    return g.expect(!g.world().pending_scene().empty() || g.world().scene_name() != "Nail_Art_Scene",
                    "the next button leads on") && g.failed_steps() == failed;
}

}  // namespace testing_support
