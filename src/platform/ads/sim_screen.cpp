/*
 * Runs simulated time, places banners and drives the full-screen test ad. The timeline orders
 * delayed calls by due time, while the ad keeps its own elapsed time, so an owner has to advance
 * both. Opening an ad stores its hooks; time passing or a tap then triggers them, and what the
 * overlays draw follows from the same state that decides whether a tap may close or skip.
 */
#include "platform/ads/sim_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ads {

void SimTimeline::after(double delay, std::function<void()> fn) {
    // A negative delay counts as zero. The sequence number settles ties, since the order of items_
    // itself is not relied on.
    items_.push_back({now_ + std::max(0.0, delay), next_seq_++, std::move(fn)});
}

void SimTimeline::advance(double dt) {
    const double end = now_ + std::max(0.0, dt);
    for (;;) {
        // The earliest item is searched for again on each pass because a call that just ran may
        // have added another. With dt 1, a call due at 0.4 that schedules one 0.5 later gets it
        // run at 0.9 in this same advance.
        auto it = std::min_element(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (it == items_.end() || it->due > end) break;
        // A call runs at its own time, so what it schedules counts from then.
        now_ = std::max(now_, it->due);
        // The function is moved out and its item erased before the call, because the call may use
        // after(), which can reallocate items_ and invalidate the iterator.
        auto fn = std::move(it->fn);
        items_.erase(it);
        fn();
    }
    now_ = end;
}

// Converts points to fractions of the screen. At density 2 on a 1280 by 1000 px screen, a 320 by
// 50 pt banner is 0.5 wide and 0.1 high; centred at the bottom, it sits at x 0.25, y 0.9.
NormRect banner_rect(float width_pt, float height_pt, bool top, HAlign align, const ScreenMetrics& screen) {
    float w = width_pt <= 0 ? 1.0f : std::min(1.0f, width_pt * screen.density / screen.width_px);
    float h = std::min(1.0f, height_pt * screen.density / screen.height_px);
    float x = align == HAlign::Left ? 0.0f : align == HAlign::Center ? (1 - w) / 2 : 1 - w;
    return {x, top ? 0.0f : 1 - h, w, h};
}

namespace {
constexpr float kButtonW = 96, kButtonH = 48, kMargin = 16;  // points

NormRect corner_button(bool top, const ScreenMetrics& s) {
    float w = kButtonW * s.density / s.width_px, h = kButtonH * s.density / s.height_px;
    float mx = kMargin * s.density / s.width_px, my = kMargin * s.density / s.height_px;
    return {1 - w - mx, top ? my : 1 - h - my, w, h};
}

// Rounds up, so 1.2 seconds left shows "2" and "0" appears only when no time remains.
std::string whole_seconds(double t) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, t)))); }
}  // namespace

NormRect FullScreenAd::close_button(const ScreenMetrics& screen) { return corner_button(true, screen); }
NormRect FullScreenAd::call_to_action() { return {0.2f, 0.35f, 0.6f, 0.3f}; }
NormRect FullScreenAd::skip_button(const ScreenMetrics& screen) { return corner_button(false, screen); }

void FullScreenAd::open(Kind kind, std::string title, double close_delay, double video_seconds, Hooks hooks) {
    open_ = true;
    kind_ = kind;
    title_ = std::move(title);
    elapsed_ = 0;
    close_delay_ = close_delay;
    video_seconds_ = video_seconds;
    video_ended_ = false;
    hooks_ = std::move(hooks);
}

void FullScreenAd::close_silently() {
    open_ = false;
    hooks_ = {};
}

// An interstitial depends on elapsed time alone, a video on having ended; a video ignores
// close_delay_.
bool FullScreenAd::can_close() const {
    if (!open_) return false;
    return kind_ == Kind::Interstitial ? elapsed_ >= close_delay_ : video_ended_;
}

bool FullScreenAd::can_skip() const { return open_ && kind_ == Kind::Video && !video_ended_; }

double FullScreenAd::video_remaining() const {
    return open_ && kind_ == Kind::Video ? std::max(0.0, video_seconds_ - elapsed_) : 0.0;
}

void FullScreenAd::advance(double dt) {
    if (!open_) return;
    elapsed_ += std::max(0.0, dt);
    if (kind_ == Kind::Video && !video_ended_ && elapsed_ >= video_seconds_) {
        // Set before the hook runs, so the hook already sees a closable ad and the end is reported
        // once per opening.
        video_ended_ = true;
        if (hooks_.on_video_end) hooks_.on_video_end();
    }
}

void FullScreenAd::finish(bool watched) {
    // Hooks may open the next ad, so the screen is cleared before they run.
    auto hooks = std::exchange(hooks_, {});
    open_ = false;
    if (hooks.on_closed) hooks.on_closed(watched);
}

bool FullScreenAd::handle_tap(float x, float y, const ScreenMetrics& screen) {
    if (!open_) return false;
    if (close_button(screen).contains(x, y)) {
        // A tap here before closing is allowed does nothing but is still consumed, so it cannot
        // reach the game behind.
        if (can_close()) finish(true);
    } else if (skip_button(screen).contains(x, y) && can_skip()) {
        finish(false);
    } else if (hooks_.on_click && call_to_action().contains(x, y)) {
        auto on_click = hooks_.on_click;  // the hook may close the ad
        on_click();
    }
    return true;
}

void FullScreenAd::overlays(std::vector<DrawOverlay>& out, const ScreenMetrics& screen) const {
    if (!open_) return;
    const float big = 48 * screen.density, small = 24 * screen.density;
    out.push_back(overlay_box({0, 0, 1, 1}, {0.15f, 0.15f, 0.2f, 1}, {}, small));
    out.push_back(overlay_box(call_to_action(), {0.95f, 0.8f, 0.3f, 1}, "Test ad - " + title_, big));
    NormRect close = close_button(screen);
    if (kind_ == Kind::Interstitial) {
        out.push_back(can_close()
                          ? overlay_box(close, {1, 1, 1, 1}, "Close", small)
                          : overlay_box(close, {0.5f, 0.5f, 0.5f, 1}, whole_seconds(close_delay_ - elapsed_), small));
        return;
    }
    if (video_ended_) {
        out.push_back(overlay_box(close, {1, 1, 1, 1}, "Close", small));
    } else {
        out.push_back(overlay_box({0.02f, 0.02f, 0.1f, 0.08f}, {0.3f, 0.3f, 0.3f, 1},
                                   whole_seconds(video_seconds_ - elapsed_), small));
        out.push_back(overlay_box(skip_button(screen), {1, 1, 1, 1}, "Skip", small));
    }
}

}  // namespace engine::ads
