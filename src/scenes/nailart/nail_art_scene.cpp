/*
 * Takes one finger at a time through a fixed chain of decoration steps. Nail_Selection_Fun stores
 * the finger in sel_finger, and the tools for a single nail find their object with it through
 * selected(). The step buttons' coroutines slide their own button away, hide its grid and, after a
 * wait, bring in the next step; Gems_Next closes the chain by going back to the whole hand and
 * counting the finger. The lookup helpers give null for an empty reference or an index outside its
 * list, and their callers then skip that piece of work.
 */
#include "scenes/nailart/nail_art_scene.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "gallery/screenshot_viewer.h"
#include "interaction/drag_support.h"
#include "interaction/items_drag.h"
#include "interaction/mask_script.h"
#include "interaction/rotation_manager.h"
#include "platform/core/world.h"
#include "toolkit/tovrin.h"

ENGINE_COMPONENT(Nail_Art_Scene)

using tovrin_namespace::tovrin;

// The names given to looks_up at the end include the nine that start() resolves by name.
void Nail_Art_Scene::describe(engine::Describe<Nail_Art_Scene>& d) {
    d.ENGINE_FIELD(Hand)
        .ENGINE_FIELD(nails)
        .ENGINE_FIELD(nails_shades_lst)
        .ENGINE_FIELD(nails_w_shades_lst)
        .ENGINE_FIELD(appearent_nails)
        .ENGINE_FIELD(nail_shape)
        .ENGINE_FIELD(nail_shades_sp)
        .ENGINE_FIELD(nail_w_shades_sp)
        .ENGINE_FIELD(nail_textures)
        .ENGINE_FIELD(patterns)
        .ENGINE_FIELD(white_textures)
        .ENGINE_FIELD(bgs)
        .ENGINE_FIELD(inner_bg)
        .ENGINE_FIELD(outer_bg)
        .ENGINE_FIELD(focus_1_outer)
        .ENGINE_FIELD(focus_1_inner)
        .ENGINE_FIELD(focus_2_outer)
        .ENGINE_FIELD(focus_2_inner)
        .ENGINE_FIELD(focus_3_outer)
        .ENGINE_FIELD(focus_3_inner)
        .ENGINE_FIELD(focus_4_outer)
        .ENGINE_FIELD(focus_4_inner)
        .ENGINE_FIELD(focus_5_outer)
        .ENGINE_FIELD(focus_5_inner)
        .ENGINE_FIELD(outer_focuses)
        .ENGINE_FIELD(inner_focuses)
        .ENGINE_FIELD(del_focuses)
        .ENGINE_FIELD(done_focuses)
        .ENGINE_FIELD(nail_paint_sprites)
        .ENGINE_FIELD(Brush)
        .ENGINE_FIELD(brush_col)
        .ENGINE_FIELD(main_buttons)
        .ENGINE_FIELD(matte_grid)
        .ENGINE_FIELD(glitter_grid)
        .ENGINE_FIELD(animal_texture_grid)
        .ENGINE_FIELD(pattern_grid)
        .ENGINE_FIELD(white_texture_grid)
        .ENGINE_FIELD(stickers_grid)
        .ENGINE_FIELD(gems_grid)
        .ENGINE_FIELD(glove)
        .ENGINE_FIELD(ring)
        .ENGINE_FIELD(gloves)
        .ENGINE_FIELD(rings)
        .ENGINE_FIELD(matte_btn)
        .ENGINE_FIELD(glitter_btn)
        .ENGINE_FIELD(Gallery_Canvas)
        .ENGINE_FIELD(UI_Elements)
        .ENGINE_FIELD(Next_button)
        .ENGINE_FIELD(grid_w_textures)
        .ENGINE_FIELD(color_pallet)
        .ENGINE_FIELD(clrs)
        .ENGINE_FIELD(brush_sprites)
        .ENGINE_FIELD(Nail_Edges)
        .ENGINE_FIELD(edges_sprites)
        .ENGINE_FIELD(zoom_ins)
        .ENGINE_FIELD(zoom_tex)
        .ENGINE_FIELD(sel_nail_paint)
        // the hand, the fingers and the shape control
        .ENGINE_OP(nail_shape_button_fun)
        .ENGINE_OP(hand_button_fun)
        .ENGINE_OP(Nail_Selection_Fun)
        // the paint grids' controls
        .ENGINE_OP(matte_grid_active_fun)
        .ENGINE_OP(glitter_grid_active_fun)
        // the step buttons
        .ENGINE_OP(Nail_Paint_Next)
        .ENGINE_OP(Animal_Next)
        .ENGINE_OP(pattern_Next)
        .ENGINE_OP(White_Texture_Next)
        .ENGINE_OP(Stickers_Next)
        .ENGINE_OP(Gems_Next)
        // the way out
        .ENGINE_OP(appear_neaxt_level)
        .ENGINE_OP(Next_level)
        // grid cells
        .ENGINE_OP(matte_nail_paint_sel_but)
        .ENGINE_OP(texture_change_fun)
        .ENGINE_OP(white_texture_change_fun)
        .ENGINE_OP(Edge_Change_Fun)
        .ENGINE_OP(color_function)
        .ENGINE_OP(stickers_but_fun)
        .ENGINE_OP(gems_but_fun)
        // whole-hand controls
        .ENGINE_OP(bgs_Function)
        .ENGINE_OP(glove_but_fun)
        .ENGINE_OP(ring_but_fun)
        // zoom and gallery controls
        .ENGINE_OP(zoom_in)
        .ENGINE_OP(zoom_out)
        .ENGINE_OP(Galley_View)
        .ENGINE_OP(Galley_OFF)
        .looks_up({kRotationManager, kEmpt, kNailPaintNext, kAnimalNext, kPatternNext, kWhiteTextureNext,
                   kStickersNext, kGemsNext, kScreenShotObj, tovrin::kClick1, tovrin::kClick2, tovrin::kClick3,
                   tovrin::kGreatJob, tovrin::kNiceWork, tovrin::kAmazingYouDidIt, tovrin::kHitBurst});
}

