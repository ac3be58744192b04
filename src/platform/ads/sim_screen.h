// Pieces shared by the simulated networks: a timeline driven by the game's frame time,
// banner placement in normalised screen space, and the full-screen test ad (interstitial or
// video) with its close and skip buttons.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/sim_config.h"
#include "platform/render/draw_list.h"

namespace engine::ads {

// Calls scheduled on simulated time; advance(dt) runs those that have come due, earliest
// first (ties in scheduling order), including calls scheduled by calls that ran.
class SimTimeline {
public:
    void after(double delay, std::function<void()> fn);
    void advance(double dt);
    double now() const { return now_; }

private:
    struct Item {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    double now_ = 0;
    std::uint64_t next_seq_ = 0;
    std::vector<Item> items_;
};

// Placements are in normalised screen space, the render layer's window rectangle.
using NormRect = ScreenRect;

enum class HAlign { Left, Center, Right };

// A banner `height_pt` high and `width_pt` wide (0: the full width) at the top or bottom.
NormRect banner_rect(float width_pt, float height_pt, bool top, HAlign align, const ScreenMetrics& screen);

// The full-screen ad on screen, if any. Interstitials get a close button after
// `close_delay`; videos count down with a skip button and get a close button at the end.
class FullScreenAd {
public:
    enum class Kind { Interstitial, Video };

    struct Hooks {
        std::function<void()> on_video_end;          // a video played to the end
        std::function<void(bool watched)> on_closed; // closed; watched is false when skipped
        std::function<void()> on_click;              // the ad itself was tapped
    };

    void open(Kind kind, std::string title, double close_delay, double video_seconds, Hooks hooks);
    void close_silently();  // takes the ad away without calling any hook
    bool is_open() const { return open_; }

    void advance(double dt);
    // While open, every tap is the ad's and reaches nothing behind it; only one inside the
    // call-to-action panel is a click on the ad. Returns whether it was open.
    bool handle_tap(float x, float y, const ScreenMetrics& screen);
    void overlays(std::vector<DrawOverlay>& out, const ScreenMetrics& screen) const;

    bool can_close() const;
    bool can_skip() const;
    double video_remaining() const;

    static NormRect close_button(const ScreenMetrics& screen);
    static NormRect skip_button(const ScreenMetrics& screen);
    // The ad's own panel, the only place a tap counts as a click on it.
    static NormRect call_to_action();

private:
    void finish(bool watched);

    bool open_ = false;
    Kind kind_ = Kind::Interstitial;
    std::string title_;
    double elapsed_ = 0;
    double close_delay_ = 0;
    double video_seconds_ = 0;
    bool video_ended_ = false;
    Hooks hooks_;
};

// What every simulated network keeps: its behaviour, the screen, its own stream of load
// outcomes, its clock, its one full-screen ad and the requests it was sent.
struct SimNetworkCore {
    SimNetworkCore(SimAdConfig c, ScreenMetrics s, std::uint64_t stream)
        : config(std::move(c)), screen(s), decider(config.seed, stream), stream_(stream) {}
    // New behaviour; the load outcomes start again from its seed.
    void reconfigure(SimAdConfig c) {
        decider = LoadDecider(c.seed, stream_);
        config = std::move(c);
    }

    // Keeps a request for inspection; only the most recent ones, so that a game left
    // running for hours does not grow with every ad it asks for.
    static constexpr std::size_t kKeptRequests = 2048;
    void record(AdRequestRecord r) {
        if (requests.size() >= kKeptRequests) requests.erase(requests.begin(), requests.begin() + kKeptRequests / 2);
        requests.push_back(std::move(r));
    }

    SimAdConfig config;
    ScreenMetrics screen;
    LoadDecider decider;
    SimTimeline timeline;
    FullScreenAd full_screen;
    std::vector<AdRequestRecord> requests;  // the most recent first-to-last, see record()

private:
    std::uint64_t stream_;
};

}  // namespace engine::ads
