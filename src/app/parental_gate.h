// The parental gate in front of every store and web page and the parent settings: a panel
// over the game asks a grown-up to press two numbers written in words, one after the
// other, among six numbers written in digits. A child who cannot read words yet gets
// through by chance only (two random presses pass one time in 36), and any other press
// closes the panel with nothing opened.
#pragma once
#include <array>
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
    // `log` receives one line per refusal.
    ParentalGate(unsigned seed, std::function<void(const std::string&)> log);

    // The language the panel asks in (English when none is given); the catalogue must
    // outlive the gate.
    void set_catalogue(const engine::Catalogue* catalogue) { catalogue_ = catalogue; }

    // Shows the panel; `pass` runs once the grown-up has answered right. `what` (an address,
    // or what else is behind the gate) names it in the log, `purpose` (English, looked up in
    // the catalogue) on the panel. A second request while the panel shows is dropped.
    void ask(const std::string& what, std::function<void()> pass, std::string purpose = std::string(kPagePurpose));
    static constexpr std::string_view kPagePurpose = N_("this opens a page outside the game");
    // The question as the panel writes it: "To go on, press sixty-five, then twenty-three."
    std::string question_text() const;
    bool showing() const { return pending_.has_value(); }
    const GateQuestion& question() const { return question_; }
    // How many of the two numbers have been pressed so far (0 or 1 while showing).
    int pressed() const { return pressed_; }

    // The panel: a veil over the game, the question, the six numbers and "Not now"; the
    // number already pressed is drawn darker.
    void overlays(std::vector<engine::DrawOverlay>& out) const;
    // A press at a window point (0..1 across and down) while the panel shows: the first
    // number keeps the panel open for the second, the second passes, anything else closes
    // the panel. False when not showing.
    bool handle_tap(float x, float y);
    // Closes the panel with nothing opened, as a wrong press does (the back key).
    void cancel();

    using Rect = WindowRect;
    // Where choice i (or, for i == 6, "Not now") is drawn.
    static Rect button(int i);

private:
    struct Pending {
        std::string what;
        std::function<void()> pass;
        std::string purpose;
    };
    const engine::Catalogue& catalogue() const;
    const engine::Catalogue* catalogue_ = nullptr;
    std::mt19937 rng_;
    std::function<void(const std::string&)> log_;
    std::optional<Pending> pending_;
    GateQuestion question_;
    int pressed_ = 0;
};

}  // namespace app
