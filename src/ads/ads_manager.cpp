/*
 * Drives the ads of three networks from one component that outlives scene changes. start()
 * initialises the kits that are present and requests the first interstitials and a hidden banner;
 * after that, events, timers and the operations called from outside keep ads loading and showing.
 * AdMob events pass through queue_ and take effect when update() drains it, while Audience Network
 * handlers are subscribed directly. Both kinds of interstitial go through a slot that hands out a
 * serial for each ad, so that a close event can be tied to the ad it belongs to. A network whose
 * kit is null is skipped.
 */
#include "ads/ads_manager.h"

#include <algorithm>

#include "ads/ad_requests.h"
#include "ads/tovrin_ads.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(AdsManager)

namespace ads = engine::ads;
using ads_support::build_request;

// The names given to invoke() as strings, Load_Interstitial, Load_RewardBasedVideo and
// FB_LoadInterstitial, are methods listed here. Renaming one means changing those strings too,
// which the compiler does not check.
void AdsManager::describe(engine::Describe<AdsManager>& d) {
    d.ENGINE_FIELD(placementId)
        .ENGINE_OP(Banner_Default)
        .ENGINE_OP(Banner_Top_Smart)
        .ENGINE_OP(Banner_Bottom_Smart)
        .ENGINE_OP(Banner_Top_Left)
        .ENGINE_OP(Banner_Top_Center)
        .ENGINE_OP(Banner_Top_Right)
        .ENGINE_OP(Banner_Bottom_Left)
        .ENGINE_OP(Banner_Bottom_Center)
        .ENGINE_OP(Banner_Bottom_Right)
        .ENGINE_OP(Hide_Banner)
        .ENGINE_OP(Load_Interstitial)
        .ENGINE_OP(Show_Admob_Interstatial)
        .ENGINE_OP(Load_RewardBasedVideo)
        .ENGINE_OP(Show_Rewarded_Video)
        .ENGINE_OP(FB_Banner_Top)
        .ENGINE_OP(ShowMediationBanner_Top)
        .ENGINE_OP(FB_Banner_Bottom)
        .ENGINE_OP(ShowMediationBanner_Bottom)
        .ENGINE_OP(Hide_FB_Banner)
        .ENGINE_OP(FB_LoadInterstitial)
        .ENGINE_OP(FB_ShowInterstitial)
        .ENGINE_OP(Show_Zentro_Video_Ad)
        .ENGINE_OP(ShowAdWhenReady)
        .ENGINE_OP(ShowMediationInterstatial);
}

// The class-wide handles hold kit objects, which must not outlive the kit: they go with the
// manager that made them.
AdsManager::~AdsManager() {
    // A duplicate turned away by awake() never became the owner, so its destruction must leave the
    // live manager's handles alone.
    if (handles_owner_ != this) return;
    // Subscriptions are dropped before the ad objects whose events they listen to.
    // rewardBasedVideo is only a borrowed pointer into the kit, so it is cleared and not deleted.
    admob_interstitials_.subs().clear();
    rewarded_subs_.clear();
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo = nullptr;
    handles_owner_ = nullptr;
}

const engine::ads::AdKits& AdsManager::kits() const { return ads_support::kits(world()); }
bool AdsManager::online() const { return ads_support::has_connection(world()); }

// ---------------------------------------------------------------- lifecycle

void AdsManager::awake() {
    // The first live manager wins: a later one destroys its own game object and returns before it
    // can take over the handles. If the recorded instance is already destroyed, this one replaces
    // it.
    if (AdsManager* live = instance.get(); live && live != this && !live->destroyed()) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    instance = std::static_pointer_cast<AdsManager>(game_object().shared_of(*this));
    handles_owner_ = this;
}

void AdsManager::start() {
    // Each network is initialised before anything is requested from it, and a missing kit does not
    // stop the others from starting.
    if (auto* admob = kits().admob) admob->initialize(TovrinAds::app_id);
    if (auto* zentro = kits().zentro) zentro->initialize(TovrinAds::zentro_ad_id, false, build_request());
    Load_Interstitial();
    // This only fetches the kit's rewarded video object; no video is requested until
    // Load_RewardBasedVideo() is called.
    if (auto* admob = kits().admob) rewardBasedVideo = &admob->rewarded_video();
    FB_LoadInterstitial();
    Banner_Default();
}

