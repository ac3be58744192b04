// A local stand-in for the AdMob network: loads resolve after the configured delay on the
// game's time (advance), test ads are drawn as overlays, and every event is raised on the
// simulator's own callback thread, as the real SDK does. All calls come from the main thread.
#pragma once
#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/admob_kit.h"
#include "platform/ads/sim_config.h"
#include "platform/ads/sim_network.h"
#include "platform/render/draw_list.h"

namespace engine::ads {

class SimAdMob final : public AdMobKit, public SimNetwork {
public:
    explicit SimAdMob(SimAdConfig config = {}, ScreenMetrics screen = {});
    ~SimAdMob() override;

    void initialize(const std::string& app_id) override;
    std::unique_ptr<AdMobBannerView> create_banner_view(const std::string& ad_unit_id, AdMobBannerSize size,
                                                        AdMobPosition position) override;
    std::unique_ptr<AdMobInterstitial> create_interstitial(const std::string& ad_unit_id) override;
    AdMobRewardedVideo& rewarded_video() override;

    void advance(double dt) override;
    // Frame-paced (headless runs): events raised between two advances are held and handed
    // to the callback thread by the next advance, which returns once they have all been
    // raised, so each reaches the game at the frame its time falls due, on every host.
    void set_frame_paced(bool paced);
    void overlays(std::vector<DrawOverlay>& out) const override;
    // True if an ad took the tap: anywhere on an open full-screen ad, or on a banner.
    bool handle_tap(float x, float y) override;
    bool full_screen_open() const override;

    void set_screen(ScreenMetrics screen) override;
    void set_config(SimAdConfig config) override;  // restarts the random stream and the script
    void set_reachable(bool reachable) override;
    void set_reward(AdMobReward reward);  // what a watched rewarded video grants

    const std::vector<AdRequestRecord>& requests() const override;
    bool initialized() const;
    const std::string& app_id() const;
    std::size_t visible_banner_count() const;

    // Blocks until every event raised so far, held ones too, has been delivered (tests).
    void wait_for_events();
    std::thread::id callback_thread_id() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::unique_ptr<AdMobRewardedVideo> rewarded_;
};

}  // namespace engine::ads
