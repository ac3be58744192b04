#include "interaction/items_drag.h"

#include "interaction/drag_support.h"
#include "interaction/rotation_manager.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(Items_Drag)

void Items_Drag::describe(engine::Describe<Items_Drag>& d) {
    d.looks_up({kRotationManager});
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
    game_object().set_world_position(drag_support::pointer_world(world()) + offset);
    ActionMoveEvent.raise();
}

void Items_Drag::on_pointer_up() {
    world().set_cursor_visible(true);
    ActionUpEvent.raise();
}