void AdsManager::update() { queue_.drain(); }

void AdsManager::on_destroy() {
    // Pending timers go first, so a scheduled reload cannot create a new ad after the release.
    cancel_invoke();
    release_ads();
}

void AdsManager::release_ads() {
    // Unsubscribing waits for a handler running on AdMob's thread, so nothing is posted after.
    admob_interstitials_.release();
    rewarded_subs_.clear();
    adView_subs_.clear();
    // The handlers were unsubscribed just above, so an event raised during disposal finds none of
    // them. bannerView is not touched here; the destructor drops it if this manager owns the
    // class-wide handles.
    if (adView) adView->dispose();
    adView.reset();
    fb_interstitials_.release();
}

// ---------------------------------------------------------------- AdMob banners

void AdsManager::admob_banner(ads::AdMobBannerSize size, ads::AdMobPosition place, bool hide_previous, bool hide_now) {
    auto* admob = kits().admob;
    if (!admob) return;
    // The old view has to be hidden here, while bannerView still refers to it; the assignment
    // below then destroys it. With hide_now the new banner is requested but hidden straight away.
    if (hide_previous && bannerView) bannerView->hide();
    bannerView = admob->create_banner_view(TovrinAds::banner_id, size, place);
    bannerView->load(build_request());
    if (hide_now) bannerView->hide();
}

using Size = ads::AdMobBannerSize;
using Place = ads::AdMobPosition;

// Same size and corner as Banner_Top_Left(), but this one leaves any earlier banner unhidden and
// hides its own at once.
void AdsManager::Banner_Default() { admob_banner(Size::Standard, Place::TopLeft, false, true); }
void AdsManager::Banner_Top_Smart() { admob_banner(Size::Smart, Place::Top, true, false); }
void AdsManager::Banner_Bottom_Smart() { admob_banner(Size::Smart, Place::Bottom, true, false); }
void AdsManager::Banner_Top_Left() { admob_banner(Size::Standard, Place::TopLeft, true, false); }
void AdsManager::Banner_Top_Center() { admob_banner(Size::Standard, Place::Top, true, false); }
void AdsManager::Banner_Top_Right() { admob_banner(Size::Standard, Place::TopRight, true, false); }
void AdsManager::Banner_Bottom_Left() { admob_banner(Size::Standard, Place::BottomLeft, true, false); }
void AdsManager::Banner_Bottom_Center() { admob_banner(Size::Standard, Place::Bottom, true, false); }
void AdsManager::Banner_Bottom_Right() { admob_banner(Size::Standard, Place::BottomRight, true, false); }

// The view is kept and merely hidden, unlike Hide_FB_Banner(), which disposes of its banner.
void AdsManager::Hide_Banner() {
    if (bannerView) bannerView->hide();
}

// ---------------------------------------------------------------- AdMob interstitial

void AdsManager::Load_Interstitial() {
    auto* admob = kits().admob;
    if (!admob) return;
    // The slot was built on a reference to `interstitial`, so replace() puts the new ad there and
    // the lines below reach it by that name. The serial identifies this one ad.
    const std::uint64_t serial = admob_interstitials_.replace(admob->create_interstitial(TovrinAds::interstatial_id));

    auto& subs = admob_interstitials_.subs();
    auto& ev = interstitial->events();
    subs.push_back(ev.loaded.subscribe(queue_.wrap([this] { log("HandleAdLoaded event received"); })));
    subs.push_back(ev.failed_to_load.subscribe(queue_.wrap<std::string>([this](const std::string& message) {
        log("HandleFailedToReceiveAd event received with message: " + message);
        // Only a failure with a connection schedules another try, 5 seconds on. After an offline
        // failure this handler asks for nothing more, so the next request must come from another
        // call.
        if (online()) invoke("Load_Interstitial", 5);
    })));
    subs.push_back(ev.opening.subscribe(queue_.wrap([this] { log("HandleAdOpened event received"); })));
    // The serial is captured by value because this runs later, from the queue, when a newer ad may
    // already be in the slot.
    subs.push_back(ev.closed.subscribe(queue_.wrap([this, serial] {
        log("HandleAdClosed event received");
        admob_interstitials_.closed(serial);
    })));
    subs.push_back(ev.leaving_application.subscribe(
        queue_.wrap([this] { log("HandleAdLeavingApplication event received"); })));
    // Loading comes last, so that all handlers are in place before the request can raise an event.
    interstitial->load(build_request());
}

