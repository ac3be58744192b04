// What a backend gives the engine: the frame's input and time, drawing, sound and the
// window-side services. Implemented by backends/sdl (a real window) and backends/headless.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/image.h"
#include "platform/core/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_use.h"

namespace engine {

struct FrameTiming {
    float dt = 0;       // game seconds since the last frame (0 while paused)
    float real_dt = 0;  // real seconds since the last frame
};

class Backend {
public:
    virtual ~Backend() = default;
    // Reads the events of this frame into `input`. Returns false when the app should quit.
    virtual bool poll(InputState& input) = 0;
    // Advances the clock by one frame.
    virtual FrameTiming advance_time() = 0;
    // Draws the frame and presents it.
    virtual void render(const DrawList& frame) = 0;
    // True while nobody is looking (unfocused, minimised, in the background): the engine
    // then draws nothing, and poll waits for the next event instead of returning at once.
    virtual bool paused() const { return false; }
    // The pixels of the frame last rendered (RGBA, top row first); nullopt if none can be had.
    virtual std::optional<Image> read_frame() = 0;
    // Asks the next render to keep its pixels for read_frame, so that reading them needs no
    // second drawing of the frame (a screenshot knows a frame ahead that it will want it).
    virtual void keep_next_frame() {}
    // Prepares a scene's sprites ahead of their first use, e.g. during loading.
    virtual void preload_sprites(const std::vector<SpriteUse>& sprites) { (void)sprites; }
    // Makes a picture in memory (a decoded screenshot) drawable under a sprite name;
    // replaces an earlier picture of the same name.
    virtual void set_image_sprite(const std::string& name, const Image& image) = 0;
    virtual AudioDevice& audio() = 0;
    virtual void set_cursor_visible(bool visible) = 0;
};

}  // namespace engine
