// Turns SDL events into the frame's InputState: mouse button 1 and the first finger drive
// the primary pointer, fingers become touches with small ids, Escape and the Android back
// key become escape, and focus / minimise / background decide whether the game pauses.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/core/input.h"

namespace engine::sdl {

class SdlInput {
public:
    // Starts a frame: clears the edges and records the drawable size and how many drawable
    // pixels one window coordinate spans (high-DPI screens have more than one).
    void begin_frame(InputState& in, float drawable_w, float drawable_h, float scale_x, float scale_y);
    void handle(const SDL_Event& e, InputState& in);

    bool quit_requested() const { return quit_; }
    bool paused() const { return !focused_ || minimised_ || background_; }

private:
    struct Finger {
        SDL_FingerID sdl_id;
        int id;
    };
    int finger_index(SDL_FingerID id) const;
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, InputState& in);
    void cancel_touches(InputState& in);

    float w_ = 1280, h_ = 800, sx_ = 1, sy_ = 1;
    std::vector<Finger> fingers_;  // fingers now down
    bool primary_is_finger_ = false;
    SDL_FingerID primary_finger_ = 0;
    bool quit_ = false;
    bool release_escape_ = false;  // Escape went up in the frame it went down
    bool focused_ = true, minimised_ = false, background_ = false;
};

}  // namespace engine::sdl
