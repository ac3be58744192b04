// The parental gate in front of every store and web page: a grown-up is asked to tap the
// number written in words among several numbers written in digits. A child who cannot yet
// read words passes by chance only (one in six), and a stray tap on the game does nothing.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace app {

// "forty-seven"; for 0 to 99.
std::string number_in_words(int n);

struct GateQuestion {
    std::string prompt;                // names the number in words
    std::vector<std::string> buttons;  // the choices in digits, then "Cancel"
    int answer = 0;                    // index of the right button
};

// The number is 11 to 99 and never a plain ten; its digits reversed and its neighbours are
// among the wrong choices when they fit, so reading digits alone does not help.
GateQuestion make_gate_question(std::mt19937& rng);

// Shows the question and returns the index of the button pressed, or -1 (closed, failed).
using GateDialog = std::function<int(const GateQuestion&)>;

class ParentalGate {
public:
    ParentalGate(GateDialog dialog, unsigned seed) : dialog_(std::move(dialog)), rng_(seed) {}
    // True when the grown-up's answer was right.
    bool ask();

private:
    GateDialog dialog_;
    std::mt19937 rng_;
};

// A native message box on the game's window (SDL).
int show_gate_dialog(const GateQuestion& question);

}  // namespace app
