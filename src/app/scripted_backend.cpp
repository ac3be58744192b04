#include "app/scripted_backend.h"

#include <algorithm>
#include <utility>

namespace app {

ScriptedBackend::ScriptedBackend(std::unique_ptr<engine::Backend> inner, std::vector<engine::ScriptedEvent> events)
    : inner_(std::move(inner)) {
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    events_.assign(events.begin(), events.end());
}

bool ScriptedBackend::poll(engine::InputState& input) {
    const bool running = inner_->poll(input);
    // A scripted Escape is a press of one frame, as in the headless backend.
    if (std::exchange(escape_from_script_, false) && !input.escape_down) input.escape_held = false;
    // Events due by the time this frame will show; its step is not known yet, so the last
    // one stands in for it.
    const double frame_time = time_ + last_dt_;
    while (!events_.empty() && events_.front().time <= frame_time + 1e-9) {
        const engine::ScriptedEvent e = events_.front();
        // A press and its release may fall in one frame; any other second edge waits.
        if ((e.kind == engine::ScriptedEvent::Down && (input.pointer_down || input.pointer_up)) ||
            (e.kind == engine::ScriptedEvent::Up && input.pointer_up))
            break;
        events_.pop_front();
        const engine::Vec2 px = to_screen_ ? to_screen_(e.world) : e.world;
        switch (e.kind) {
            case engine::ScriptedEvent::Down:
                input.pointer_down = input.pointer_held = true;
                input.pointer = px;
                break;
            case engine::ScriptedEvent::Move: input.pointer = px; break;
            case engine::ScriptedEvent::Up:
                input.pointer_up = true;
                input.pointer_held = false;
                break;
            case engine::ScriptedEvent::Escape:
                input.escape_down = input.escape_held = true;
                escape_from_script_ = true;
                break;
            default: break;
        }
    }
    return running;
}

engine::FrameTiming ScriptedBackend::advance_time() {
    const engine::FrameTiming t = inner_->advance_time();
    time_ += t.dt;
    if (t.dt > 0) last_dt_ = t.dt;
    return t;
}

}  // namespace app
