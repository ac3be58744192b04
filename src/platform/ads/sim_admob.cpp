/*
 * Simulates ad loads, shows and taps on the caller's clock and raises the resulting events on a
 * separate thread. All state sits in one Core; banner and interstitial handles keep only a weak
 * pointer and an id into its maps. A load is recorded and its outcome chosen at once, then the
 * timeline applies it after the delay. Events pass through emit(), which posts them directly or,
 * when frame-paced, holds them for deliver_held(). Interstitials and the rewarded video share one
 * full-screen slot, so one cannot open over the other.
 */
#include "platform/ads/sim_admob.h"

#include <map>
#include <utility>

#include "platform/ads/callback_thread.h"
#include "platform/ads/sim_screen.h"

namespace engine::ads {

namespace {

// What the Core keeps for one banner until its handle is destroyed. It is drawn and takes taps
// only when loaded and not hidden, so hide() before the load resolves keeps it off the screen
// afterwards too.
struct BannerState {
    std::string unit;
    AdMobBannerSize size;
    AdMobPosition position;
    bool loaded = false;
    bool hidden = false;
    unsigned serial = 0;  // only the latest load counts
    // Shared with the handle and with queued event jobs, so a job still waiting on the callback
    // thread has a live object after the banner is erased.
    std::shared_ptr<AdMobAdEvents> events = std::make_shared<AdMobAdEvents>();
};

struct InterstitialState {
    std::string unit;
    bool loaded = false;
    unsigned serial = 0;
    std::shared_ptr<AdMobAdEvents> events = std::make_shared<AdMobAdEvents>();
};

struct RewardedState {
    bool loaded = false;
    unsigned serial = 0;
    std::shared_ptr<AdMobRewardedVideoEvents> events = std::make_shared<AdMobRewardedVideoEvents>();
};

}  // namespace

// Owned by SimAdMob alone for the long term. Handles lock a weak pointer for each call, so a
// handle that outlives the network does nothing instead of reaching freed state.
struct SimAdMob::Core : SimNetworkCore {
    bool initialized = false;
    std::string app_id;
    AdMobReward reward{"coins", 10};
    std::uint64_t next_id = 1;
    std::map<std::uint64_t, BannerState> banners;
    std::map<std::uint64_t, InterstitialState> interstitials;
    RewardedState rewarded;
    // Frame-paced: events wait here for the next advance, which hands them to the callback
    // thread and waits until it has raised them all.
    bool paced = false;
    std::vector<std::function<void()>> held;
    CallbackThread callbacks;  // last: joined first, while everything above still exists

    Core(SimAdConfig c, ScreenMetrics s) : SimNetworkCore(std::move(c), s, 1) {}

    // Every event goes out on the callback thread.
    void emit(std::function<void()> raise) {
        if (paced) held.push_back(std::move(raise));
        else callbacks.post(std::move(raise));
    }

    // Posts the held events in the order they were emitted, then blocks until the callback thread
    // is idle. With nothing held it still waits for events posted directly, which
    // wait_for_events() relies on.
    void deliver_held() {
        auto jobs = std::move(held);
        held.clear();
        for (auto& job : jobs) callbacks.post(std::move(job));
        callbacks.wait_idle();
    }

    LoadOutcome request(AdFormat format, const std::string& unit, const AdRequest& req) {
        record({AdNetwork::AdMob, format, unit, req.child_directed});
        // The request is already recorded here, so requests() lists it even when it fails. The
        // decider is not asked, so a load before initialize() uses up none of its outcomes.
        if (!initialized) return {false, std::string(kNotInitializedMessage)};
        return decider.next(config);
    }

