/*
 * Simulates ads whose callbacks are raised on the thread that calls advance(), and only once the
 * ad has an owner. Every ad is an entry in the Core's map, and the handles reach it through a weak
 * pointer and an id. Loads, shows and taps never raise an event directly: they add a callback to
 * the outbox, and deliver() empties it at the end of each advance(). Callbacks of ads without an
 * owner stay queued, and those of disposed ads are dropped. One full-screen slot is shared by
 * interstitials and rewarded videos.
 */
#include "platform/ads/sim_audience_network.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/ads/sim_screen.h"

namespace engine::ads {

namespace {

// Each ad carries the events of its own kind; the other two pointers stay empty.
struct AnAd {
    AdFormat format = AdFormat::Banner;
    std::string placement;
    std::optional<AdOwner> owner;
    bool loaded = false;
    unsigned serial = 0;
    bool shown = false;  // banners
    AudienceBannerPlace place = AudienceBannerPlace::Bottom;
    std::shared_ptr<AudienceBannerEvents> banner;
    std::shared_ptr<AudienceInterstitialEvents> interstitial;
    std::shared_ptr<AudienceRewardedVideoEvents> video;
};

// A pending event with the id of its ad, so that deliver() can check the ad's owner and existence
// just before raising it.
struct Callback {
    std::uint64_t ad;
    std::function<void()> raise;
};

}  // namespace

struct SimAudienceNetwork::Core : SimNetworkCore {
    // The ad that last opened full screen. It is not reset on closing, so it means something only
    // while full_screen.is_open(). Ids start at 1, so 0 matches no ad.
    std::uint64_t full_screen_ad = 0;
    std::uint64_t next_id = 1;
    std::map<std::uint64_t, AnAd> ads;
    std::vector<Callback> outbox;  // raised from advance() once the ad is registered

    Core(SimAdConfig c, ScreenMetrics s) : SimNetworkCore(std::move(c), s, 2) {}

    // Returns null for a disposed ad. The pointer holds until that ad is erased, as adding other
    // entries to a std::map does not move it.
    AnAd* find(std::uint64_t id) {
        auto it = ads.find(id);
        return it == ads.end() ? nullptr : &it->second;
    }

    AnAd& add(std::uint64_t id, AdFormat format, const std::string& placement) {
        AnAd& ad = ads[id];
        ad.format = format;
        ad.placement = placement;
        return ad;
    }

    void queue(std::uint64_t id, std::function<void()> raise) { outbox.push_back({id, std::move(raise)}); }

    template <class Events>
    void queue_load_result(std::uint64_t id, const std::shared_ptr<Events>& ev, const LoadOutcome& outcome) {
        // The callback holds the events object itself, and a failure also carries its own copy of
        // the message.
        if (outcome.filled)
            queue(id, [ev] { ev->did_load.raise(); });
        else
            queue(id, [ev, msg = outcome.error] { ev->did_fail.raise(msg); });
    }

    template <class Events>
    void queue_event(std::uint64_t id, const std::shared_ptr<Events>& ev, AdEvent<> Events::*event) {
        // The member pointer picks which argument-free event to raise, so one helper serves all
        // three event types.
        queue(id, [ev, event] { ((*ev).*event).raise(); });
    }

    void load(std::uint64_t id, const AdRequest& request) {
        AnAd* ad = find(id);
        if (!ad) return;
        record({AdNetwork::AudienceNetwork, ad->format, ad->placement, request.child_directed});
        unsigned serial = ++ad->serial;
        // The outcome is drawn now, as the capture is built, so outcomes follow the order of load
        // calls and not the order in which delays end. Only the id is captured, since the ad may
        // be disposed before then. After two quick loads the serial is 2, so the first load,
        // holding 1, is ignored.
        timeline.after(config.load_delay, [this, id, serial, outcome = decider.next(config)] {
            AnAd* ad = find(id);
            if (!ad || ad->serial != serial) return;
            // A failed reload also clears an earlier fill, which takes a shown banner off the
            // screen.
            ad->loaded = outcome.filled;
            // Only the pointer for the ad's own kind is set, so exactly one of these three queues
            // a result.
            if (ad->banner) queue_load_result(id, ad->banner, outcome);
            if (ad->interstitial) queue_load_result(id, ad->interstitial, outcome);
            if (ad->video) queue_load_result(id, ad->video, outcome);
        });
    }

