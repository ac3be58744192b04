#include "app/scripted_backend.h"

#include <utility>

namespace app {

ScriptedBackend::ScriptedBackend(std::unique_ptr<engine::Backend> inner, std::vector<engine::ScriptedEvent> events)
    : inner_(std::move(inner)) {
    script_.add(std::move(events));
}

bool ScriptedBackend::poll(engine::InputState& input) {
    const bool running = inner_->poll(input);
    // A scripted Escape is a press of one frame, as in the headless backend.
    if (std::exchange(escape_from_script_, false) && !input.escape_down) input.escape_held = false;
    // Events due by the time this frame will show; its step is not known yet, so the last
    // one stands in for it.
    script_.play(input, time_ + last_dt_);
    escape_from_script_ = script_.played_escape();
    return running;
}

engine::FrameTiming ScriptedBackend::advance_time() {
    const engine::FrameTiming t = inner_->advance_time();
    time_ += t.dt;
    if (t.dt > 0) last_dt_ = t.dt;
    return t;
}

}  // namespace app
