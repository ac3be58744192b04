#include "interaction/mask_script.h"

#include <cstddef>
#include <string>

#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "scenes/nailart/nail_art_scene.h"

ENGINE_COMPONENT(Mask_Script)

void Mask_Script::describe(engine::Describe<Mask_Script>& d) {
    d.ENGINE_FIELD(start_point)
        .ENGINE_FIELD(end_point)
        .ENGINE_FIELD(Tag_String)
        .ENGINE_FIELD(clone_obj)
        .ENGINE_FIELD(scrpt_obj)
        .ENGINE_OP(instantiate_fun)
        .ENGINE_OP(sprite_pass)
        .ENGINE_OP(open_tiles)
        .copies({kTileTemplate});
}


namespace {
// How many of the sums from, from + step, from + step + step, ... stay below `to` (in single
// precision, as the grid is laid out), or limit + 1 if there are more or the sum stops growing.
std::int64_t steps_below(float from, float to, float step, std::int64_t limit) {
    std::int64_t n = 0;
    for (float v = from; v < to; ++n) {
        if (n > limit) return limit + 1;
        const float next = v + step;
        if (!(next > v)) return limit + 1;
        v = next;
    }
    return n;
}
}  // namespace

void Mask_Script::start() {
    if (!start_point || !end_point) return fault("a corner object is missing");
    start_axis = start_point->world_position();
    end_axis = end_point->world_position();
    instantiate_fun();
}

void Mask_Script::instantiate_fun() {
    if (!(start_axis.y > end_axis.y)) return;
    // Rows go down while y stays above the bottom: the same count as sums going up from
    // -start y staying below -end y.
    const std::int64_t columns = steps_below(start_axis.x, end_axis.x, kTileStep, kMaxTiles);
    const std::int64_t rows = steps_below(-start_axis.y, -end_axis.y, kTileStep, kMaxTiles);
    if (columns * rows > kMaxTiles) return fault("tile grid too large");
    engine::GameObject* parent = clone_obj.get();
    if (columns > 0 && !parent) return fault("no clone_obj for the tiles");
    engine::World& w = world();
    float y = start_axis.y;
    do {
        for (float x = start_axis.x; x < end_axis.x; x += kTileStep) {
            engine::GameObject* tile = w.instantiate_template(kTileTemplate, parent, engine::Vec3{x, y, 0});
            if (!tile) return;
            tiles_.push_back(tile->shared_from_this());
            if (auto* sr = tile->get_component<engine::SpriteRenderer>()) blank_order_ = sr->sorting_order;
        }
        y -= kTileStep;
    } while (y > end_axis.y);
}

void Mask_Script::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& tile = other.game_object();
    if (tile.tag() != Tag_String) return;
    auto* sr = tile.get_component<engine::SpriteRenderer>();
    if (!sr) return fault("a tile without a sprite renderer");
    sr->sprite = sp;
    // Painted tiles draw one order above blank ones. Tiles lie side by side, so the look is
    // the same, but each paint's tiles then follow one another and share a draw call
    // instead of alternating with blank ones.
    if (blank_order_) sr->sorting_order = *blank_order_ + 1;
}

void Mask_Script::sprite_pass() {
    engine::GameObject* o = scrpt_obj.get();
    auto* scene = o ? o->get_component<Nail_Art_Scene>() : nullptr;
    if (!scene) return fault("no Nail_Art_Scene on scrpt_obj");
    const std::int32_t i = scene->sel_nail_paint;
    if (i < 0 || static_cast<std::size_t>(i) >= scene->nail_paint_sprites.size())
        return fault("paint " + std::to_string(i) + " is not in nail_paint_sprites");
    sp = scene->nail_paint_sprites[static_cast<std::size_t>(i)];
}

void Mask_Script::open_tiles() {
    for (auto& t : tiles_)
        if (auto* tile = t.get())
            if (auto* col = tile->get_component<engine::BoxCollider>()) col->set_enabled(true);
}