    bool show_full_screen(std::uint64_t id) {
        AnAd* ad = find(id);
        // Refused for a disposed or unloaded ad, or while another full-screen ad is open; nothing
        // is changed or queued then.
        if (!ad || !ad->loaded || full_screen.is_open()) return false;
        // Showing uses up the fill, so a second show() returns false until another load succeeds.
        ad->loaded = false;
        full_screen_ad = id;
        FullScreenAd::Hooks hooks;
        if (auto ev = ad->interstitial) {
            queue_event(id, ev, &AudienceInterstitialEvents::will_log_impression);
            // The hooks run from the Core's own full_screen, so capturing this is enough, and they
            // only queue. Closing gives did_close first and then activity_destroyed.
            hooks.on_closed = [this, id, ev](bool) {
                queue_event(id, ev, &AudienceInterstitialEvents::did_close);
                queue_event(id, ev, &AudienceInterstitialEvents::activity_destroyed);
            };
            hooks.on_click = [this, id, ev] { queue_event(id, ev, &AudienceInterstitialEvents::did_click); };
            full_screen.open(FullScreenAd::Kind::Interstitial, "Audience Network interstitial", config.close_delay, 0,
                             std::move(hooks));
        } else if (auto ev = ad->video) {
            queue_event(id, ev, &AudienceRewardedVideoEvents::will_log_impression);
            hooks.on_video_end = [this, id, ev] { queue_event(id, ev, &AudienceRewardedVideoEvents::did_complete); };
            hooks.on_closed = [this, id, ev](bool) { queue_event(id, ev, &AudienceRewardedVideoEvents::did_close); };
            hooks.on_click = [this, id, ev] { queue_event(id, ev, &AudienceRewardedVideoEvents::did_click); };
            full_screen.open(FullScreenAd::Kind::Video, "Audience Network rewarded video", 0, config.video_seconds,
                             std::move(hooks));
        }
        return true;
    }

    void dispose(std::uint64_t id) {
        // Takes the ad off the screen before its entry goes. Both tests are needed: the id can be
        // left from an ad already closed, and another ad may be the open one.
        if (full_screen.is_open() && full_screen_ad == id) full_screen.close_silently();
        ads.erase(id);
    }

    void deliver() {
        // Emptied first, because a callback that loads or shows an ad pushes into outbox, and
        // growing the vector being looped over would invalidate the loop.
        auto batch = std::exchange(outbox, {});
        std::vector<Callback> waiting;
        for (auto& cb : batch) {
            // Looked up for each callback, since one raised earlier in this batch may have
            // disposed the ad.
            AnAd* ad = find(cb.ad);
            if (!ad) continue;  // disposed: its callbacks are dropped
            if (!ad->owner) {
                waiting.push_back(std::move(cb));
                continue;
            }
            cb.raise();  // may dispose ads, create ads or queue more callbacks for next frame
        }
        // Callbacks still waiting for an owner go ahead of those queued during this pass. With A
        // for unowned ad 1 and B for owned ad 2, where raising B queues C, the outbox ends up as
        // A, C.
        waiting.insert(waiting.end(), std::make_move_iterator(outbox.begin()), std::make_move_iterator(outbox.end()));
        outbox = std::move(waiting);
    }

