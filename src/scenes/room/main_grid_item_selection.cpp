/*
 * Runs the room screen: start() looks up the scene objects by name and sets the camera's fit, then
 * update() scrolls the view each frame while left_ch or right_ch is set by the arrow handlers.
 * main_grid_selection() swaps the main grid for one sub-grid, whose cells end in place() or
 * change_surface() with a number k counted from 1. The x of main ties these together: scrolling
 * moves it, and new pieces and sparkles appear at it.
 */
#include "scenes/room/main_grid_item_selection.h"

#include <string>

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "gallery/tovrin_screenshot.h"
#include "interaction/drag_support.h"
#include "platform/core/world.h"
#include "platform/render/particles_component.h"
#include "toolkit/tovrin.h"

using drag_support::fault;
using tovrin_namespace::tovrin;

ENGINE_COMPONENT(MainGridItemSelection)

void MainGridItemSelection::describe(engine::Describe<MainGridItemSelection>& d) {
    d.ENGINE_FIELD(main_grid)
        .ENGINE_FIELD(SubGrid)
        .ENGINE_FIELD(sub_grids)
        .ENGINE_FIELD(main)
        .ENGINE_FIELD(main_2)
        .ENGINE_FIELD(bin)
        .ENGINE_FIELD(walls)
        .ENGINE_FIELD(floor)
        .ENGINE_FIELD(buttonClickSound)
        .ENGINE_FIELD(dragSound)
        // the arrows
        .ENGINE_OP(left_btn_down)
        .ENGINE_OP(left_btn_up)
        .ENGINE_OP(right_btn_down)
        .ENGINE_OP(right_btn_up)
        // the main grid and the back cell of every sub-grid
        .ENGINE_OP(main_but_function)
        .ENGINE_OP(main_grid_selection)
        // the sub-grids' cells
        .ENGINE_OP(bed_inst_function)
        .ENGINE_OP(window_inst_function)
        .ENGINE_OP(frame_inst_function)
        .ENGINE_OP(lamp_inst_function)
        .ENGINE_OP(plant_inst_function)
        .ENGINE_OP(rug_inst_function)
        .ENGINE_OP(shelf_inst_function)
        .ENGINE_OP(wall_change_fun)
        .ENGINE_OP(floor_change_fun)
        // the next button
        .ENGINE_OP(next_btn_click)
        .looks_up({kNextButton, kBackWallpaper, kFloors, kCamera, kHint, kArrowLeft, kArrowRight, kCameraButton,
                   kGalleryButton, tovrin::kHitBurst});
}

// ---- start and the per-frame scroll

void MainGridItemSelection::start() {
    engine::World& w = world();
    // Found now, while they are active: the surfaces' renderers start off, the objects stay active.
    back_wallpaper_ = w.find_ref(kBackWallpaper);
    // start() carries on without it; change_surface() tests the reference again at each choice, so
    // only wallpaper changes are lost.
    if (!back_wallpaper_) fault(*this, "no BackWallpaper");
    floors_ = w.find_ref(kFloors);
    if (!floors_) fault(*this, "no Floors");
    burst_ = w.find_ref(tovrin::kHitBurst);
    // The hint and the arrows' fading are looks only: without them the room plays the same.
    hint_ = w.find_ref(kHint);
    arrow_left_ = w.find_ref(kArrowLeft);
    arrow_right_ = w.find_ref(kArrowRight);
    if (auto* hint = hint_.get()) tovrin::bounce_y(hint, kHintBounceY, kHintBounceSeconds);
    camera_button_ = w.find_ref(kCameraButton);
    gallery_button_ = w.find_ref(kGalleryButton);

    fit_camera();
    if (auto* facade = TovrinAds::instance.get()) facade->Hide_Banner();
    next_ = w.find_ref(kNextButton);
    if (auto* next = next_.get()) tovrin::move_y_ease(next, kNextButtonY, 1.0f, "spring");
    else fault(*this, "no next-button");
    // Comes after the lookups because it works on the references they fill. update() repeats it
    // every frame.
    keep_controls_at_sides();
}