    // Resolves a load after the delay, unless the ad is gone or was loaded again since.
    template <class State, class OnFill>
    void resolve_later(std::map<std::uint64_t, State>& ads, std::uint64_t id, LoadOutcome outcome, OnFill on_fill) {
        // Each load takes a new serial. If an ad is loaded twice before the delay ends, the loads
        // hold 1 and 2; when the first falls due the ad's serial is 2, so it is ignored and only
        // the second raises an event. The ad is looked up by id again then, because it may have
        // been erased meanwhile.
        unsigned serial = ++ads.at(id).serial;
        timeline.after(config.load_delay, [this, &ads, id, serial, outcome = std::move(outcome), on_fill] {
            auto it = ads.find(id);
            if (it == ads.end() || it->second.serial != serial) return;
            resolve(it->second, outcome, on_fill);
        });
    }

    template <class State, class OnFill>
    void resolve(State& ad, const LoadOutcome& outcome, OnFill on_fill) {
        // A failed load leaves the loaded flag as it was, so an ad filled by an earlier load can
        // still be shown.
        if (outcome.filled) {
            ad.loaded = true;
            on_fill(ad);
            // The job captures the events pointer, not the ad, since it may run on the callback
            // thread after the map entry has gone.
            emit([ev = ad.events] { ev->loaded.raise(); });
        } else {
            emit([ev = ad.events, msg = outcome.error] { ev->failed_to_load.raise(msg); });
        }
    }

    NormRect banner_place(const BannerState& b) const {
        bool top = b.position == AdMobPosition::Top || b.position == AdMobPosition::TopLeft ||
                   b.position == AdMobPosition::TopRight;
        // Centre is kept unless the position names a side: BottomLeft gives top = false and Left,
        // while Top gives top = true and Center.
        HAlign align = HAlign::Center;
        if (b.position == AdMobPosition::TopLeft || b.position == AdMobPosition::BottomLeft) align = HAlign::Left;
        if (b.position == AdMobPosition::TopRight || b.position == AdMobPosition::BottomRight) align = HAlign::Right;
        float width = b.size == AdMobBannerSize::Smart ? 0.0f : 320.0f;
        return banner_rect(width, 50, top, align, screen);
    }
};

namespace {

// Handle to one entry in the Core's banners. Each call checks that the entry still exists, so
// calls after destroy() have no effect, and the destructor may run destroy() a second time because
// erasing a missing id does nothing.
class SimBanner final : public AdMobBannerView {
public:
    SimBanner(std::weak_ptr<SimAdMob::Core> core, std::uint64_t id, std::shared_ptr<AdMobAdEvents> events)
        : core_(std::move(core)), id_(id), events_(std::move(events)) {}
    ~SimBanner() override { destroy(); }

    void load(const AdRequest& request) override {
        if (auto c = core_.lock(); c && c->banners.contains(id_)) {
            auto outcome = c->request(AdFormat::Banner, c->banners.at(id_).unit, request);
            c->resolve_later(c->banners, id_, std::move(outcome), [](BannerState&) {});
        }
    }
    void show() override { set_hidden(false); }
    void hide() override { set_hidden(true); }
    void destroy() override {
        if (auto c = core_.lock()) c->banners.erase(id_);
    }
    AdMobAdEvents& events() override { return *events_; }

private:
    void set_hidden(bool hidden) {
        if (auto c = core_.lock(); c && c->banners.contains(id_)) c->banners.at(id_).hidden = hidden;
    }
    std::weak_ptr<SimAdMob::Core> core_;
    std::uint64_t id_;
    std::shared_ptr<AdMobAdEvents> events_;
};

class SimInterstitial final : public AdMobInterstitial {
public:
    SimInterstitial(std::weak_ptr<SimAdMob::Core> core, std::uint64_t id, std::shared_ptr<AdMobAdEvents> events)
        : core_(std::move(core)), id_(id), events_(std::move(events)) {}
    ~SimInterstitial() override { destroy(); }

