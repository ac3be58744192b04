// Loads, shows and reloads the ads of the three networks: AdMob banners, interstitial and
// rewarded video; Audience Network banners and interstitial; the Zentro video; and the
// mediated interstitial that takes the first network with an ad ready. It lives on the ad
// object beside TovrinAds, which is its only caller.
//
// AdMob raises its events on a thread of its own. Every AdMob handler only posts to this
// component's queue, which update() drains on the main thread, so logging, timers and
// state are only ever touched there. The subscriptions go with the component, and queued
// work runs only from its own update(), so a handler never reaches a destroyed manager.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/full_screen_ad_slot.h"
#include "platform/ads/admob_kit.h"
#include "platform/ads/audience_network_kit.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/ads/zentro_kit.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine::ads {
struct AdKits;
}

class AdsManager : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // Class-wide ad handles, shared for the whole run.
    static inline engine::Ref<AdsManager> instance;
    static inline std::unique_ptr<engine::ads::AdMobBannerView> bannerView;
    static inline std::unique_ptr<engine::ads::AdMobInterstitial> interstitial;
    static inline engine::ads::AdMobRewardedVideo* rewardBasedVideo = nullptr;

    std::unique_ptr<engine::ads::AudienceBannerView> adView;
    std::unique_ptr<engine::ads::AudienceInterstitial> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    std::string placementId = "video";

    static void describe(engine::Describe<AdsManager>& d);
    ~AdsManager() override;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void Banner_Default();
    void Banner_Top_Smart();
    void Banner_Bottom_Smart();
    void Banner_Top_Left();
    void Banner_Top_Center();
    void Banner_Top_Right();
    void Banner_Bottom_Left();
    void Banner_Bottom_Center();
    void Banner_Bottom_Right();
    void Hide_Banner();

    void Load_Interstitial();
    void Show_Admob_Interstatial();

    void Load_RewardBasedVideo();
    void Show_Rewarded_Video();
    bool is_reward_loaded() const;

    void FB_Banner_Top();
    void FB_Banner_Bottom();
    void ShowMediationBanner_Top() { FB_Banner_Top(); }
    void ShowMediationBanner_Bottom() { FB_Banner_Bottom(); }
    void Hide_FB_Banner();
    void FB_LoadInterstitial();
    void FB_ShowInterstitial();

    void Show_Zentro_Video_Ad();
    void ShowAdWhenReady();

    void ShowMediationInterstatial();

private:
    const engine::ads::AdKits& kits() const;
    bool online() const;
    void admob_banner(engine::ads::AdMobBannerSize size, engine::ads::AdMobPosition place, bool hide_previous,
                      bool hide_now);
    void fb_banner(engine::ads::AudienceBannerPlace place);
    void subscribe_rewarded();
    void release_ads();
    // Shows the current AdMob or Audience Network interstitial.
    void show_admob_interstitial();
    void show_fb_interstitial();

    static inline AdsManager* handles_owner_ = nullptr;  // whose class-wide handles these are

    // Declared before every subscription: handlers post here until they are unsubscribed.
    engine::ads::MainThreadQueue queue_;

    // One state machine for each network's interstitials.
    FullScreenAdSlot<engine::ads::AdMobInterstitial> admob_interstitials_{interstitial};
    FullScreenAdSlot<engine::ads::AudienceInterstitial> fb_interstitials_{interstitialAd};

    std::vector<engine::ads::Subscription> rewarded_subs_;  // subscribed once

    std::vector<engine::ads::Subscription> adView_subs_;
};