void MainGridItemSelection::keep_controls_at_sides() {
    const engine::Viewport vp = world().viewport();
    const float half = vp.half_width;
    // The camera and gallery buttons are placed in canvas units, so the window's half width is
    // divided by the canvas scale. With vp.w 1600 and a scale of 2 it is 400, which puts the
    // camera button at x 310 and the gallery button at 160.
    const float canvas_half = vp.w * 0.5f / vp.canvas_scale();
    auto at_x = [](engine::GameObject* o, float x) {
        if (!o) return;
        const engine::Vec3 p = o->local_position();
        // Only x is replaced, so the next button's slide in y goes on undisturbed, and nothing is
        // written while x already fits.
        if (p.x != x) o->set_local_position({x, p.y, p.z});
    };
    at_x(arrow_left_.get(), -(half - kArrowInset));
    at_x(arrow_right_.get(), half - kArrowInset);
    at_x(next_.get(), -(half - kNextInset));
    at_x(camera_button_.get(), canvas_half - kCameraButtonInset);
    at_x(gallery_button_.get(), canvas_half - kGalleryButtonInset);
}

void MainGridItemSelection::fit_camera() {
    engine::GameObject* o = world().find(kCamera);
    auto* cam = o ? o->get_component<engine::Camera>() : nullptr;
    if (!cam) return fault(*this, "no camera on \"Main Camera\"");
    cam->stretch_to_fit = false;
    cam->aspect = kNarrowestAspect;
    cam->max_aspect = kWidestAspect;
}

// The scroll moves by a fixed step per frame, not per second: the test comes before the
// step, so the view may end up to one step beyond a limit. Both arrows held cancel out.
void MainGridItemSelection::update() {
    // The back key leads home, unless the gallery in front takes it.
    if (world().input().escape_down && !Tovrin_ScreenShot::back_key_taken(world())) LoadingScene::go_to(world(), 0);
    engine::GameObject* view = main.get();
    // Without a view the frame ends here, so the arrows' fading and the side layout are skipped as
    // well.
    if (!view) return;
    if (left_ch && view->world_position().x > -kScrollLimit)
        view->set_world_position({view->world_position().x - kScrollStep, 0, kViewZ});
    // Reads the position again, after any left step, which is how two held arrows cancel out.
    // Going right from 0, the view reaches about 4.75, still under 4.79, takes one more step to
    // about 4.80 and stops.
    if (right_ch && view->world_position().x < kScrollLimit)
        view->set_world_position({view->world_position().x + kScrollStep, 0, kViewZ});
    show_arrow_ends();
    keep_controls_at_sides();  // the window may have changed shape
}

void MainGridItemSelection::show_arrow_ends() {
    const float x = main ? main->world_position().x : 0;
    auto fade = [](engine::GameObject* arrow, bool at_end) {
        if (auto* sr = arrow ? arrow->get_component<engine::SpriteRenderer>() : nullptr)
            sr->color.a = at_end ? kArrowAtEndOpacity : 1.0f;
    };
    // The exact opposite of the scroll tests in update(): an arrow fades just when its next step
    // would be refused.
    fade(arrow_left_.get(), x <= -kScrollLimit);
    fade(arrow_right_.get(), x >= kScrollLimit);
}

void MainGridItemSelection::hide_hint() {
    if (auto* hint = hint_.get()) {
        // Ends the bounce begun in start() before the hint is hidden. Later category choices come
        // through here again and change nothing visible.
        tovrin::stop_tweens(hint);
        hint->set_active(false);
    }
}

// ---- arrows

void MainGridItemSelection::left_btn_down() {
    if (auto* s = dragSound.get()) s->play();
    left_ch = true;
}

void MainGridItemSelection::left_btn_up() {
    if (auto* s = dragSound.get()) s->stop();
    left_ch = false;
}

void MainGridItemSelection::right_btn_down() {
    if (auto* s = dragSound.get()) s->play();
    right_ch = true;
}

void MainGridItemSelection::right_btn_up() {
    if (auto* s = dragSound.get()) s->stop();
    right_ch = false;
}

// ---- grids

void MainGridItemSelection::click() {
    if (auto* s = buttonClickSound.get()) s->play();
}

void MainGridItemSelection::choice_cues() {
    if (engine::GameObject* burst = burst_.get()) {
        const float x = main ? main->world_position().x : 0;
        // One burst object serves every choice, so it is first moved to where the view stands now.
        burst->set_world_position({x, 0, kBurstZ});
        if (auto* p = burst->get_component<engine::ParticleEffect>()) p->play();
    }
    click();
}

