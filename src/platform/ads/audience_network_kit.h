// The Audience Network SDK as the game sees it. An ad delivers its callbacks in the frame
// loop, on the main thread, once it has been registered with the game object that owns it;
// callbacks of an unregistered ad wait until it is registered.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace engine::ads {

enum class AudienceAdSize { BannerHeight50 };  // full screen width, 50 points high
enum class AudienceBannerPlace { Top, Bottom };

// Identifies the game object an ad is registered with (the ad object's id).
struct AdOwner {
    std::uint64_t id = 0;
    friend bool operator==(AdOwner, AdOwner) = default;
};

struct AudienceBannerEvents {
    AdEvent<> did_load;
    AdEvent<std::string> did_fail;  // error text
    AdEvent<> will_log_impression;
    AdEvent<> did_click;
};

struct AudienceInterstitialEvents {
    AdEvent<> did_load;
    AdEvent<std::string> did_fail;
    AdEvent<> will_log_impression;
    AdEvent<> did_click;
    AdEvent<> did_close;
    AdEvent<> activity_destroyed;  // the ad's screen went away, after a close or without one
};

struct AudienceRewardedVideoEvents {
    AdEvent<> did_load;
    AdEvent<std::string> did_fail;
    AdEvent<> will_log_impression;
    AdEvent<> did_click;
    AdEvent<> did_close;
    AdEvent<> did_complete;  // the video played to its end
};

// After dispose() (or destruction) an ad shows nothing and raises no more callbacks.
class AudienceBannerView {
public:
    virtual ~AudienceBannerView() = default;
    virtual void register_with(AdOwner owner) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool show(AudienceBannerPlace place) = 0;  // false unless loaded
    virtual void dispose() = 0;
    virtual AudienceBannerEvents& events() = 0;
};

class AudienceInterstitial {
public:
    virtual ~AudienceInterstitial() = default;
    virtual void register_with(AdOwner owner) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual bool show() = 0;  // false unless loaded
    virtual void dispose() = 0;
    virtual AudienceInterstitialEvents& events() = 0;
};

class AudienceRewardedVideo {
public:
    virtual ~AudienceRewardedVideo() = default;
    virtual void register_with(AdOwner owner) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual bool show() = 0;  // false unless loaded
    virtual void dispose() = 0;
    virtual AudienceRewardedVideoEvents& events() = 0;
};

// Ad objects handed out must not outlive the kit.
class AudienceNetworkKit {
public:
    virtual ~AudienceNetworkKit() = default;
    virtual std::unique_ptr<AudienceBannerView> create_banner_view(const std::string& placement_id,
                                                                   AudienceAdSize size) = 0;
    virtual std::unique_ptr<AudienceInterstitial> create_interstitial(const std::string& placement_id) = 0;
    // A rewarded video without reward data.
    virtual std::unique_ptr<AudienceRewardedVideo> create_rewarded_video(const std::string& placement_id) = 0;
};

}  // namespace engine::ads
