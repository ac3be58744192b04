// Pointer events: the user interface first (a press on it does not reach the objects
// behind), then the press, drag and release callbacks of the collider under the pointer.
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/content/assets.h"
#include "platform/content/library.h"

namespace engine {

namespace {
// Canvas-space rectangle of a UI element, from its object's position, scale and size.
bool ui_contains(const World& w, const UiElement& e, Vec2 canvas_point) {
    const GameObject& o = e.game_object();
    Vec2 size = e.size;
    if (size.x == 0 && size.y == 0)
        if (auto* img = dynamic_cast<const UiImage*>(&e)) {
            const Vec2 s = w.assets().sprite_size(img->sprite.name);
            size = {s.x * 100, s.y * 100};
        }
    const Mat34 m = o.world_matrix();
    const Mat34 inv = m.inverse();
    const Vec3 local = inv.apply({canvas_point.x, canvas_point.y, m.translation().z});
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}
}  // namespace

void World::step_pointer() {
    pointer_over_ui_ = false;
    if (input_blocked()) {
        // Whatever stands in front (a full-screen ad, a grown-ups' panel) has the pointer and
        // the back key; the scene's components see neither.
        press_.reset();
        ui_press_.reset();
        input_.escape_down_in_front = input_.escape_down;
        input_.escape_down = input_.escape_held = false;
        return;
    }
    const Viewport vp = viewport();
    const Vec2 canvas_pt = vp.screen_to_canvas(input_.pointer);

    // User interface: topmost element under the pointer, in draw order reversed.
    if (input_.pointer_down && find_component<EventSystem>()) {
        GameObject* hit_button = nullptr;
        bool over = false;
        std::vector<UiElement*> elements;
        for (auto* c : components_)
            if (auto* e = dynamic_cast<UiElement*>(c); e && e->is_active_and_enabled() && e->canvas()) elements.push_back(e);
        std::stable_sort(elements.begin(), elements.end(), [](UiElement* a, UiElement* b) {
            return a->canvas()->sort_order < b->canvas()->sort_order;
        });
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            auto* img = dynamic_cast<UiImage*>(*it);
            if (!img || !img->raycast_target) continue;
            if (!ui_contains(*this, *img, canvas_pt)) continue;
            over = true;
            // The button is on this object or a parent of it.
            for (GameObject* o = &img->game_object(); o; o = o->parent())
                if (auto* b = o->get_component<UiButton>(); b && b->is_active_and_enabled()) { hit_button = o; break; }
            break;
        }
        if (over) {
            pointer_over_ui_ = true;
            if (hit_button) {
                auto* b = hit_button->get_component<UiButton>();
                if (b->interactable) ui_press_ = UiPress{hit_button->weak_from_this()};
            }
        }
    }
    if (ui_press_) {
        pointer_over_ui_ = true;
        if (input_.pointer_up || !input_.pointer_held) {
            auto obj = ui_press_->button.lock();
            ui_press_.reset();
            if (obj && !obj->destroyed_ && obj->active_in_hierarchy()) {
                auto* b = obj->get_component<UiButton>();
                bool inside = false;
                for (auto* img : obj->get_components<UiImage>())
                    if (ui_contains(*this, *img, canvas_pt)) inside = true;
                if (b && b->is_active_and_enabled() && b->interactable && inside) b->click();
            }
        }
        return;
    }
    if (pointer_over_ui_) return;

    // Colliders: the front one under the pointer gets the press.
    if (input_.pointer_down && !press_) {
        auto hits = raycast(input_.pointer, 1e8f);
        if (!hits.empty()) {
            GameObject& o = hits.front().collider->game_object();
            Press p{o.weak_from_this(), {}};
            auto comps = o.components();
            for (auto& c : comps)
                if (c->is_active_and_enabled()) p.components.push_back(c);
            press_ = std::move(p);
            for (auto& wc : press_->components)
                if (auto c = wc.lock(); c && !c->destroyed_ && c->is_active_and_enabled()) c->on_pointer_down();
        }
    } else if (press_ && input_.pointer_held && !input_.pointer_up) {
        auto comps = press_->components;
        for (auto& wc : comps)
            if (auto c = wc.lock(); c && !c->destroyed_ && c->is_active_and_enabled()) c->on_pointer_drag();
    }
    if (press_ && (input_.pointer_up || !input_.pointer_held)) {
        auto comps = std::move(press_->components);
        press_.reset();
        // A component removed during the press gets no release handling.
        for (auto& wc : comps)
            if (auto c = wc.lock(); c && !c->destroyed_ && c->is_active_and_enabled()) c->on_pointer_up();
    }
}

}  // namespace engine