void MainGridItemSelection::show_sub_grid(std::int32_t k) {
    // One pass turns sub-grid k on and the others off; with k of 0 no index matches and all go
    // off. A list shorter than kSubGrids is fine, and entries beyond the ninth are left alone.
    for (int i = 0; i < kSubGrids && i < static_cast<int>(sub_grids.size()); ++i)
        if (auto* g = sub_grids[static_cast<std::size_t>(i)].get()) g->set_active(i == k - 1);
}

void MainGridItemSelection::main_but_function() {
    click();
    if (auto* s = SubGrid.get()) s->set_active(false);
    show_sub_grid(0);  // hides all nine
    if (auto* g = main_grid.get()) g->set_active(true);
}

void MainGridItemSelection::main_grid_selection(std::int32_t k) {
    // The cues and the hint come before the check on k, so a category that opens nothing still
    // answers the tap.
    choice_cues();
    hide_hint();
    // A category without a sub-grid leaves the grids as they are.
    if (k < 1 || k > kSubGrids || k > static_cast<std::int32_t>(sub_grids.size()) ||
        !sub_grids[static_cast<std::size_t>(k - 1)])
        return;
    // Reached only when sub-grid k exists, so the main grid stays up for a category that cannot
    // open.
    if (auto* g = main_grid.get()) g->set_active(false);
    if (auto* s = SubGrid.get()) s->set_active(true);
    show_sub_grid(k);
}

// Every press makes another copy, in the middle of the view on the room's floor plane.
void MainGridItemSelection::place(std::string_view prefix, std::int32_t k) {
    choice_cues();
    // There is no upper limit on k here: a number without a template ends at the null check below.
    if (k < 1) return;
    const float x = main ? main->world_position().x : 0;
    // The template's name is the prefix followed by k, so place("Lamp", 3) asks for "Lamp3". The
    // piece is created without a parent, at the view's x, and joins main_2 afterwards.
    engine::GameObject* piece = world().instantiate_template(std::string(prefix) + std::to_string(k), nullptr,
                                                             engine::Vec3{x, 0, 0});
    if (!piece) return;  // the world has logged the missing template
    piece->set_world_euler({0, 0, 0});
    if (auto* parent = main_2.get()) piece->set_parent(parent, true);
}

void MainGridItemSelection::bed_inst_function(std::int32_t k) { place("Bed", k); }
// The window cells use the templates named "Door": k of 2 places "Door2".
void MainGridItemSelection::window_inst_function(std::int32_t k) { place("Door", k); }
void MainGridItemSelection::frame_inst_function(std::int32_t k) { place("Frame", k); }
void MainGridItemSelection::lamp_inst_function(std::int32_t k) { place("Lamp", k); }
void MainGridItemSelection::plant_inst_function(std::int32_t k) { place("Plant", k); }
void MainGridItemSelection::rug_inst_function(std::int32_t k) { place("Rug", k); }
void MainGridItemSelection::shelf_inst_function(std::int32_t k) { place("Shelf", k); }

void MainGridItemSelection::change_surface(engine::GameObject* surface, std::string_view name,
                                           const std::vector<engine::Sprite>& list, std::int32_t k) {
    choice_cues();
    // With six entries in the list, k of 6 picks element 5, while 0 and 7 change nothing although
    // the cues have already played.
    if (k < 1 || k > static_cast<std::int32_t>(list.size())) return;
    if (!surface) return fault(*this, std::string("no ") + std::string(name));
    auto* sr = surface->get_component<engine::SpriteRenderer>();
    if (!sr) return fault(*this, std::string("no sprite renderer on ") + std::string(name));
    // The surface's renderer starts off, so the first choice has to switch it on or the new sprite
    // would not show.
    sr->set_enabled(true);
    sr->sprite = list[static_cast<std::size_t>(k - 1)];
}

void MainGridItemSelection::wall_change_fun(std::int32_t k) {
    change_surface(back_wallpaper_.get(), kBackWallpaper, walls, k);
}

void MainGridItemSelection::floor_change_fun(std::int32_t k) { change_surface(floors_.get(), kFloors, floor, k); }

// ---- next

void MainGridItemSelection::next_btn_click() { LoadingScene::go_to(world(), 5); }
