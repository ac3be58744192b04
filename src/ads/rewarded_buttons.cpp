/*
 * Loads rewarded videos from up to three networks and turns a press into a showing, a watched
 * video into an unlock. Initialize_Things() subscribes and sends the first requests; event
 * handlers then set flags, and update() reads those each frame to enable the button and call
 * show_availability(). A press enters through Show_Mediation_Rewarded_Ad(), and its outcome
 * returns through video_watched() or AdFinished(). In Tovrin_Canvas these lead to unlock(), which
 * removes the component, so on_destroy() has to undo everything set up here.
 */
#include "ads/rewarded_buttons.h"

#include <algorithm>

#include "ads/ad_requests.h"
#include "ads/tovrin_ads.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(Tovrin_Canvas)
ENGINE_COMPONENT(Tovrin_Rewarded_Canvas)

void RewardedVideoButton::describe(engine::Describe<RewardedVideoButton>& d) {
    d.ENGINE_FIELD(placementId)
        .ENGINE_OP(Initialize_Things)
        .ENGINE_OP(RequestRewardBasedVideo)
        .ENGINE_OP(Load_FB_RewardedVideo)
        .ENGINE_OP(Show_FB_RewardedVideo)
        .ENGINE_OP(Show_Mediation_Rewarded_Ad)
        .ENGINE_OP(WaitForAd);
}


namespace ads = engine::ads;
using ads_support::build_request;

namespace {
// Has to match the operation name listed in describe(), since the locked button's press is bound
// by this string.
constexpr const char* kShowOp = "Show_Mediation_Rewarded_Ad";
}

engine::ads::ZentroKit* RewardedVideoButton::zentro() const { return ads_support::kits(world()).zentro; }

// ---------------------------------------------------------------- both buttons

void RewardedVideoButton::Initialize_Things() {
    // Without AdMob, rewardBasedVideo stays null and the later steps skip that network.
    // Subscribing precedes the first request, so its result is heard.
    if (auto* admob = ads_support::kits(world()).admob) {
        rewardBasedVideo = &admob->rewarded_video();
        subscribe_admob();
    }
    RequestRewardBasedVideo();
    Load_FB_RewardedVideo();
    is_initialzed = true;
}

void RewardedVideoButton::subscribe_admob() {
    // Initialize_Things is also an operation; clearing first keeps a second run from handling each
    // event twice.
    admob_subs_.clear();
    auto& ev = rewardBasedVideo->events();
    admob_subs_.push_back(ev.loaded.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoLoaded event received"); })));
    // A failed load is retried after a delay of 5 only if there is a connection when the failure
    // is handled; otherwise this handler queues nothing.
    admob_subs_.push_back(ev.failed_to_load.subscribe(queue_.wrap<std::string>([this](const std::string& message) {
        log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        if (ads_support::has_connection(world())) invoke("RequestRewardBasedVideo", 5);
    })));
    admob_subs_.push_back(ev.opening.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoOpened event received"); })));
    admob_subs_.push_back(ev.started.subscribe(queue_.wrap([this] { log("HandleRewardBasedVideoStarted event received"); })));
    // With two buttons A and B, where A showed the video, both set admob_reward and so both
    // request again from update(), but only A calls video_watched().
    admob_subs_.push_back(ev.rewarded.subscribe(queue_.wrap<ads::AdMobReward>([this](const ads::AdMobReward&) {
        admob_reward = true;
        if (admob_shown_here_) video_watched();
    })));
    admob_subs_.push_back(ev.closed.subscribe(queue_.wrap([this] {
        log("HandleRewardBasedVideoClosed event received");
        admob_shown_here_ = false;
    })));
    admob_subs_.push_back(ev.leaving_application.subscribe(
        queue_.wrap([this] { log("HandleRewardBasedVideoLeftApplication event received"); })));
}

void RewardedVideoButton::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(build_request(), TovrinAds::rewarded_id);
}

void RewardedVideoButton::Load_FB_RewardedVideo() {
    auto* an = ads_support::kits(world()).audience_network;
    if (!an) return;
    // The slot refers to rewardedVideoAd itself, so after replace() that member is the new video.
    // If serial 1 is still on screen when serial 2 is requested, the later closed(1) removes only
    // the older one.
    const std::uint64_t serial = videos_.replace(an->create_rewarded_video(TovrinAds::fb_rewarded_id));
    rewardedVideoAd->register_with({game_object().id()});

    // Handlers are added after replace(), which moves or clears the previous video's list, and
    // before load(), so no result is missed.
    auto& subs = videos_.subs();
    auto& ev = rewardedVideoAd->events();
    subs.push_back(ev.did_load.subscribe([this] {
        log("RewardedVideo ad loaded.");
        isLoaded = true;
    }));
    subs.push_back(ev.did_fail.subscribe([this](const std::string& error) {
        log("RewardedVideo ad failed to load with error: " + error);
        if (ads_support::has_connection(world())) invoke("Load_FB_RewardedVideo", 5);
    }));
    subs.push_back(ev.will_log_impression.subscribe([this] { log("RewardedVideo ad logged impression."); }));
    subs.push_back(ev.did_click.subscribe([this] { log("RewardedVideo ad clicked."); }));
    // The button's own video: only its press shows it.
    subs.push_back(ev.did_complete.subscribe([this] { video_watched(); }));
    // Logging comes first because closed() drops the video together with its handlers, this one
    // included.
    subs.push_back(ev.did_close.subscribe([this, serial] {
        log("Rewarded video ad did close.");
        videos_.closed(serial);
    }));
    rewardedVideoAd->load(build_request());
}

void RewardedVideoButton::Show_FB_RewardedVideo() {
    if (!isLoaded || !rewardedVideoAd) {
        log("Ad not loaded. Click load to request an ad.");
        return;
    }
    rewardedVideoAd->show();
    // Marks the video as on screen before the next request, due after a delay of 5. Otherwise
    // replace() would dispose it while it may still be playing.
    videos_.shown();
    isLoaded = false;
    invoke("Load_FB_RewardedVideo", 5);
}

bool RewardedVideoButton::is_Video_Loaded() const {
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) return true;
    if (auto* z = zentro(); z && z->is_ready(placementId)) return true;
    return isLoaded;
}

