/*
 * Drags an item within its rectangle, limiting the position at each step, so a release has nothing
 * to correct and leaves the item where it is. The press also hands the item to RotationManager as
 * the current object to work on.
 */
#include "interaction/items_drag.h"

#include <algorithm>

#include "interaction/drag_support.h"
#include "interaction/rotation_manager.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(Items_Drag)

void Items_Drag::describe(engine::Describe<Items_Drag>& d) {
    d.ENGINE_FIELD(max_x)
        .ENGINE_FIELD(min_x)
        .ENGINE_FIELD(max_y)
        .ENGINE_FIELD(min_y)
        .looks_up({kRotationManager});
}

using drag_support::fault;

void Items_Drag::on_pointer_down() {
    engine::World& w = world();
    engine::GameObject* holder = w.find(kRotationManager);
    // Without the rotation manager the item is not selected for zooming but still drags.
    if (auto* rm = holder ? holder->get_component<RotationManager>() : nullptr)
        rm->object_to_be_rotated = game_object().shared_from_this();
    else
        fault(*this, "no RotationManager on \"RotationManager\"");
    offset = game_object().world_position() - drag_support::pointer_world(w);
    w.set_cursor_visible(true);
    ActionDownEvent.raise();
}

void Items_Drag::on_pointer_drag() {
    engine::Vec3 to = drag_support::pointer_world(world()) + offset;
    // std::clamp needs a lower bound no greater than the upper one, which the inner max ensures:
    // min_x 2 with max_x -1 pins x to 2. The offset stays unchanged at an edge, so the item waits
    // there until the finger comes back.
    to.x = std::clamp(to.x, min_x, std::max(min_x, max_x));
    to.y = std::clamp(to.y, min_y, std::max(min_y, max_y));
    game_object().set_world_position(to);
    ActionMoveEvent.raise();
}

void Items_Drag::on_pointer_up() {
    world().set_cursor_visible(true);
    ActionUpEvent.raise();
}