    void load(const AdRequest& request) override {
        if (auto c = core_.lock(); c && c->interstitials.contains(id_)) {
            auto outcome = c->request(AdFormat::Interstitial, c->interstitials.at(id_).unit, request);
            c->resolve_later(c->interstitials, id_, std::move(outcome), [](InterstitialState&) {});
        }
    }
    bool is_loaded() const override {
        // The locked pointer keeps the Core alive for the whole expression; without a Core or an
        // entry the answer is false.
        auto c = core_.lock();
        return c && c->interstitials.contains(id_) && c->interstitials.at(id_).loaded;
    }
    void show() override {
        auto c = core_.lock();
        if (!c || !is_loaded() || c->full_screen.is_open()) return;
        auto& ad = c->interstitials.at(id_);
        // A fill is good for one showing; the next show() needs another load.
        ad.loaded = false;
        // The hooks copy this pointer, so closing and clicking can still be raised if the handle
        // is destroyed while the ad is open.
        auto ev = ad.events;
        // The hooks are kept by the Core's own full_screen, so they take a plain reference. A
        // shared pointer there would make the Core own itself and never be freed.
        Core& core = *c;
        c->full_screen.open(FullScreenAd::Kind::Interstitial, "AdMob interstitial", c->config.close_delay, 0,
                            {.on_video_end = {},
                             .on_closed = [&core, ev](bool) { core.emit([ev] { ev->closed.raise(); }); },
                             .on_click = [&core, ev] { core.emit([ev] { ev->leaving_application.raise(); }); }});
        c->emit([ev] { ev->opening.raise(); });
    }
    void destroy() override {
        if (auto c = core_.lock()) c->interstitials.erase(id_);
    }
    AdMobAdEvents& events() override { return *events_; }

private:
    using Core = SimAdMob::Core;
    std::weak_ptr<Core> core_;
    std::uint64_t id_;
    std::shared_ptr<AdMobAdEvents> events_;
};

// The single rewarded video of the network. It can hold a plain reference because SimAdMob owns
// both objects and destroys this one before releasing the Core.
class SimRewardedVideo final : public AdMobRewardedVideo {
public:
    explicit SimRewardedVideo(SimAdMob::Core& core) : core_(core) {}

