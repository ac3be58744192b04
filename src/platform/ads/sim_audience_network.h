// A local stand-in for Audience Network: loads resolve after the configured delay on the
// game's time, and callbacks of registered ads are raised from advance(), in the frame loop.
#pragma once
#include <memory>
#include <vector>

#include "platform/ads/audience_network_kit.h"
#include "platform/ads/sim_config.h"
#include "platform/ads/sim_network.h"
#include "platform/render/draw_list.h"

namespace engine::ads {

class SimAudienceNetwork final : public AudienceNetworkKit, public SimNetwork {
public:
    explicit SimAudienceNetwork(SimAdConfig config = {}, ScreenMetrics screen = {});
    ~SimAudienceNetwork() override;

    std::unique_ptr<AudienceBannerView> create_banner_view(const std::string& placement_id,
                                                           AudienceAdSize size) override;
    std::unique_ptr<AudienceInterstitial> create_interstitial(const std::string& placement_id) override;
    std::unique_ptr<AudienceRewardedVideo> create_rewarded_video(const std::string& placement_id) override;

    // Runs due loads, plays the open ad, then raises the callbacks of registered ads.
    void advance(double dt) override;
    void overlays(std::vector<DrawOverlay>& out) const override;
    bool handle_tap(float x, float y) override;  // true if an ad took the tap
    bool full_screen_open() const override;

    // Takes the open full-screen ad away as if the system ended its screen without a close.
    void destroy_ad_activity();

    void set_screen(ScreenMetrics screen) override;
    void set_config(SimAdConfig config) override;
    void set_reachable(bool reachable) override;

    const std::vector<AdRequestRecord>& requests() const override;
    std::size_t live_ad_count() const;  // ads created and not yet disposed

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