// The caller must have checked that `interstitial` exists and is loaded; nothing is tested here.
// The replacement is requested a second after showing, whether or not the ad has been closed by
// then.
void AdsManager::show_admob_interstitial() {
    interstitial->show();
    admob_interstitials_.shown();
    invoke("Load_Interstitial", 1);
}

void AdsManager::Show_Admob_Interstatial() {
    if (interstitial && interstitial->is_loaded()) show_admob_interstitial();
}

// ---------------------------------------------------------------- AdMob rewarded video

void AdsManager::subscribe_rewarded() {
    auto& ev = rewardBasedVideo->events();
    rewarded_subs_.push_back(ev.loaded.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoLoaded event received"); })));
    rewarded_subs_.push_back(ev.failed_to_load.subscribe(queue_.wrap<std::string>([this](const std::string& message) {
        log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        // Asking again at once while offline would only fail again at once, over and over:
        // without a connection the next request waits a few seconds.
        if (online()) Load_RewardBasedVideo();
        else invoke("Load_RewardBasedVideo", 5);
    })));
    rewarded_subs_.push_back(ev.opening.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoOpened event received"); })));
    rewarded_subs_.push_back(ev.started.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoStarted event received"); })));
    rewarded_subs_.push_back(ev.closed.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoClosed event received"); })));
    rewarded_subs_.push_back(ev.rewarded.subscribe(queue_.wrap<ads::AdMobReward>([this](const ads::AdMobReward& r) {
        log("HandleRewardBasedVideoRewarded event received for " + ads_support::plain_number(r.amount) + " " + r.type);
    })));
    rewarded_subs_.push_back(ev.leaving_application.subscribe(
        queue_.wrap([this] { log("HandleRewardBasedVideoLeftApplication event received"); })));
}

void AdsManager::Load_RewardBasedVideo() {
    if (!rewardBasedVideo) return;
    // The rewarded video is one object reused for every load, so it is subscribed to once.
    // Subscribing on each load would stack up handlers, and a single failure would then trigger
    // several retries.
    if (rewarded_subs_.empty()) subscribe_rewarded();
    rewardBasedVideo->load(build_request(), TovrinAds::rewarded_id);
}

void AdsManager::Show_Rewarded_Video() {
    if (!is_reward_loaded()) return;
    rewardBasedVideo->show();
    // The next video is requested at once on the same object, with no delay as there is for the
    // AdMob interstitial.
    Load_RewardBasedVideo();
}

// Also false when there is no AdMob kit or start() has not run yet, so Show_Rewarded_Video() needs
// no null check of its own.
bool AdsManager::is_reward_loaded() const { return rewardBasedVideo && rewardBasedVideo->is_loaded(); }

// ---------------------------------------------------------------- Audience Network banner

void AdsManager::fb_banner(ads::AudienceBannerPlace place) {
    auto* an = kits().audience_network;
    if (!an) return;
    // The previous banner and its subscriptions go first, so adView_subs_ holds handlers for the
    // current banner only.
    Hide_FB_Banner();
    adView = an->create_banner_view(TovrinAds::fb_banner_id, ads::AudienceAdSize::BannerHeight50);
    adView->register_with({game_object().id()});
    auto& ev = adView->events();
    // The banner is shown from its load event, not by the caller. `place` is captured by value
    // because fb_banner() has normally returned by then.
    adView_subs_.push_back(ev.did_load.subscribe([this, place] {
        log("Banner loaded.");
        if (adView) adView->show(place);
    }));
    adView_subs_.push_back(ev.did_fail.subscribe(
        [this](const std::string& error) { log("Banner failed to load with error: " + error); }));
    adView_subs_.push_back(ev.will_log_impression.subscribe([this] { log("Banner logged impression."); }));
    adView_subs_.push_back(ev.did_click.subscribe([this] { log("Banner clicked."); }));
    adView->load(build_request());
}

void AdsManager::FB_Banner_Top() { fb_banner(ads::AudienceBannerPlace::Top); }
void AdsManager::FB_Banner_Bottom() { fb_banner(ads::AudienceBannerPlace::Bottom); }

void AdsManager::Hide_FB_Banner() {
    adView_subs_.clear();
    if (adView) adView->dispose();
    adView.reset();
}

// ---------------------------------------------------------------- Audience Network interstitial

void AdsManager::FB_LoadInterstitial() {
    auto* an = kits().audience_network;
    if (!an) return;
    const std::uint64_t serial = fb_interstitials_.replace(an->create_interstitial(TovrinAds::fb_interstatial_id));
    interstitialAd->register_with({game_object().id()});

    auto& subs = fb_interstitials_.subs();
    auto& ev = interstitialAd->events();
    subs.push_back(ev.did_load.subscribe([this] {
        log("Interstitial ad loaded.");
        // isLoaded is what the show methods test. didClose is reset here so that
        // activity_destroyed judges this ad and not the one before it.
        isLoaded = true;
        didClose = false;
    }));
    subs.push_back(ev.did_fail.subscribe([this](const std::string& error) {
        log("Interstitial ad failed to load with error: " + error);
        if (online()) invoke("FB_LoadInterstitial", 5);
    }));
    subs.push_back(ev.will_log_impression.subscribe([this] { log("Interstitial ad logged impression."); }));
    subs.push_back(ev.did_click.subscribe([this] { log("Interstitial ad clicked."); }));
    subs.push_back(ev.did_close.subscribe([this, serial] {
        log("Interstitial ad did close.");
        didClose = true;
        fb_interstitials_.closed(serial);
    }));
    // After a normal close, didClose is true and this does nothing; only an activity that vanished
    // without a close event is logged.
    subs.push_back(ev.activity_destroyed.subscribe([this] {
        if (didClose) return;
        log("Interstitial activity destroyed without being closed first.");
        log("Game should resume.");
    }));
    interstitialAd->load(build_request());
}

// Needs a non-null interstitialAd, which both callers check. Clearing isLoaded stops the same ad
// from being shown twice, and reloading is left to the caller.
void AdsManager::show_fb_interstitial() {
    interstitialAd->show();
    fb_interstitials_.shown();
    isLoaded = false;
}

void AdsManager::FB_ShowInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    show_fb_interstitial();
    FB_LoadInterstitial();
}

// ---------------------------------------------------------------- Zentro video

void AdsManager::Show_Zentro_Video_Ad() {
    if (auto* zentro = kits().zentro; zentro && zentro->is_ready(placementId)) ShowAdWhenReady();
}

void AdsManager::ShowAdWhenReady() {
    auto* zentro = kits().zentro;
    // The readiness test is repeated because this is also an operation in its own right and can be
    // called without Show_Zentro_Video_Ad().
    if (!zentro || !zentro->is_ready(placementId)) return;
    auto content = zentro->placement_content(placementId);
    if (content && content->is_show_ad()) content->show();
}

// ---------------------------------------------------------------- mediated interstitial

void AdsManager::ShowMediationInterstatial() {
    // Audience Network is tried first, then AdMob, then Zentro. With isLoaded false and an AdMob
    // ad loaded, for example, the AdMob one is shown. Only the first branch schedules a reload,
    // because show_admob_interstitial() already does so itself. If no network is ready, nothing is
    // shown.
    if (isLoaded && interstitialAd) {
        show_fb_interstitial();
        invoke("FB_LoadInterstitial", 1);
    } else if (interstitial && interstitial->is_loaded()) {
        show_admob_interstitial();
    } else {
        Show_Zentro_Video_Ad();
    }
}
