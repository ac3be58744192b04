// The frame's input, filled by a backend before anything else runs in the frame.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int finger_id = 0;
    Vec2 position;  // window pixels, y down
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    // Primary pointer (mouse button 1 or the first finger).
    bool pointer_down = false;  // went down in this frame
    bool pointer_held = false;  // is down now
    bool pointer_up = false;    // went up in this frame
    Vec2 pointer;               // window pixels, y down
    std::vector<Touch> touches;
    bool multi_touch = false;   // touches are delivered (a touch screen is in use)
    bool escape_down = false;   // Escape / Android back went down in this frame
    bool escape_held = false;
    // Escape went down in this frame while something stood in front of the game (an ad or
    // a grown-ups' panel): the key is theirs, and escape_down / escape_held stay false.
    bool escape_down_in_front = false;
    float window_w = 1280, window_h = 800;  // drawable size in pixels

    // Clears the per-frame edges, keeps what is held.
    void begin_frame() {
        pointer_down = pointer_up = escape_down = escape_down_in_front = false;
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        });
        for (auto& t : touches) t.phase = TouchPhase::Stationary;
    }
};

}  // namespace engine
