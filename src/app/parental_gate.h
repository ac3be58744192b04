// The parental gate in front of every store and web page, the parent settings and the
// other ways out of the child's game: a panel over the game asks a grown-up to press two
// numbers written in words, one after the other, among six numbers written in digits. A
// child who cannot read words yet gets through by chance only (two random presses pass one
// time in 36). The panel looks the same after any first press, right or wrong, and says
// nothing until the second; a wrong pair, "Not now" or a press beside the buttons closes it
// with nothing opened. After three wrong pairs within a minute the gate rests for half a
// minute: asked again meanwhile, it says so to the grown-up and opens nothing.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/window_panel.h"
#include "platform/lang/catalogue.h"

namespace app {

struct GateQuestion {
    std::array<int, 2> answer{};  // the numbers named in words, in the order to press them
    std::vector<int> choices;     // six numbers, both answers among them
};

// The two numbers are different, 11 to 99 and never a plain ten; their digits reversed and
// a neighbour are among the wrong choices, so reading digits alone does not help.
GateQuestion make_gate_question(std::mt19937& rng);

class ParentalGate {
public:
    static constexpr int kFailuresToRest = 3;         // wrong pairs ...
    static constexpr double kFailureWindow = 60;      // ... within this many seconds ...
    static constexpr double kRestSeconds = 30;        // ... make the gate rest this long

    // `log` receives one line per refusal; `clock` tells the game's seconds (the rest is
    // counted in them, so a headless run repeats).
    ParentalGate(unsigned seed, std::function<void(const std::string&)> log, std::function<double()> clock);

    // The language the panel asks in (English when none is given); the catalogue must
    // outlive the gate.
    void set_catalogue(const engine::Catalogue* catalogue) { catalogue_ = catalogue; }

    // Shows the panel; `pass` runs once the grown-up has answered right. `what` (an address,
    // or what else is behind the gate) names it in the log, `purpose` (English, looked up in
    // the catalogue) on the panel. A second
    // request while the panel shows is dropped. While the gate rests the panel only says
    // how long it still rests, and `pass` never runs.
    void ask(const std::string& what, std::function<void()> pass, std::string purpose = std::string(kPagePurpose));
    static constexpr std::string_view kPagePurpose = N_("this opens a page outside the game");
    // The question as the panel writes it: "To go on, press sixty-five, then twenty-three."
    std::string question_text() const;
    bool showing() const { return pending_.has_value(); }
    // Showing the notice that the gate rests, not the question.
    bool resting_notice() const { return pending_ && pending_->resting; }
    // Seconds the gate still rests (0 when it asks).
    double rest_left() const;
    const GateQuestion& question() const { return question_; }
    // How many numbers have been pressed so far (0 or 1 while showing).
    int pressed() const { return pressed_; }

    // The panel: a veil over the game, a card with the question, the six numbers and
    // "Not now"; the number pressed first is drawn pressed, whichever it was.
    void overlays(std::vector<engine::DrawOverlay>& out, WindowSize win) const;
    // A press at a window point (0..1 across and down) while the panel shows: the first
    // number keeps the panel open for the second, the second decides, anything else closes
    // the panel. False when not showing.
    bool handle_tap(float x, float y);
    // Closes the panel with nothing opened, as "Not now" does (the back key).
    void cancel();

    using Rect = WindowRect;
    // Where choice i (or, for i == 6, "Not now") is drawn; the resting notice's "OK" is
    // where "Not now" is.
    static Rect button(int i);

private:
    struct Pending {
        std::string what;
        std::function<void()> pass;
        std::string purpose;
        bool resting = false;
    };
    void fail();
    const engine::Catalogue& catalogue() const;

    const engine::Catalogue* catalogue_ = nullptr;
    std::mt19937 rng_;
    std::function<void(const std::string&)> log_;
    std::function<double()> clock_;
    std::optional<Pending> pending_;
    GateQuestion question_;
    int pressed_ = 0;
    int first_choice_ = -1;         // the button pressed first, while waiting for the second
    std::deque<double> failures_;   // times of the recent wrong pairs
    double rest_until_ = -1;
};

}  // namespace app
