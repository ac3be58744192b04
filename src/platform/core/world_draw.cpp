// The flattening of the scene into the frame's draw list: sprites by sorting order and depth,
// then the interface canvas by canvas, then what stands in front of the game.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/content/assets.h"
#include "platform/content/library.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"

namespace engine {

DrawList World::build_draw_list() const {
    DrawList dl;
    if (Camera* cam = main_camera()) {
        const ShakeOffset shake = tweens_->shaker.offset();
        dl.camera = cam->view();
        dl.camera.center = dl.camera.center + shake.position;
        dl.camera.rotation_deg += shake.roll_deg;
    }
    // Sprites are gathered in scene order, then drawn by a sorted list of small keys.
    struct Key { int order; float depth; std::uint32_t index; };
    std::vector<DrawSprite> gathered;
    gathered.reserve(drawables_.size());
    const Assets& assets = content_.assets();
    auto drawn = [](const Component* c) {
        return !c->destroyed_ && c->enabled_ && c->object_->active_in_hierarchy();
    };
    // Masks first, so that each masked sprite can name the one mask that clips it.
    std::unordered_map<const SpriteMask*, int> mask_index;
    for (auto* c : drawables_) {
        auto* mask = dynamic_cast<SpriteMask*>(c);
        if (!mask || !drawn(c) || mask->sprite.empty()) continue;
        Vec2 size = mask->size;
        if (size.x == 0 && size.y == 0) size = assets.sprite_size(mask->sprite.name);
        const Mat34 m = mask->game_object().world_matrix();
        mask_index.emplace(mask, static_cast<int>(dl.masks.size()));
        dl.masks.push_back({mask->sprite.name, m.to_affine2() * Affine2{size.x, 0, 0, size.y, 0, 0}});
    }
    for (auto* c : drawables_) {
        if (!drawn(c)) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            if (sr->sprite.empty() || sr->color.a <= 0) continue;
            int clip = DrawSprite::kAllMasks;
            if (sr->mask_interaction == MaskMode::InsideMask) {
                const SpriteMask* own = sr->game_object().get_component_in_parent<SpriteMask>();
                if (own) {
                    auto it = mask_index.find(own);
                    if (it == mask_index.end()) continue;  // its mask shows nothing, so neither does it
                    clip = it->second;
                }
            }
            Vec2 size = sr->size;
            if (size.x == 0 && size.y == 0) size = assets.sprite_size(sr->sprite.name);
            const Mat34& m = sr->game_object().world_matrix();
            gathered.push_back({sr->sprite.name, m.to_affine2() * Affine2{size.x, 0, 0, size.y, 0, 0},
                                m.translation().z, sr->color, sr->sorting_order, sr->mask_interaction, clip});
        } else if (auto* ps = dynamic_cast<ParticleEffect*>(c)) {
            ps->emit_draw(gathered);
        }
    }
    std::vector<Key> keys;
    keys.reserve(gathered.size());
    for (std::uint32_t i = 0; i < gathered.size(); ++i) {
        keys.push_back({gathered[i].sorting_order, gathered[i].depth, i});
    }
    // Sorting order first, then further (larger z) behind nearer, then scene order.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    dl.sprites.reserve(keys.size());
    for (const Key& k : keys) dl.sprites.push_back(std::move(gathered[k.index]));

    // User interface: canvases by sort order, each drawn parent before child.
    std::vector<Canvas*> canvases;
    for (auto* c : canvases_)
        if (auto* cv = static_cast<Canvas*>(c); cv->is_active_and_enabled()) canvases.push_back(cv);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    for (Canvas* cv : canvases) {
        std::vector<const GameObject*> stack{&cv->game_object()};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->active_in_hierarchy()) continue;
            if (o != &cv->game_object() && o->get_component<Canvas>()) continue;  // nested canvas draws itself
            const Mat34 m = o->world_matrix();
            const Vec3 sc = o->lossy_scale();
            for (auto& comp : o->components()) {
                if (comp->destroyed_ || !comp->enabled()) continue;
                DrawUi u;
                u.center = {m.translation().x, m.translation().y};
                u.rotation_deg = o->world_euler().z;
                if (auto* img = dynamic_cast<const UiImage*>(comp.get())) {
                    Vec2 size = img->size;
                    if (size.x == 0 && size.y == 0) {
                        const Vec2 s = assets.sprite_size(img->sprite.name);
                        size = {s.x * 100, s.y * 100};
                    }
                    u.size = {size.x * sc.x, size.y * sc.y};
                    u.sprite = img->sprite.name;
                    u.color = img->color;
                    auto* button = o->get_component<UiButton>();
                    // A button that cannot be pressed fades towards what lies under it (lighter
                    // and softer, never darker), with a touch of grey.
                    if (button && !button->interactable)
                        u.color = {u.color.r * 0.9f, u.color.g * 0.9f, u.color.b * 0.9f, u.color.a * 0.45f};
                    u.fill_amount = img->fill_amount();
                    u.fill_method = img->fill_method;
                    dl.ui.push_back(std::move(u));
                } else if (auto* tx = dynamic_cast<const UiText*>(comp.get())) {
                    if (tx->text.empty()) continue;
                    u.size = {tx->size.x * sc.x, tx->size.y * sc.y};
                    u.text = parts_.translate ? parts_.translate(tx->text) : tx->text;
                    u.font_size = tx->font_size * sc.y;
                    u.color = tx->color;
                    u.align = tx->align;
                    dl.ui.push_back(std::move(u));
                }
            }
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
        }
    }
    if (parts_.front) parts_.front->overlays(dl.overlays, !banners_left_out_);
    return dl;
}

}  // namespace engine