using drag_support::fault;

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}

void show_all(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (auto& o : list) show(o, on);
}

// Element i counted from 0, or null outside the list. The cell operations count from 1 and pass k
// - 1, so texture_change_fun(0) asks for -1 and gets null. The pointer leads into the vector
// itself and holds only until that list changes.
template <class T>
const T* at(const std::vector<T>& v, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
    return &v[static_cast<std::size_t>(i)];
}

// Null in gives null out, so the result of a failed lookup can be passed straight in.
engine::SpriteRenderer* renderer(engine::GameObject* o) {
    return o ? o->get_component<engine::SpriteRenderer>() : nullptr;
}

// A null sprite, as at() returns for an index outside its list, leaves the present picture in
// place instead of blanking it.
void set_sprite(engine::GameObject* o, const engine::Sprite* s) {
    if (!s) return;
    if (auto* sr = renderer(o)) sr->sprite = *s;
}

// The named object, or empty with one log line when the scene lacks it.
engine::Ref<engine::GameObject> object_named(const engine::Component& c, engine::ObjectName name) {
    engine::Ref<engine::GameObject> o = c.world().find_ref(name);
    if (!o) fault(c, "no \"" + std::string(std::string_view(name)) + "\"");
    return o;
}

// The component T on the named object, or empty with one log line.
template <class T>
engine::Ref<T> component_named(const engine::Component& c, engine::ObjectName name, std::string_view type) {
    engine::GameObject* o = c.world().find(name);
    auto found = o ? o->get_component_shared<T>() : nullptr;
    if (!found) fault(c, "no " + std::string(type) + " on \"" + std::string(std::string_view(name)) + "\"");
    return found;
}

}  // namespace

// ---- set-up

void Nail_Art_Scene::start() {
    if (auto* ads = TovrinAds::instance.get()) ads->Hide_Banner();
    // Outer rings turn clockwise, inner rings the other way, 100 degrees a second for good.
    const Obj* rings_in_order[] = {&focus_1_outer, &focus_1_inner, &focus_2_outer, &focus_2_inner, &focus_3_outer,
                                   &focus_3_inner, &focus_4_outer, &focus_4_inner, &focus_5_outer, &focus_5_inner};
    // The array alternates outer and inner rings, so an even i is an outer ring; the direction
    // depends on that order.
    for (int i = 0; i < 10; ++i) tovrin::spin(rings_in_order[i]->get(), i % 2 == 0 ? -3600.0f : 3600.0f, 100.0f);

    // Each name is resolved once and the reference kept for the later steps. A missing one is
    // logged here and stays empty.
    rotation_manager_ = component_named<RotationManager>(*this, kRotationManager, "RotationManager");
    empt_ = object_named(*this, kEmpt);
    nail_paint_next_ = object_named(*this, kNailPaintNext);
    animal_next_ = object_named(*this, kAnimalNext);
    pattern_next_ = object_named(*this, kPatternNext);
    white_texture_next_ = object_named(*this, kWhiteTextureNext);
    stickers_next_ = object_named(*this, kStickersNext);
    gems_next_ = object_named(*this, kGemsNext);
    viewer_ = component_named<ScreenshotPreview>(*this, kScreenShotObj, "ScreenshotPreview");
}

