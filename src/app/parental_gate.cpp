/*
 * Asks a grown-up to press two numbers in order before a stored callback may run. ask() fills
 * pending_ with the request, or with a notice if the gate is resting; overlays() draws what
 * pending_ holds, and handle_tap() takes the presses and settles it. The gate counts as open
 * exactly while pending_ has a value, so closing it means emptying pending_. Drawing and hit
 * testing both take their rectangles from button(), which keeps them in step.
 */
#include "app/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

GateQuestion make_gate_question(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pick_answer = [&] {
        int n;
        // A plain ten is drawn again: 40 reversed would be 4, which add() drops as out of range.
        do n = pick(11, 99);
        while (n % 10 == 0);
        return n;
    };
    GateQuestion q;
    q.answer[0] = pick_answer();
    do q.answer[1] = pick_answer();
    while (q.answer[1] == q.answer[0]);
    q.choices = {q.answer[0], q.answer[1]};
    auto add = [&](int n) {
        // Out-of-range numbers and duplicates are dropped silently, so a call may add nothing: 44
        // reversed is 44 again.
        if (n >= 10 && n <= 99 && std::find(q.choices.begin(), q.choices.end(), n) == q.choices.end()) q.choices.push_back(n);
    };
    for (const int a : q.answer) add((a % 10) * 10 + a / 10);  // the digits reversed
    // 99 steps down because 100 would be dropped. At most five choices exist after this, so the
    // loop below stops at exactly six, the count that drawing and tapping index without a check.
    add(q.answer[0] < 99 ? q.answer[0] + 1 : q.answer[0] - 1);
    while (q.choices.size() < 6) add(pick(11, 99));
    // Until this shuffle the answers stand first, in the order to press them.
    std::shuffle(q.choices.begin(), q.choices.end(), rng);
    return q;
}

ParentalGate::ParentalGate(unsigned seed, std::function<void(const std::string&)> log, std::function<double()> clock)
    : rng_(seed), log_(std::move(log)), clock_(std::move(clock)) {}

// Without a clock the gate never rests, whatever rest_until_ holds.
double ParentalGate::rest_left() const { return clock_ ? std::max(0.0, rest_until_ - clock_()) : 0.0; }

void ParentalGate::ask(const std::string& what, std::function<void()> pass, std::string purpose) {
    if (pending_) return;
    if (rest_left() > 0) {
        // The callback is left out here, so nothing can run it later.
        pending_ = Pending{what, {}, std::move(purpose), true};
        if (log_) log_("Parental gate resting after wrong answers, not opening: " + what);
        return;
    }
    pending_ = Pending{what, std::move(pass), std::move(purpose)};
    question_ = make_gate_question(rng_);
    // Closing the panel leaves these two as they were; without the reset a new question could take
    // its first press for the second.
    pressed_ = 0;
    first_choice_ = -1;
}

const engine::Catalogue& ParentalGate::catalogue() const {
    static const engine::Catalogue english;
    return catalogue_ ? *catalogue_ : english;
}

std::string ParentalGate::question_text() const {
    const auto& c = catalogue();
    return c.tr("To go on, press {first}, then {second}.",
                {{"first", c.number(question_.answer[0])}, {"second", c.number(question_.answer[1])}});
}

ParentalGate::Rect ParentalGate::button(int i) {
    if (i >= 6) return {0.4f, 0.66f, 0.2f, 0.08f};
    // The left edges run from 0.14 to 0.755, so the last button ends at 0.859, inside the card's
    // right edge at 0.9.
    return {0.14f + 0.123f * float(i), 0.47f, 0.104f, 0.13f};
}

void ParentalGate::overlays(std::vector<engine::DrawOverlay>& out, WindowSize win) const {
    if (!pending_) return;
    add_panel_rect(out, {0, 0, 1, 1}, kPanelVeil);
    add_panel_card(out, {0.1f, 0.14f, 0.8f, 0.64f}, win);
    const auto& c = catalogue();
    add_panel_rect(out, {0.12f, 0.19f, 0.76f, 0.1f}, kPanelCard, c.tr("For grown-ups: {purpose}.", {{"purpose", c.tr(pending_->purpose)}}),
                   panel_font(28, win));
    if (pending_->resting) {
        // Rounded up, so 0.2 seconds left reads as 1 and not 0.
        const int seconds = int(std::ceil(rest_left()));
        add_panel_rect(out, {0.12f, 0.33f, 0.76f, 0.2f}, kPanelCard,
                       seconds == 1 ? c.tr("That was not right three times. The question comes back in 1 second.")
                                    : c.tr("That was not right three times. The question comes back in {seconds} seconds.",
                                           {{"seconds", std::to_string(seconds)}}),
                       panel_font(30, win));
        add_panel_box(out, button(6), kPanelGrey, win, c.tr("OK"), panel_font(28, win));
        return;
    }
    add_panel_rect(out, {0.12f, 0.3f, 0.76f, 0.12f}, kPanelCard,
                   question_text(), panel_font(34, win));
    for (int i = 0; i < 6; ++i) {
        const bool pressed = i == first_choice_;
        add_panel_box(out, button(i), pressed ? kPanelPlum : kPanelPink, win, std::to_string(question_.choices[std::size_t(i)]),
                      panel_font(40, win));
    }
    add_panel_box(out, button(6), kPanelGrey, win, c.tr("Not now"), panel_font(26, win));
}

bool ParentalGate::handle_tap(float x, float y) {
    if (!pending_) return false;
    int hit = -1;
    for (int i = 0; i < 6 && !pending_->resting; ++i)
        if (button(i).contains(x, y)) hit = i;
    // "Not now" and "OK" need no hit test of their own, since a press off the numbers closes the
    // panel.
    if (hit < 0) {
        if (pending_->resting) pending_.reset();  // the notice goes with any press
        else cancel();
        return true;
    }
    if (pressed_ == 0) {
        // Right or wrong, the first press looks the same: the child learns nothing from it.
        pressed_ = 1;
        first_choice_ = hit;
        return true;
    }
    // Order counts: for 65 then 23, pressing 23 then 65 fails. So does one button pressed twice,
    // as the answers differ.
    const bool right = question_.choices[std::size_t(first_choice_)] == question_.answer[0] &&
                       question_.choices[std::size_t(hit)] == question_.answer[1];
    if (!right) {
        fail();
        return true;
    }
    // Emptied before the callback runs, so that the callback may call ask() again without being
    // dropped.
    const Pending p = *std::exchange(pending_, std::nullopt);
    failures_.clear();
    if (p.pass) p.pass();
    return true;
}

void ParentalGate::fail() {
    const double now = clock_ ? clock_() : 0;
    // Wrong pairs at 0, 50 and 70 seconds leave two in the window and no rest; at 0, 30 and 60 all
    // three still count, and the gate rests until 90.
    failures_.push_back(now);
    while (!failures_.empty() && now - failures_.front() > kFailureWindow) failures_.pop_front();
    if (int(failures_.size()) >= kFailuresToRest) {
        rest_until_ = now + kRestSeconds;
        failures_.clear();
    }
    cancel();
}

void ParentalGate::cancel() {
    if (!pending_) return;
    const Pending p = *std::exchange(pending_, std::nullopt);
    // A resting request was already logged by ask(), so closing its notice adds no second line.
    if (log_ && !p.resting) log_("Parental gate not passed, not opening: " + p.what);
}

}  // namespace app