void RewardedVideoButton::Show_Mediation_Rewarded_Ad() {
    if (isLoaded) {
        Show_FB_RewardedVideo();
    } else if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
        // This showing's events wait in queue_ until update() drains it, so the claim set on the
        // next line is in place before a reward is handled.
        rewardBasedVideo->show();
        admob_shown_here_ = !rewardBasedVideo->is_loaded();  // it stays loaded if it could not open
    } else if (auto* z = zentro(); z && z->is_ready(placementId)) {
        start_routine(WaitForAd());
    }
}

// Checks once a frame until the placement is ready; from a press it is ready already and the loop
// ends at once.
engine::Routine RewardedVideoButton::WaitForAd() {
    if (!zentro()) co_return;
    while (!zentro()->is_ready(placementId)) co_await engine::next_frame();
    auto content = zentro()->placement_content(placementId);
    if (!content || !content->is_show_ad()) co_return;
    // The result arrives in a later frame: by then this button may have gone.
    std::weak_ptr<engine::Component> self = game_object().shared_of(*this);
    // The weak pointer does not keep the button alive, and destroyed() covers a component already
    // removed but still held elsewhere.
    content->show([self](ads::ZentroShowResult result) {
        auto c = self.lock();
        if (c && !c->destroyed()) static_cast<RewardedVideoButton&>(*c).AdFinished(result);
    });
}

void RewardedVideoButton::update() {
    // Drained before the flags are read, so AdMob events that have arrived count in this same
    // frame.
    queue_.drain();
    if (!is_initialzed) return;
    const bool ready = is_Video_Loaded();
    if (auto* button = own_button()) button->interactable = ready;
    show_availability(ready);
    if (admob_reward) {
        admob_reward = false;
        invoke("RequestRewardBasedVideo", 1);
    }
}

void RewardedVideoButton::on_destroy() {
    // Pending calls go first, so no delayed request can create a new video after the release
    // below.
    cancel_invoke();
    // Unsubscribing waits for a handler running on AdMob's thread, so nothing is posted after.
    admob_subs_.clear();
    release_videos();
}

void RewardedVideoButton::release_videos() {
    videos_.release();
    // is_Video_Loaded() trusts this flag without looking at the video, so the two are cleared
    // together.
    isLoaded = false;
}

// ---------------------------------------------------------------- Tovrin_Canvas

void Tovrin_Canvas::describe(engine::Describe<Tovrin_Canvas>& d) {
    d.inherit<RewardedVideoButton>()
        .ENGINE_FIELD(videoIcon)
        .ENGINE_FIELD(lockIcon);
}

void Tovrin_Canvas::start() {
    invoke("Initialize_Things", 1);
    myButton = own_button();
    // The content's own picture is kept as the "ready" icon, before show_availability() can
    // overwrite it.
    if (auto* icon = videoIcon.get())
        if (auto* image = icon->get_component<engine::UiImage>()) videoIconSprite = image->sprite;
    // While locked a press plays a video only: the content's actions wait for the unlock.
    if (myButton) {
        content_actions_ = std::move(myButton->on_click);
        myButton->on_click = {engine::Binding{game_object().shared_from_this(), engine::OpName{kShowOp}}};
    }
    auto* services = world().services();
    // A saved 1 means unlocked in an earlier run. This follows the swap of press actions above,
    // because unlock() moves them back; objects with the same name share the saved value.
    if (services && services->get_int(game_object().name()).value_or(0) == 1) unlock(false);
}

void Tovrin_Canvas::show_availability(bool ready) {
    if (auto* icon = videoIcon.get())
        if (auto* image = icon->get_component<engine::UiImage>()) image->sprite = ready ? videoIconSprite : lockIcon;
}

void Tovrin_Canvas::update() {
    RewardedVideoButton::update();
    // The base update may deliver the reward and the close in different frames: watched_ is then
    // set first, and the unlock waits for the frame that sees the close.
    if (watched_ && !own_video_on_screen() && !destroyed()) unlock(true);
}

void Tovrin_Canvas::AdFinished(ads::ZentroShowResult result) {
    if (result == ads::ZentroShowResult::Finished) unlock(true);
}

void Tovrin_Canvas::unlock(bool save) {
    if (save)
        if (auto* services = world().services()) services->set_int(game_object().name(), 1);
    if (myButton) {
        myButton->on_click = std::move(content_actions_);
        // The last update() may have disabled the button for want of a video, and no later one
        // will enable it.
        myButton->interactable = true;
    }
    if (auto* icon = videoIcon.get()) world().destroy(*icon);
    game_object().remove_component(*this);  // its handlers, calls and video go in on_destroy
}

// ---------------------------------------------------------------- Tovrin_Rewarded_Canvas

void Tovrin_Rewarded_Canvas::describe(engine::Describe<Tovrin_Rewarded_Canvas>& d) {
    d.inherit<RewardedVideoButton>();
}

void Tovrin_Rewarded_Canvas::start() { invoke("Initialize_Things", 1); }

void Tovrin_Rewarded_Canvas::show_availability(bool ready) {
    // Only the opacity tells the states apart, 1 or 0.6; the tint is set to white either way.
    if (auto* image = game_object().get_component<engine::UiImage>()) image->color = {1, 1, 1, ready ? 1.0f : 0.6f};
}