void Nail_Art_Scene::update() {
    if (!world().input().escape_down) return;
    // The back key closes the gallery standing in front; only with it closed does it leave.
    if (auto* gallery = Gallery_Canvas.get(); gallery && gallery->active_self()) Galley_OFF();
    else LoadingScene::go_to(world(), 0);
}

// Turns a list with one entry per finger into the chosen finger's object. sel_finger counts from
// 0, so finger 3 reads element 2. Null covers both a short list and an empty entry, so callers
// need one test.
engine::GameObject* Nail_Art_Scene::selected(const Objs& list) const {
    const Obj* o = at(list, sel_finger);
    return o ? o->get() : nullptr;
}

// Move, rotate and scale are different tween kinds and do not replace one another, so the hand
// makes all three changes together. Both callers wait a second after this before they show rings
// or unlock a control.
void Nail_Art_Scene::pose_hand(const Pose& p) {
    engine::GameObject* h = Hand.get();
    tovrin::move(h, p.x, p.y, 1);
    tovrin::rotate(h, p.rot, 1);
    tovrin::scale(h, p.scale, p.scale, 1);
}

// Moves the button along x only, over one second. Repeating the same x is fine:
// matte_nail_paint_sel_but does so on every paint picked, and the button comes to rest at the same
// place.
void Nail_Art_Scene::slide(const Obj& step_button, float x) {
    tovrin::move_x_ease(step_button.get(), x, 1, "spring");
}

// Each call replaces the previous target, while a refused call logs and leaves the old one in
// place. Since null is refused, the steps pass empt_ when they want to let go of a placed item.
void Nail_Art_Scene::set_zoom_target(engine::GameObject* target) {
    RotationManager* rm = rotation_manager_.get();
    if (!rm) return fault(*this, "no RotationManager on \"RotationManager\"");
    if (!target) return fault(*this, "no zoom target");
    rm->object_to_be_rotated = target->shared_from_this();
}

// ---- the flow

void Nail_Art_Scene::nail_shape_button_fun() {
    // n counts shapes from 0 and returns to 0 after kShapes - 1. The same n indexes nail_shape,
    // nail_shades_sp and nail_w_shades_sp, so the three lists must keep one shape order. Every
    // nail in the lists changes, whichever finger is chosen, and the masks take the nail_shape
    // sprite too, so what they clip follows the new outline.
    n = n + 1 >= kShapes ? 0 : n + 1;
    for (auto& o : nails) set_sprite(o.get(), at(nail_shape, n));
    for (auto& o : nails_shades_lst) set_sprite(o.get(), at(nail_shades_sp, n));
    for (auto& o : nails_w_shades_lst) set_sprite(o.get(), at(nail_w_shades_sp, n));
    if (const engine::Sprite* s = at(nail_shape, n))
        for (auto& o : appearent_nails)
            if (auto* m = o ? o->get_component<engine::SpriteMask>() : nullptr) m->sprite = *s;
}

engine::Routine Nail_Art_Scene::hand_button_fun() {
    pose_hand(kOverview);
    co_await engine::wait_seconds(1.0);
    // The lists hold references, so rings gone since are skipped.
    show_all(outer_focuses, true);
    show_all(inner_focuses, true);
    // This must come after the two calls above, which turn on every ring, those of fingers already
    // chosen included. Done earlier, it would be undone and those fingers would show their
    // spinning rings again.
    show_all(del_focuses, false);
    // A finger whose spinning rings stay hidden shows its "done" ring instead: without it a
    // chosen finger could never be chosen again.
    for (std::int32_t i = 0; i < 5; ++i) {
        const Obj* outer = at(outer_focuses, i);
        const Obj* done = at(done_focuses, i);
        // An empty outer reference is passed over, since it could compare equal to an emptied
        // entry in del_focuses and mark a finger that was not chosen.
        if (!outer || !done || !*outer) continue;
        // The outer ring alone decides. After finger 2, del_focuses holds outer_focuses[1] and
        // inner_focuses[1], so i = 1 is the match and done_focuses[1] is shown.
        const bool chosen = std::find(del_focuses.begin(), del_focuses.end(), *outer) != del_focuses.end();
        if (chosen) show(*done, true);
    }
}

