#include "platform/core/engine.h"

namespace engine {

bool Engine::run_frame() {
    // 1. Ads: the networks deliver what fell due by the time this frame begins. What then
    //    stands in front of the game (a grown-ups' panel, a full-screen ad) owns this
    //    frame's press.
    if (front_) {
        front_->advance_ads(world_.time().delta_time);
        front_->begin_frame();
    }
    // 2. Input and time from the backend.
    world_.input_mut().begin_frame();
    if (!backend_.poll(world_.input_mut())) return false;
    const FrameTiming t = backend_.advance_time();
    world_.begin_frame(t.dt, t.real_dt);
    // 3. Physics; trigger contacts are dispatched after the step.
    world_.step_physics();
    // 4. Pointer events: nothing while something stands in front; else the user interface,
    //    then press / drag / release on colliders.
    world_.step_pointer();
    // 5. Start steps of new components, then every per-frame step.
    world_.step_update();
    // 6. Routines whose wait has ended, and delayed calls that are due.
    world_.step_routines();
    // 7. Tweens and the camera shake.
    world_.step_tweens();
    // 8. Render (nothing while paused), with what stands in front drawn over the game;
    //    then end-of-frame routines and captures of the rendered frame.
    if (!backend_.paused()) {
        backend_.render(world_.build_draw_list());
        if (after_render) after_render(backend_);
    }
    world_.step_end_of_frame();
    // 9. Deferred destroys, then a requested scene load; writes started in the frame
    //    finish when runs must repeat.
    world_.step_cleanup();
    if (finish_writes_each_frame) finish_writes_each_frame->finish_writes();
    // 10. The front: what stood in front when the frame began takes its press and back
    //     key; over the game, a banner takes a press the game had.
    if (front_) front_->end_frame(world_.input(), world_.time().delta_time);
    return true;
}

}  // namespace engine
