// The AdMob SDK as the game sees it. AdMob raises every event on a thread of its own:
// hand events to the main thread (MainThreadQueue) before they touch timers or scene
// state. The kit's operations themselves are called on the main thread.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace engine::ads {

enum class AdMobBannerSize {
    Standard,  // 320 x 50 points
    Smart,     // full screen width, 50 points high
};

// Top and Bottom are centred horizontally.
enum class AdMobPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct AdMobReward {
    std::string type;
    double amount = 0;
};

// Events of banner views and interstitials.
struct AdMobAdEvents {
    AdEvent<> loaded;
    AdEvent<std::string> failed_to_load;  // the network's message
    AdEvent<> opening;
    AdEvent<> closed;
    AdEvent<> leaving_application;
};

struct AdMobRewardedVideoEvents {
    AdEvent<> loaded;
    AdEvent<std::string> failed_to_load;
    AdEvent<> opening;
    AdEvent<> started;
    AdEvent<AdMobReward> rewarded;
    AdEvent<> closed;
    AdEvent<> leaving_application;
};

// A banner shows itself once it has loaded, unless it has been hidden.
class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;  // also done by the destructor
    virtual AdMobAdEvents& events() = 0;
};

class AdMobInterstitial {
public:
    virtual ~AdMobInterstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;     // does nothing unless loaded
    virtual void destroy() = 0;  // also done by the destructor
    virtual AdMobAdEvents& events() = 0;
};

// The kit's single rewarded-video object, shared by everyone who asks for it.
class AdMobRewardedVideo {
public:
    virtual ~AdMobRewardedVideo() = default;
    virtual void load(const AdRequest& request, const std::string& ad_unit_id) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;  // does nothing unless loaded
    virtual AdMobRewardedVideoEvents& events() = 0;
};

// Ad objects handed out must not outlive the kit.
class AdMobKit {
public:
    virtual ~AdMobKit() = default;
    virtual void initialize(const std::string& app_id) = 0;
    virtual std::unique_ptr<AdMobBannerView> create_banner_view(const std::string& ad_unit_id,
                                                                AdMobBannerSize size,
                                                                AdMobPosition position) = 0;
    virtual std::unique_ptr<AdMobInterstitial> create_interstitial(const std::string& ad_unit_id) = 0;
    virtual AdMobRewardedVideo& rewarded_video() = 0;
};

}  // namespace engine::ads