engine::Routine Nail_Art_Scene::Nail_Selection_Fun(std::int32_t finger) {
    // This test has to come first: kFingerPose is indexed below with no range check of its own.
    // Finger 5 becomes i = 4, the last index that can reach it.
    if (finger < 1 || finger > 5) co_return;
    const std::int32_t i = finger - 1;
    sel_finger = i;
    show_all(outer_focuses, false);
    show_all(inner_focuses, false);
    show_all(done_focuses, false);
    // Recorded so that hand_button_fun keeps this finger's spinning rings hidden. Choosing the
    // finger again adds the same references again, which does no harm there, as the list is only
    // hidden and searched.
    if (const Obj* o = at(outer_focuses, i)) del_focuses.push_back(*o);
    if (const Obj* o = at(inner_focuses, i)) del_focuses.push_back(*o);
    world().shake_camera(4, 4, 0.1f, 1.0f);
    pose_hand(kFingerPose[static_cast<std::size_t>(i)]);
    co_await engine::wait_seconds(1.0);
    // Painting opens only after the hand has had its second to move, and Gems_Next locks it again.
    // The glitter control copies this lock through Button_Lock_Follower, so only matte_btn is set.
    if (auto* b = matte_btn.get()) b->interactable = true;
}

// The call returns at once; the grid opens a second later, in the routine started here.
void Nail_Art_Scene::matte_grid_active_fun() { start_routine(matte_grid_active()); }
void Nail_Art_Scene::glitter_grid_active_fun() { start_routine(glitter_grid_active()); }

engine::Routine Nail_Art_Scene::matte_grid_active() {
    tovrin::click_2(world());
    // main_buttons stays off through the steps that follow, until Gems_Next turns it on again at
    // the end of the finger.
    show(main_buttons, false);
    co_await engine::wait_seconds(1.0);
    show(matte_grid, true);
}

engine::Routine Nail_Art_Scene::glitter_grid_active() {
    tovrin::click_1(world());
    show(main_buttons, false);
    co_await engine::wait_seconds(1.0);
    show(glitter_grid, true);
}

// Ends painting from either paint grid: both are hidden, because nothing here records which one
// was open. The texture grid opens at once, but its next button slides in only after the wait.
engine::Routine Nail_Art_Scene::Nail_Paint_Next() {
    tovrin::good_job(world());
    tovrin::click_1(world());
    slide(nail_paint_next_, kStepAway);
    show(matte_grid, false);
    show(glitter_grid, false);
    show(Brush, false);
    // The nail's collider goes off together with the brush; matte_nail_paint_sel_but turns both on
    // again.
    if (auto* c = selected(brush_col)) c->set_active(false);
    show(animal_texture_grid, true);
    show(zoom_tex, true);
    co_await engine::wait_seconds(1.0);
    slide(animal_next_, kStepIn);
    // Fixes the paint: the tiles that exist now no longer meet the brush.
    for (auto* tile : world().find_with_tag(kTileTag)) tovrin::col_off(tile);
}

engine::Routine Nail_Art_Scene::Animal_Next() {
    tovrin::click_2(world());
    slide(animal_next_, kStepAway);
    show(animal_texture_grid, false);
    co_await engine::wait_seconds(1.0);
    slide(pattern_next_, kStepIn);
    // Here the new grid waits for the old button to leave and opens along with its own button.
    // zoom_tex is off for this step only; pattern_Next turns it on again.
    show(pattern_grid, true);
    show(zoom_tex, false);
}

engine::Routine Nail_Art_Scene::pattern_Next() {
    tovrin::nice(world());
    tovrin::click_3(world());
    slide(pattern_next_, kStepAway);
    show(pattern_grid, false);
    co_await engine::wait_seconds(1.0);
    slide(white_texture_next_, kStepIn);
    show(white_texture_grid, true);
    show(zoom_tex, true);
}

engine::Routine Nail_Art_Scene::White_Texture_Next() {
    tovrin::click_1(world());
    slide(white_texture_next_, kStepAway);
    show(white_texture_grid, false);
    co_await engine::wait_seconds(1.0);
    slide(stickers_next_, kStepIn);
    show(stickers_grid, true);
    show(zoom_tex, false);
    show(zoom_ins, true);
    // white_texture_change_fun may have left color_pallet as the zoom target. Setting empt_ starts
    // the sticker step with no item selected, and place_item then selects each item as it is
    // placed.
    set_zoom_target(empt_.get());
}

