#include "app/parental_gate.h"

#include <SDL.h>

#include <algorithm>

namespace app {

std::string number_in_words(int n) {
    static const char* const kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                        "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                        "seventeen", "eighteen", "nineteen"};
    static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10) s += std::string("-") + kOnes[n % 10];
    return s;
}

GateQuestion make_gate_question(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int answer;
    do answer = pick(11, 99);
    while (answer % 10 == 0);

    std::vector<int> choices = {answer};
    auto add = [&](int n) {
        if (n >= 10 && n <= 99 && std::find(choices.begin(), choices.end(), n) == choices.end()) choices.push_back(n);
    };
    add((answer % 10) * 10 + answer / 10);  // the digits reversed
    add(answer + 1);
    add(answer - 1);
    while (choices.size() < 6) add(pick(11, 99));
    std::shuffle(choices.begin(), choices.end(), rng);

    GateQuestion q;
    q.prompt = "For grown-ups: this opens a page outside the game.\nTo go on, press " + number_in_words(answer) + ".";
    for (std::size_t i = 0; i < choices.size(); ++i) {
        q.buttons.push_back(std::to_string(choices[i]));
        if (choices[i] == answer) q.answer = int(i);
    }
    q.buttons.push_back("Cancel");
    return q;
}

bool ParentalGate::ask() {
    const GateQuestion q = make_gate_question(rng_);
    return dialog_ && dialog_(q) == q.answer;
}

int show_gate_dialog(const GateQuestion& question) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < question.buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i + 1 == question.buttons.size()) flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;  // Cancel
        buttons.push_back({flags, int(i), question.buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Ask a grown-up";
    box.message = question.prompt.c_str();
    box.numbuttons = int(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return -1;
    return pressed;
}

}  // namespace app
