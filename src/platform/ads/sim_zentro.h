// A local stand-in for the Zentro service: after initialisation it fetches each of its
// placements (refetching after each showing, and 5 s after a failed fetch); finish callbacks
// are raised from advance(), in the frame loop.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/sim_config.h"
#include "platform/ads/sim_network.h"
#include "platform/ads/zentro_kit.h"
#include "platform/render/draw_list.h"

namespace engine::ads {

class SimZentro final : public ZentroKit, public SimNetwork {
public:
    static constexpr double kRetrySeconds = 5;

    explicit SimZentro(SimAdConfig config = {}, ScreenMetrics screen = {},
                       std::vector<std::string> placements = {"video", "rewardedVideo"});
    ~SimZentro() override;

    void initialize(const std::string& game_id, bool test_mode, const AdRequest& targeting) override;
    bool is_ready(const std::string& placement_id) const override;
    std::unique_ptr<ZentroPlacementContent> placement_content(const std::string& placement_id) override;

    void advance(double dt) override;
    void overlays(std::vector<DrawOverlay>& out) const override;
    bool handle_tap(float x, float y) override;  // true if the open video took the tap
    bool full_screen_open() const override;

    void set_screen(ScreenMetrics screen) override;
    void set_config(SimAdConfig config) override;
    void set_reachable(bool reachable) override;

    const std::vector<AdRequestRecord>& requests() const override;
    bool initialized() const;
    const std::string& game_id() const;
    bool test_mode() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