    void load(const AdRequest& request, const std::string& ad_unit_id) override {
        auto outcome = core_.request(AdFormat::RewardedVideo, ad_unit_id, request);
        // The same serial check as in resolve_later(), without a lookup, since this ad is never
        // erased. The unit id comes with each load and goes only into the request record.
        unsigned serial = ++core_.rewarded.serial;
        core_.timeline.after(core_.config.load_delay, [this, serial, outcome = std::move(outcome)] {
            if (core_.rewarded.serial == serial) core_.resolve(core_.rewarded, outcome, [](RewardedState&) {});
        });
    }
    bool is_loaded() const override { return core_.rewarded.loaded; }
    void show() override {
        if (!core_.rewarded.loaded || core_.full_screen.is_open()) return;
        core_.rewarded.loaded = false;
        auto ev = core_.rewarded.events;
        auto& core = core_;
        // The reward is copied when the video ends, not when it opens, so a set_reward() during
        // playback still counts. Copying it in the hook also keeps the callback thread from
        // reading the Core.
        core_.full_screen.open(
            FullScreenAd::Kind::Video, "AdMob rewarded video", 0, core_.config.video_seconds,
            {.on_video_end = [&core, ev] { core.emit([ev, r = core.reward] { ev->rewarded.raise(r); }); },
             .on_closed = [&core, ev](bool) { core.emit([ev] { ev->closed.raise(); }); },
             .on_click = [&core, ev] { core.emit([ev] { ev->leaving_application.raise(); }); }});
        // One job raises both events, so opening comes directly before started.
        core_.emit([ev] {
            ev->opening.raise();
            ev->started.raise();
        });
    }
    AdMobRewardedVideoEvents& events() override { return *core_.rewarded.events; }

private:
    SimAdMob::Core& core_;
};

}  // namespace

// The Core must be built first, because the rewarded video binds a reference to it; the member
// order in the class ensures this.
SimAdMob::SimAdMob(SimAdConfig config, ScreenMetrics screen)
    : core_(std::make_shared<Core>(std::move(config), screen)),
      rewarded_(std::make_unique<SimRewardedVideo>(*core_)) {}

SimAdMob::~SimAdMob() = default;

void SimAdMob::initialize(const std::string& app_id) {
    core_->initialized = true;
    core_->app_id = app_id;
}

std::unique_ptr<AdMobBannerView> SimAdMob::create_banner_view(const std::string& ad_unit_id, AdMobBannerSize size,
                                                              AdMobPosition position) {
    // Ids only count up from 1, so a stale handle can never reach a newer ad.
    auto id = core_->next_id++;
    auto& b = core_->banners[id];
    b.unit = ad_unit_id;
    b.size = size;
    b.position = position;
    return std::make_unique<SimBanner>(core_, id, b.events);
}

std::unique_ptr<AdMobInterstitial> SimAdMob::create_interstitial(const std::string& ad_unit_id) {
    auto id = core_->next_id++;
    auto& ad = core_->interstitials[id];
    ad.unit = ad_unit_id;
    return std::make_unique<SimInterstitial>(core_, id, ad.events);
}

AdMobRewardedVideo& SimAdMob::rewarded_video() { return *rewarded_; }

void SimAdMob::advance(double dt) {
    // Loads and full-screen steps come before delivery, so when paced, an event that falls due in
    // this step is raised before advance() returns.
    core_->timeline.advance(dt);
    core_->full_screen.advance(dt);
    if (core_->paced) core_->deliver_held();
}

void SimAdMob::set_frame_paced(bool paced) {
    // Held events are flushed before direct posting resumes; otherwise later events would overtake
    // them and they would wait for a wait_for_events() call or a return to pacing.
    if (core_->paced && !paced) core_->deliver_held();
    core_->paced = paced;
}

void SimAdMob::overlays(std::vector<DrawOverlay>& out) const {
    const float font = 20 * core_->screen.density;
    // Banners go out in order of creation and the full-screen ad last, so it is drawn over them.
    for (const auto& [id, b] : core_->banners) {
        if (b.loaded && !b.hidden)
            out.push_back(overlay_box(core_->banner_place(b), {1.0f, 0.95f, 0.6f, 1}, "Test ad - AdMob banner", font));
    }
    core_->full_screen.overlays(out, core_->screen);
}

bool SimAdMob::handle_tap(float x, float y) {
    // The full-screen ad is asked first, so a tap it takes never reaches a banner beneath it.
    if (core_->full_screen.handle_tap(x, y, core_->screen)) return true;
    for (const auto& [id, b] : core_->banners) {
        if (b.loaded && !b.hidden && core_->banner_place(b).contains(x, y)) {
            core_->emit([ev = b.events] {
                ev->opening.raise();
                ev->leaving_application.raise();
            });
            return true;
        }
    }
    return false;
}

bool SimAdMob::full_screen_open() const { return core_->full_screen.is_open(); }
void SimAdMob::set_screen(ScreenMetrics screen) { core_->screen = screen; }
void SimAdMob::set_config(SimAdConfig config) { core_->reconfigure(std::move(config)); }
// Applies to later requests; a load already waiting keeps the outcome chosen when it was
// requested.
void SimAdMob::set_reachable(bool reachable) { core_->config.reachable = reachable; }
void SimAdMob::set_reward(AdMobReward reward) { core_->reward = std::move(reward); }
const std::vector<AdRequestRecord>& SimAdMob::requests() const { return core_->requests; }
bool SimAdMob::initialized() const { return core_->initialized; }
const std::string& SimAdMob::app_id() const { return core_->app_id; }

std::size_t SimAdMob::visible_banner_count() const {
    std::size_t n = 0;
    // The same test as in overlays(), so this equals the number of banner boxes drawn.
    for (const auto& [id, b] : core_->banners) n += b.loaded && !b.hidden ? 1 : 0;
    return n;
}

void SimAdMob::wait_for_events() { core_->deliver_held(); }
std::thread::id SimAdMob::callback_thread_id() const { return core_->callbacks.id(); }

}  // namespace engine::ads
