// What a backend gives the engine: the frame's input and time, drawing, sound, and the
// window-side facilities the world uses (Display). Implemented by backends/sdl (a real
// window) and backends/headless.
#pragma once
#include "platform/audio/audio_device.h"
#include "platform/core/input.h"
#include "platform/display.h"
#include "platform/render/draw_list.h"

namespace engine {

struct FrameTiming {
    float dt = 0;       // game seconds since the last frame (0 while paused)
    float real_dt = 0;  // real seconds since the last frame
};

class Backend : public Display {
public:
    // Reads the events of this frame into `input`. Returns false when the app should quit.
    virtual bool poll(InputState& input) = 0;
    // Advances the clock by one frame.
    virtual FrameTiming advance_time() = 0;
    // Draws the frame and presents it.
    virtual void render(const DrawList& frame) = 0;
    // True while nobody is looking (unfocused, minimised, in the background): the engine
    // then draws nothing, and poll waits for the next event instead of returning at once
    // (on a page, whose loop must not block, the loop skips those frames instead).
    virtual bool paused() const { return false; }
    virtual AudioDevice& audio() = 0;
};

}  // namespace engine
