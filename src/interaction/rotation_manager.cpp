#include "interaction/rotation_manager.h"


ENGINE_COMPONENT(RotationManager)

void RotationManager::describe(engine::Describe<RotationManager>& d) {
    d.ENGINE_FIELD(object_to_be_rotated)
        .ENGINE_OP(zoom_in)
        .ENGINE_OP(zoom_out);
}

// Only x decides whether a step is allowed; y follows by the same step. The sums are
// single precision, so ten steps up from 1 end just above 2 and stop there.
void RotationManager::zoom_in() {
    engine::GameObject* o = object_to_be_rotated.get();
    if (!o || o->destroyed()) return fault("no selected object to zoom");
    const engine::Vec3 s = o->local_scale();
    if (s.x < 2) o->set_local_scale({s.x + 0.1f, s.y + 0.1f, 1});
}

void RotationManager::zoom_out() {
    engine::GameObject* o = object_to_be_rotated.get();
    if (!o || o->destroyed()) return fault("no selected object to zoom");
    const engine::Vec3 s = o->local_scale();
    if (s.x > 0.5f) o->set_local_scale({s.x - 0.1f, s.y - 0.1f, 1});
}
