/*
 * Lets a room item be dragged freely with the bin on show, then pushes it back into its rectangle
 * on release. The press tags the item "Destroy", the tag BinTriggerScript looks for before it
 * starts a drop, and the release changes it to "NoDestroy". Sorting order and pick-up position go
 * through GameManager, while the bin is looked up again at each press and release.
 */
#include "interaction/drag_generic.h"

#include "interaction/bin_trigger_script.h"
#include "interaction/drag_support.h"
#include "interaction/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "scenes/room/main_grid_item_selection.h"

ENGINE_COMPONENT(Drag_Generic)

void Drag_Generic::describe(engine::Describe<Drag_Generic>& d) {
    d.ENGINE_FIELD(max_x)
        .ENGINE_FIELD(min_x)
        .ENGINE_FIELD(max_y)
        .ENGINE_FIELD(min_y)
        .looks_up({kScriptObject});
}


engine::GameObject* Drag_Generic::bin() {
    engine::GameObject* script = world().find(kScriptObject);
    auto* room = script ? script->get_component<MainGridItemSelection>() : nullptr;
    if (!room) {
        fault("no MainGridItemSelection on \"ScriptObject\"");
        return nullptr;
    }
    engine::GameObject* b = room->bin.get();
    if (!b) fault("the room has no bin");
    return b;
}

void Drag_Generic::on_pointer_down() {
    engine::GameObject& self = game_object();
    self.set_tag("Destroy");
    // The counter is raised before it is read: from its starting 10 the first touched item gets 11
    // and the next 12, so the latest one is drawn over those touched earlier.
    const std::int32_t order = ++GameManager::Instance().layer_order;
    auto* sr = self.get_component<engine::SpriteRenderer>();
    if (!sr) return fault("no sprite renderer");
    sr->sorting_order = order;
    engine::GameObject* b = bin();
    if (!b) return;
    b->set_active(true);
    GameManager::Instance().is_old_position = self.world_position();
    offset = self.world_position() - drag_support::pointer_world(world());
    world().set_cursor_visible(true);
    ActionDownEvent.raise();
}

void Drag_Generic::on_pointer_drag() {
    game_object().set_world_position(drag_support::pointer_world(world()) + offset);
    ActionMoveEvent.raise();
}

void Drag_Generic::on_pointer_up() {
    // Retagged before clamp moves the item: if the bin is still active for another drop, touching
    // it on the way back starts no new one. A drop already running does not test the tag again.
    game_object().set_tag("NoDestroy");
    engine::GameObject* b = bin();
    if (!b) return;
    // An item already flying into the bin finishes its drop; the bin hides when it is done.
    auto* drop = b->get_component<BinTriggerScript>();
    if (!drop || !drop->dropping()) b->set_active(false);
    clamp();
    world().set_cursor_visible(true);
    ActionUpEvent.raise();
}

// Four tests in a fixed order, each on the position as it is now; a clamped item gets z 0.
void Drag_Generic::clamp() {
    engine::GameObject& o = game_object();
    engine::Vec3 p = o.world_position();
    if (p.y > max_y) o.set_world_position({p.x, max_y, 0});
    p = o.world_position();
    if (p.y < min_y) o.set_world_position({p.x, min_y, 0});
    // Read again so the x tests keep a y that was just corrected. With max_x 5 and max_y 3, an
    // item at (7, 4) goes to (7, 3) and then to (5, 3).
    p = o.world_position();
    if (p.x > max_x) o.set_world_position({max_x, p.y, 0});
    p = o.world_position();
    if (p.x < min_x) o.set_world_position({min_x, p.y, 0});
}
