/*
 * Simulates an ad service that keeps its own placements stocked. Initialising fetches each
 * configured placement; a fill marks it ready, a failure schedules another fetch, and closing a
 * shown video fetches again. Results of showings are queued in the core and delivered at the end
 * of advance(), never from inside show() or a tap. The kit and the content objects it hands out
 * work on one core, which the content holds only weakly.
 */
#include "platform/ads/sim_zentro.h"

#include <map>
#include <utility>

#include "platform/ads/sim_screen.h"

namespace engine::ads {

struct SimZentro::Core : SimNetworkCore {
    bool initialized = false;
    std::string game_id;
    bool test_mode = false;
    AdRequest targeting;
    std::map<std::string, bool> ready;  // the configured placements
    // Finish callbacks waiting for the next delivery in SimZentro::advance().
    std::vector<std::function<void()>> outbox;

    Core(SimAdConfig c, ScreenMetrics s) : SimNetworkCore(std::move(c), s, 3) {}

    void fetch(const std::string& placement) {
        record({AdNetwork::Zentro, AdFormat::Video, placement, targeting.child_directed});
        // The outcome is drawn when the fetch is made, not when the delay ends, so outcomes follow
        // request order. A later change of settings or reachability does not alter a load already
        // under way, but the retry after a failure reads the settings of its own time.
        timeline.after(config.load_delay, [this, placement, outcome = decider.next(config)] {
            if (outcome.filled)
                ready[placement] = true;
            else
                timeline.after(kRetrySeconds, [this, placement] { fetch(placement); });
        });
    }

    // Each path reports through the outbox, even an immediate failure, so the caller's callback
    // cannot run before show() returns. An unknown placement, one not ready, or a video already
    // open gives Failed.
    void show(const std::string& placement, std::function<void(ZentroShowResult)> on_finish) {
        auto finish = [this, on_finish = std::move(on_finish)](ZentroShowResult r) {
            if (on_finish) outbox.push_back([on_finish, r] { on_finish(r); });
        };
        auto it = ready.find(placement);
        if (it == ready.end() || !it->second || full_screen.is_open()) {
            finish(ZentroShowResult::Failed);
            return;
        }
        // The fill is spent on opening; the placement stays not ready until the fetch made on
        // closing succeeds.
        it->second = false;
        full_screen.open(FullScreenAd::Kind::Video, "Zentro video", 0, config.video_seconds,
                         {.on_video_end = {},
                          .on_closed =
                              [this, placement, finish](bool watched) {
                                  finish(watched ? ZentroShowResult::Finished : ZentroShowResult::Skipped);
                                  // Runs whether the video was watched or skipped. With a
                                  // load_delay of 0.5, the placement can be ready again half a
                                  // second of game time after closing.
                                  fetch(placement);
                              },
                          .on_click = {}});
    }
};

namespace {

class SimContent final : public ZentroPlacementContent {
public:
    SimContent(std::weak_ptr<SimZentro::Core> core, std::string placement, bool show_ad)
        : core_(std::move(core)), placement_(std::move(placement)), show_ad_(show_ad) {}
    bool is_show_ad() const override { return show_ad_; }
    void show(std::function<void(ZentroShowResult)> on_finish) override {
        if (!show_ad_) return;
        // Once the core is gone, the call is dropped and on_finish does not run.
        if (auto c = core_.lock()) c->show(placement_, std::move(on_finish));
    }

private:
    std::weak_ptr<SimZentro::Core> core_;
    std::string placement_;
    bool show_ad_;
};

}  // namespace

SimZentro::SimZentro(SimAdConfig config, ScreenMetrics screen, std::vector<std::string> placements)
    : core_(std::make_shared<Core>(std::move(config), screen)) {
    for (auto& p : placements) core_->ready[std::move(p)] = false;
}

SimZentro::~SimZentro() = default;

void SimZentro::initialize(const std::string& game_id, bool test_mode, const AdRequest& targeting) {
    // Later calls change nothing: the first game id, test mode and targeting stay in force.
    if (core_->initialized) return;
    core_->initialized = true;
    core_->game_id = game_id;
    core_->test_mode = test_mode;
    core_->targeting = targeting;
    // The map iterates in key order, so the default placements are fetched as "rewardedVideo",
    // then "video", whatever order they were passed in. That order decides which one takes the
    // first load outcome.
    for (const auto& [placement, ready] : core_->ready) core_->fetch(placement);
}

bool SimZentro::is_ready(const std::string& placement_id) const {
    auto it = core_->ready.find(placement_id);
    return it != core_->ready.end() && it->second;
}

std::unique_ptr<ZentroPlacementContent> SimZentro::placement_content(const std::string& placement_id) {
    // Unknown placements have no ad content.
    return std::make_unique<SimContent>(core_, placement_id, core_->ready.contains(placement_id));
}

// Loads resolve first, then the open video ages, then callbacks run. A video opened by a callback
// therefore starts counting down on the next advance.
void SimZentro::advance(double dt) {
    core_->timeline.advance(dt);
    core_->full_screen.advance(dt);
    // The outbox is emptied before the loop because a callback may show another ad and queue a new
    // result. That result waits for the next advance instead of changing the list being walked.
    for (auto& cb : std::exchange(core_->outbox, {})) cb();
}

void SimZentro::overlays(std::vector<DrawOverlay>& out) const { core_->full_screen.overlays(out, core_->screen); }
bool SimZentro::handle_tap(float x, float y) { return core_->full_screen.handle_tap(x, y, core_->screen); }
bool SimZentro::full_screen_open() const { return core_->full_screen.is_open(); }
void SimZentro::set_screen(ScreenMetrics screen) { core_->screen = screen; }
void SimZentro::set_config(SimAdConfig config) { core_->reconfigure(std::move(config)); }
void SimZentro::set_reachable(bool reachable) { core_->config.reachable = reachable; }
const std::vector<AdRequestRecord>& SimZentro::requests() const { return core_->requests; }
bool SimZentro::initialized() const { return core_->initialized; }
const std::string& SimZentro::game_id() const { return core_->game_id; }
bool SimZentro::test_mode() const { return core_->test_mode; }

}  // namespace engine::ads
