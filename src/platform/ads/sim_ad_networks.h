// The simulated networks together, as the desktop game and the tests run them: one
// configuration, one clock step, one list of overlays, one tap handler. A new network is its
// kit, its simulator (a SimNetwork) and one entry in `networks_`.
#pragma once
#include <vector>

#include "platform/ads/ad_kits.h"
#include "platform/ads/sim_admob.h"
#include "platform/ads/sim_audience_network.h"
#include "platform/ads/sim_zentro.h"

namespace engine::ads {

class SimAdNetworks {
public:
    explicit SimAdNetworks(SimAdConfig config = {}, ScreenMetrics screen = {});

    SimAdMob& admob() { return admob_; }
    SimAudienceNetwork& audience_network() { return audience_; }
    SimZentro& zentro() { return zentro_; }
    // The three as the game reaches them.
    AdKits* kits() { return &kits_; }

    void advance(double dt);
    void overlays(std::vector<DrawOverlay>& out) const;
    // The open full-screen ad, if any, takes every tap; then banners take taps on themselves.
    bool handle_tap(float x, float y);
    bool full_screen_open() const;
    // A shown banner covers this point (normalised screen space).
    bool banner_at(float x, float y) const;

    const SimAdConfig& config() const { return config_; }
    void set_config(SimAdConfig config);
    void set_reachable(bool reachable);
    void set_screen(ScreenMetrics screen);

    // Every request of every network so far, AdMob first, then Audience Network, then Zentro.
    std::vector<AdRequestRecord> requests() const;

private:
    SimAdConfig config_;
    SimAdMob admob_;
    SimAudienceNetwork audience_;
    SimZentro zentro_;
    AdKits kits_{&admob_, &audience_, &zentro_};
    // In drawing order: a later network's ads are drawn over an earlier one's.
    std::vector<SimNetwork*> networks_{&admob_, &audience_, &zentro_};
};

}  // namespace engine::ads