// Goes on to Gems_Next by itself after a short wait, so this one press also ends the work on the
// finger.
engine::Routine Nail_Art_Scene::Stickers_Next() {
    slide(stickers_next_, kStepAway);
    show(stickers_grid, false);
    co_await engine::wait_seconds(0.11);
    start_routine(Gems_Next());
}

engine::Routine Nail_Art_Scene::Gems_Next() {
    tovrin::click_2(world());
    show(zoom_ins, false);
    slide(gems_next_, kStepAway);
    // The target moves off the last placed item before the loop below takes the drag components
    // away.
    set_zoom_target(empt_.get());
    // Fixes the placed items where they are; items of earlier fingers have no drag left.
    for (auto& item : stickers_lst)
        if (auto* o = item.get())
            if (auto* drag = o->get_component<Items_Drag>()) o->remove_component(*drag);
    show(gems_grid, false);
    co_await engine::wait_seconds(1.0);
    // Started rather than awaited, so both routines run side by side. It waits a second before
    // showing the rings, and the second wait below matches that, so rings and main_buttons come
    // back at about the same time.
    start_routine(hand_button_fun());
    // Locks painting until Nail_Selection_Fun chooses a finger again.
    if (auto* b = matte_btn.get()) b->interactable = false;
    co_await engine::wait_seconds(1.0);
    show(main_buttons, true);
    // Counted last, because Next_Level_Offer acts as soon as the scene's count leaves zero;
    // counting earlier would bring the next button in before main_buttons is back. It counts
    // completed passes, so a finger decorated twice adds two.
    ++finished_;
}

void Nail_Art_Scene::appear_neaxt_level() {
    tovrin::amazing_u(world());
    engine::GameObject* next = Next_button.get();
    tovrin::pop_up(next);
    if (next) next->set_active(true);
}

engine::Routine Nail_Art_Scene::Next_level() {
    tovrin::hit(Next_button.get());
    tovrin::click_1(world());
    // Leaves half a second for the button's response before the scene is left.
    co_await engine::wait_seconds(0.5);
    LoadingScene::go_to(world(), 3);
}

// ---- decoration tools

void Nail_Art_Scene::matte_nail_paint_sel_but(std::int32_t k) {
    tovrin::click_2(world());
    slide(nail_paint_next_, kStepIn);
    show(Brush, true);
    // Whole-number division gives each run of kPaintsPerBrush paints one brush picture. If that
    // were 4, k from 1 to 4 would give brush 0 and k = 5 would give brush 1.
    set_sprite(Brush.get(), at(brush_sprites, (k - 1) / kPaintsPerBrush));
    engine::GameObject* col = selected(brush_col);
    // Only the chosen nail's collider goes with the brush: one left out from a finger chosen
    // earlier would keep painting with that finger's paint. With no finger chosen none changes.
    if (col) {
        for (auto& other : brush_col)
            if (other.get() != col) show(other, false);
        col->set_active(true);
    }
    // Stored counted from 0, and set before the two mask calls below so that they run with the new
    // choice in place.
    sel_nail_paint = k - 1;
    if (auto* mask = col ? col->get_component<Mask_Script>() : nullptr) {
        mask->sprite_pass();
        // A nail decorated a second time takes paint again; other nails' tiles stay fixed.
        mask->open_tiles();
    }
}

void Nail_Art_Scene::texture_change_fun(std::int32_t k) {
    tovrin::click_1(world());
    set_sprite(selected(nail_textures), at(patterns, k - 1));
}

// The edge has a renderer of its own, so changing it leaves the nail's texture as it is.
void Nail_Art_Scene::Edge_Change_Fun(std::int32_t k) { set_sprite(selected(Nail_Edges), at(edges_sprites, k - 1)); }

void Nail_Art_Scene::white_texture_change_fun(std::int32_t k) {
    tovrin::click_3(world());
    // Writes the same nail_textures renderer as texture_change_fun, so a white texture replaces a
    // pattern chosen earlier for this nail.
    set_sprite(selected(nail_textures), at(white_textures, k - 1));
    set_zoom_target(color_pallet.get());
}

