/*
 * Sets the active state of each listed object that still exists, skipping empty and destroyed
 * ones.
 */
#include "scenes/room/shown_instead.h"

ENGINE_COMPONENT(ShownInstead)

void ShownInstead::describe(engine::Describe<ShownInstead>& d) { d.ENGINE_FIELD(hidden_meanwhile); }

void ShownInstead::show_others(bool on) {
    for (auto& r : hidden_meanwhile)
        if (auto* o = r.get(); o && !o->destroyed()) o->set_active(on);
}
