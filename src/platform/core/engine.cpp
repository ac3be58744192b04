#include "platform/core/engine.h"

namespace engine {

bool Engine::run_frame() {
    // 1. Input and time from the backend.
    world_.input_mut().begin_frame();
    if (!backend_.poll(world_.input_mut())) return false;
    const FrameTiming t = backend_.advance_time();
    world_.begin_frame(t.dt, t.real_dt);
    // 2. Physics; trigger contacts are dispatched after the step.
    world_.step_physics();
    // 3. Pointer events: the user interface, then press / drag / release on colliders.
    world_.step_pointer();
    // 4. Start steps of new components, then every per-frame step.
    world_.step_update();
    // 5. Routines whose wait has ended, and delayed calls that are due.
    world_.step_routines();
    // 6. Tweens and the camera shake.
    world_.step_tweens();
    // 7. Render (nothing while paused); then end-of-frame routines and captures of the
    //    rendered frame.
    if (!backend_.paused()) {
        backend_.render(world_.build_draw_list());
        if (after_render) after_render(backend_);
    }
    world_.step_end_of_frame();
    // 8. Deferred destroys, then a requested scene load.
    world_.step_cleanup();
    return true;
}

}  // namespace engine
