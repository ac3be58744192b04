/*
 * Converts the pointer to a world point and moves objects without a physics sweep.
 */
#include "interaction/drag_support.h"

#include <string>
#include <vector>

#include "platform/core/colliders.h"
#include "platform/core/world.h"

namespace drag_support {

engine::Vec3 pointer_world(const engine::World& w) { return w.screen_to_world(w.input().pointer); }

namespace {
void collect(engine::GameObject& o, std::vector<engine::BoxCollider*>& out) {
    // Boxes that are already off are left out, so jump_to cannot switch them on when it restores
    // the list.
    for (auto* c : o.get_components<engine::BoxCollider>())
        if (c->is_active_and_enabled()) out.push_back(c);
    // Recursion reaches every level below the object, not just its direct children.
    for (auto* ch : o.children()) collect(*ch, out);
}
}  // namespace

void jump_to(engine::GameObject& obj, engine::Vec3 p, bool local) {
    std::vector<engine::BoxCollider*> boxes;
    collect(obj, boxes);
    for (auto* b : boxes) b->set_enabled(false);
    if (local) obj.set_local_position(p);
    else obj.set_world_position(p);
    for (auto* b : boxes) b->set_enabled(true);
}

}  // namespace drag_support
