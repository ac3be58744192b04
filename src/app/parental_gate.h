// The parental gate in front of every store and web page and the parent settings: a panel
// over the game asks a grown-up to press the number written in words among six numbers
// written in digits. A child who cannot read words yet passes by chance only (one in six),
// and any other press closes the panel with nothing opened.
#pragma once
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace app {

// "forty-seven"; for 0 to 99.
std::string number_in_words(int n);

struct GateQuestion {
    int answer = 0;            // the number named in words
    std::vector<int> choices;  // six numbers, the answer among them
};

// The number is 11 to 99 and never a plain ten; its digits reversed and its neighbours are
// among the wrong choices, so reading digits alone does not help.
GateQuestion make_gate_question(std::mt19937& rng);

class ParentalGate {
public:
    // `log` receives one line per refusal.
    ParentalGate(unsigned seed, std::function<void(const std::string&)> log);

    // Shows the panel; `pass` runs once the grown-up has answered right. `what` (an address,
    // or what else is behind the gate) names it in the log, `purpose` on the panel. A second
    // request while the panel shows is dropped.
    void ask(const std::string& what, std::function<void()> pass,
             std::string purpose = "this opens a page outside the game");
    void seed(unsigned seed) { rng_.seed(seed); }
    bool showing() const { return pending_.has_value(); }
    const GateQuestion& question() const { return question_; }

    // The panel: a veil over the game, the question, the six numbers and "Not now".
    void overlays(std::vector<engine::DrawOverlay>& out) const;
    // A press at a window point (0..1 across and down) while the panel shows: the right
    // number passes, anything else closes the panel. False when not showing.
    bool handle_tap(float x, float y);

    // Where choice i (or, for i == 6, "Not now") is drawn, in window fractions.
    struct Rect {
        float x, y, w, h;
        bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    static Rect button(int i);

private:
    struct Pending {
        std::string what;
        std::function<void()> pass;
        std::string purpose;
    };
    std::mt19937 rng_;
    std::function<void(const std::string&)> log_;
    std::optional<Pending> pending_;
    GateQuestion question_;
};

}  // namespace app
