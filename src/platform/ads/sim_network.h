// What the frame loop needs from every simulated network, whatever kit it stands in for: its
// clock, its test ads drawn above the game, taps on them, and the settings a run can change.
#pragma once
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/sim_config.h"
#include "platform/render/draw_list.h"

namespace engine::ads {

class SimNetwork {
public:
    virtual ~SimNetwork() = default;

    virtual void advance(double dt) = 0;
    virtual void overlays(std::vector<DrawOverlay>& out) const = 0;
    // True if one of its ads took the tap (normalised screen space).
    virtual bool handle_tap(float x, float y) = 0;
    virtual bool full_screen_open() const = 0;

    virtual void set_screen(ScreenMetrics screen) = 0;
    virtual void set_config(SimAdConfig config) = 0;
    virtual void set_reachable(bool reachable) = 0;

    virtual const std::vector<AdRequestRecord>& requests() const = 0;
};

}  // namespace engine::ads