void Nail_Art_Scene::color_function(std::int32_t k) {
    const engine::Color* c = at(clrs, k - 1);
    if (!c) return;
    // The colour goes to all five nails; the chosen finger plays no part. It is stored on the
    // renderer apart from the sprite, so a texture picked later takes on the same tint.
    for (std::int32_t i = 0; i < 5; ++i)
        if (const Obj* o = at(nail_textures, i))
            if (auto* sr = renderer(o->get())) sr->color = *c;
    // The grid cells are tinted as well, so the choices show the colour they will have on the
    // nail. They are UiImage components, hence the separate loop.
    for (std::int32_t i = 0; i < kWhiteCells; ++i)
        if (const Obj* o = at(grid_w_textures, i))
            if (auto* img = o->get() ? o->get()->get_component<engine::UiImage>() : nullptr) img->color = *c;
}

void Nail_Art_Scene::place_item(const std::string& template_name) {
    engine::GameObject* nail = selected(nails);
    engine::GameObject* hand = Hand.get();
    if (!nail || !hand) return;
    engine::World& w = world();
    engine::GameObject* item = w.instantiate_template(template_name, nullptr, nail->world_position());
    if (!item) return;
    // The item is made without a parent at the nail's position and set upright in world space
    // before it joins the hand. As the hand's child it then follows every later pose.
    item->set_world_euler({0, 0, 0});
    item->set_parent(hand, true);
    // Kept so that Gems_Next can find the item and remove its Items_Drag.
    stickers_lst.push_back(item->shared_from_this());
    set_zoom_target(item);
}

void Nail_Art_Scene::stickers_but_fun(std::int32_t k) {
    tovrin::click_3(world());
    // The number becomes part of the template name, so k = 3 asks for "sticker_3". If no item
    // comes back, place_item stops without changing the zoom target.
    place_item("sticker_" + std::to_string(k));
}

void Nail_Art_Scene::gems_but_fun(std::int32_t k) { place_item("diamond_" + std::to_string(k)); }

void Nail_Art_Scene::bgs_Function() {
    world().shake_camera(4, 4, 0.1f, 1.0f);
    tovrin::click_1(world());
    // bg_n counts from 1 and returns to 1 after kBackgrounds, so a step to 2 shows bgs[1]. glove_n
    // and ring_n below run the same way.
    bg_n = bg_n + 1 > kBackgrounds ? 1 : bg_n + 1;
    set_sprite(inner_bg.get(), at(bgs, bg_n - 1));
    set_sprite(outer_bg.get(), at(bgs, bg_n - 1));
}

void Nail_Art_Scene::glove_but_fun() {
    tovrin::click_2(world());
    glove_n = glove_n + 1 > kGloves ? 1 : glove_n + 1;
    // If the list is shorter than kGloves, the presses beyond its end leave the last glove
    // showing.
    set_sprite(glove.get(), at(gloves, glove_n - 1));
}

void Nail_Art_Scene::ring_but_fun() {
    tovrin::click_1(world());
    ring_n = ring_n + 1 > kRings ? 1 : ring_n + 1;
    set_sprite(ring.get(), at(rings, ring_n - 1));
}

// ---- close-up and gallery

// Only x is tested, before the step, so the last step may pass the limit (1.95 -> 2.05).
void Nail_Art_Scene::zoom_texture(float step) {
    engine::GameObject* tex = selected(nail_textures);
    if (!tex) return;
    const engine::Vec3 s = tex->local_scale();
    // The sign of the step picks the limit, so a texture already past 2 can still be made smaller
    // and one below 0.5 can still grow.
    if (step > 0 ? s.x >= 2 : s.x <= 0.5f) return;
    // x and y gain the same amount, not the same ratio, so a texture with unequal sides keeps
    // their difference. z is set to 1 each time.
    tex->set_local_scale({s.x + step, s.y + step, 1});
}

void Nail_Art_Scene::zoom_in() { zoom_texture(0.1f); }
void Nail_Art_Scene::zoom_out() { zoom_texture(-0.1f); }

void Nail_Art_Scene::Galley_View() {
    tovrin::click_2(world());
    // UI_Elements and the gallery trade places here; Galley_OFF reverses it, whether called by its
    // own control or by the back key in update().
    show_all(UI_Elements, false);
    show(Gallery_Canvas, true);
    if (auto* viewer = viewer_.get()) viewer->first_fun();
}

void Nail_Art_Scene::Galley_OFF() {
    tovrin::click_3(world());
    // Turns on the whole list, whatever state each element had before the gallery opened, so an
    // element that must stay hidden does not belong in UI_Elements.
    show_all(UI_Elements, true);
    show(Gallery_Canvas, false);
}