    NormRect banner_place(const AnAd& ad) const {
        return banner_rect(0, 50, ad.place == AudienceBannerPlace::Top, HAlign::Center, screen);
    }
};

namespace {

using Core = SimAudienceNetwork::Core;

// What the three kinds of ad handle have in common.
class AnHandle {
public:
    AnHandle(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    // Not copyable, because the destructor disposes the ad and a dying copy would remove it from
    // under the other handle.
    AnHandle(const AnHandle&) = delete;
    AnHandle& operator=(const AnHandle&) = delete;
    ~AnHandle() { dispose(); }

    void register_with(AdOwner owner) {
        // Setting the owner raises nothing here; callbacks already waiting go out at the next
        // deliver(). After dispose() this has no effect.
        if (auto c = core_.lock())
            if (AnAd* ad = c->find(id_)) ad->owner = owner;
    }
    void load(const AdRequest& request) {
        if (auto c = core_.lock()) c->load(id_, request);
    }
    bool is_loaded() const {
        auto c = core_.lock();
        AnAd* ad = c ? c->find(id_) : nullptr;
        return ad && ad->loaded;
    }
    bool show_full_screen() {
        auto c = core_.lock();
        return c && c->show_full_screen(id_);
    }
    void dispose() {
        // Can run twice, once by an explicit call and once from the destructor; the second finds
        // no entry to erase.
        if (auto c = core_.lock()) c->dispose(id_);
    }

protected:
    std::weak_ptr<Core> core_;
    std::uint64_t id_;
};

class SimAnBanner final : public AudienceBannerView, private AnHandle {
public:
    SimAnBanner(std::weak_ptr<Core> core, std::uint64_t id, std::shared_ptr<AudienceBannerEvents> ev)
        : AnHandle(std::move(core), id), events_(std::move(ev)) {}
    void register_with(AdOwner owner) override { AnHandle::register_with(owner); }
    void load(const AdRequest& request) override { AnHandle::load(request); }
    bool show(AudienceBannerPlace place) override {
        auto c = core_.lock();
        AnAd* ad = c ? c->find(id_) : nullptr;
        if (!ad || !ad->loaded) return false;
        // The impression is queued on the first show only; a later show() just moves the banner to
        // the new place.
        if (!ad->shown) c->queue_event(id_, events_, &AudienceBannerEvents::will_log_impression);
        ad->shown = true;
        ad->place = place;
        return true;
    }
    void dispose() override { AnHandle::dispose(); }
    AudienceBannerEvents& events() override { return *events_; }

private:
    std::shared_ptr<AudienceBannerEvents> events_;
};

// One handle class for interstitials and rewarded videos, which differ here only in interface and
// event type. AnHandle is a private base, so callers see just the Base interface.
template <class Base, class Events>
class SimAnFullScreen final : public Base, private AnHandle {
public:
    SimAnFullScreen(std::weak_ptr<Core> core, std::uint64_t id, std::shared_ptr<Events> ev)
        : AnHandle(std::move(core), id), events_(std::move(ev)) {}
    void register_with(AdOwner owner) override { AnHandle::register_with(owner); }
    void load(const AdRequest& request) override { AnHandle::load(request); }
    // The AnHandle qualifier is required: the override hides the base name, and a plain
    // is_loaded() would call itself.
    bool is_loaded() const override { return AnHandle::is_loaded(); }
    bool show() override { return show_full_screen(); }
    void dispose() override { AnHandle::dispose(); }
    Events& events() override { return *events_; }

private:
    std::shared_ptr<Events> events_;
};

}  // namespace

SimAudienceNetwork::SimAudienceNetwork(SimAdConfig config, ScreenMetrics screen)
    : core_(std::make_shared<Core>(std::move(config), screen)) {}

SimAudienceNetwork::~SimAudienceNetwork() = default;

// The size argument is unnamed and ignored; banner_place() uses the same dimensions for every
// banner.
std::unique_ptr<AudienceBannerView> SimAudienceNetwork::create_banner_view(const std::string& placement_id,
                                                                           AudienceAdSize) {
    auto id = core_->next_id++;
    auto ev = std::make_shared<AudienceBannerEvents>();
    // The entry gets its events before the handle exists, so a load made through the handle always
    // has somewhere to report.
    core_->add(id, AdFormat::Banner, placement_id).banner = ev;
    return std::make_unique<SimAnBanner>(core_, id, ev);
}

std::unique_ptr<AudienceInterstitial> SimAudienceNetwork::create_interstitial(const std::string& placement_id) {
    auto id = core_->next_id++;
    auto ev = std::make_shared<AudienceInterstitialEvents>();
    core_->add(id, AdFormat::Interstitial, placement_id).interstitial = ev;
    return std::make_unique<SimAnFullScreen<AudienceInterstitial, AudienceInterstitialEvents>>(core_, id, ev);
}

std::unique_ptr<AudienceRewardedVideo> SimAudienceNetwork::create_rewarded_video(const std::string& placement_id) {
    auto id = core_->next_id++;
    auto ev = std::make_shared<AudienceRewardedVideoEvents>();
    core_->add(id, AdFormat::RewardedVideo, placement_id).video = ev;
    return std::make_unique<SimAnFullScreen<AudienceRewardedVideo, AudienceRewardedVideoEvents>>(core_, id, ev);
}

void SimAudienceNetwork::advance(double dt) {
    core_->timeline.advance(dt);
    core_->full_screen.advance(dt);
    // Delivered last, so a load or close that falls due in this step reaches an owned ad within
    // the same call.
    core_->deliver();
}

void SimAudienceNetwork::overlays(std::vector<DrawOverlay>& out) const {
    const float font = 20 * core_->screen.density;
    for (const auto& [id, ad] : core_->ads) {
        // The banner pointer doubles as the kind test: full-screen ads also have entries here but
        // are drawn by full_screen below.
        if (ad.banner && ad.loaded && ad.shown)
            out.push_back(overlay_box(core_->banner_place(ad), {0.7f, 0.85f, 1.0f, 1},
                                       "Test ad - Audience Network banner", font));
    }
    core_->full_screen.overlays(out, core_->screen);
}

bool SimAudienceNetwork::handle_tap(float x, float y) {
    if (core_->full_screen.handle_tap(x, y, core_->screen)) return true;
    for (const auto& [id, ad] : core_->ads) {
        if (ad.banner && ad.loaded && ad.shown && core_->banner_place(ad).contains(x, y)) {
            // Only queued, so the click handler runs in the next advance() and not inside the tap.
            core_->queue_event(id, ad.banner, &AudienceBannerEvents::did_click);
            return true;
        }
    }
    return false;
}

bool SimAudienceNetwork::full_screen_open() const { return core_->full_screen.is_open(); }

void SimAudienceNetwork::destroy_ad_activity() {
    if (!core_->full_screen.is_open()) return;
    core_->full_screen.close_silently();
    // Queued here for an interstitial without a did_close, unlike the on_closed hook, which queues
    // both. An open rewarded video gets no callback from this path.
    if (AnAd* ad = core_->find(core_->full_screen_ad); ad && ad->interstitial)
        core_->queue_event(core_->full_screen_ad, ad->interstitial, &AudienceInterstitialEvents::activity_destroyed);
}

void SimAudienceNetwork::set_screen(ScreenMetrics screen) { core_->screen = screen; }
void SimAudienceNetwork::set_config(SimAdConfig config) { core_->reconfigure(std::move(config)); }
// Loads already under way keep the outcome drawn when they were requested.
void SimAudienceNetwork::set_reachable(bool reachable) { core_->config.reachable = reachable; }
const std::vector<AdRequestRecord>& SimAudienceNetwork::requests() const { return core_->requests; }
// Counts every ad created and not yet disposed, whether or not it is loaded, shown or owned.
std::size_t SimAudienceNetwork::live_ad_count() const { return core_->ads.size(); }

}  // namespace engine::ads
