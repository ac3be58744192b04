// What stands in front of the game: drawn over it and given the pointer and the back key
// before it (ads, and whatever panels the program running the game puts up). The engine
// calls it at two named steps of each frame; the world asks it what covers the game.
#pragma once
#include <vector>

#include "platform/core/input.h"
#include "platform/render/draw_list.h"

namespace engine {

class Front {
public:
    virtual ~Front() = default;
    // The ad step: the ad networks deliver what fell due in the last frame's `dt`.
    virtual void advance_ads(float dt) = 0;
    // Notes what stands in front as the frame begins: it owns the press of this frame, so
    // that a panel or ad the press itself opens does not take it too.
    virtual void begin_frame() = 0;
    // True while the game must see neither the pointer nor the back key.
    virtual bool has_input(const InputState& input) = 0;
    // What is drawn over the game, back to front; `banners` false leaves the banners out.
    virtual void overlays(std::vector<DrawOverlay>& out, bool banners) const = 0;
    // The front step, after the game's: this frame's press and back key go to what stood
    // in front when the frame began.
    virtual void end_frame(const InputState& input, float dt) = 0;
};

}  // namespace engine
