// The Zentro monetization service as the game sees it. Zentro fetches its placements by
// itself after initialisation; finish callbacks arrive in the frame loop on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace engine::ads {

enum class ZentroShowResult { Failed, Skipped, Finished };

class ZentroPlacementContent {
public:
    virtual ~ZentroPlacementContent() = default;
    // Only show-ad content can be shown; anything else ignores show().
    virtual bool is_show_ad() const = 0;
    // Shows the placement's ad. If it is not ready, on_finish receives Failed.
    virtual void show(std::function<void(ZentroShowResult)> on_finish = {}) = 0;
};

class ZentroKit {
public:
    virtual ~ZentroKit() = default;
    // `targeting` applies to every ad the service fetches from then on.
    virtual void initialize(const std::string& game_id, bool test_mode, const AdRequest& targeting) = 0;
    virtual bool is_ready(const std::string& placement_id) const = 0;
    // Content handed out must not outlive the kit.
    virtual std::unique_ptr<ZentroPlacementContent> placement_content(const std::string& placement_id) = 0;
};

}  // namespace engine::ads
