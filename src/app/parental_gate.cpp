#include "app/parental_gate.h"

#include <algorithm>
#include <utility>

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
    GateQuestion q;
    do q.answer = pick(11, 99);
    while (q.answer % 10 == 0);
    q.choices = {q.answer};
    auto add = [&](int n) {
        if (n >= 10 && n <= 99 && std::find(q.choices.begin(), q.choices.end(), n) == q.choices.end()) q.choices.push_back(n);
    };
    add((q.answer % 10) * 10 + q.answer / 10);  // the digits reversed
    add(q.answer + 1);
    add(q.answer - 1);
    while (q.choices.size() < 6) add(pick(11, 99));
    std::shuffle(q.choices.begin(), q.choices.end(), rng);
    return q;
}

ParentalGate::ParentalGate(unsigned seed, std::function<void(const std::string&)> log) : rng_(seed), log_(std::move(log)) {}

void ParentalGate::ask(const std::string& what, std::function<void()> pass, std::string purpose) {
    if (pending_) return;
    pending_ = Pending{what, std::move(pass), std::move(purpose)};
    question_ = make_gate_question(rng_);
}

ParentalGate::Rect ParentalGate::button(int i) {
    if (i >= 6) return {0.4f, 0.7f, 0.2f, 0.08f};
    return {0.13f + 0.125f * float(i), 0.5f, 0.11f, 0.12f};
}

void ParentalGate::overlays(std::vector<engine::DrawOverlay>& out) const {
    if (!pending_) return;
    auto add = [&](Rect r, engine::Color c, std::string text, float px) {
        engine::DrawOverlay o;
        o.x = r.x, o.y = r.y, o.w = r.w, o.h = r.h;
        o.color = c;
        o.text = std::move(text);
        o.font_px = px;
        out.push_back(std::move(o));
    };
    add({0, 0, 1, 1}, {0.2f, 0.12f, 0.22f, 0.85f}, {}, 24);
    add({0.1f, 0.18f, 0.8f, 0.12f}, {1, 0.95f, 0.98f, 1}, "For grown-ups: " + pending_->purpose + ".", 30);
    add({0.1f, 0.32f, 0.8f, 0.12f}, {1, 0.95f, 0.98f, 1}, "To go on, press " + number_in_words(question_.answer) + ".", 36);
    for (int i = 0; i < 6; ++i) add(button(i), {0.97f, 0.65f, 0.8f, 1}, std::to_string(question_.choices[std::size_t(i)]), 40);
    add(button(6), {0.85f, 0.85f, 0.9f, 1}, "Not now", 28);
}

bool ParentalGate::handle_tap(float x, float y) {
    if (!pending_) return false;
    const Pending p = *std::exchange(pending_, std::nullopt);
    for (int i = 0; i < 6; ++i) {
        if (button(i).contains(x, y) && question_.choices[std::size_t(i)] == question_.answer) {
            if (p.pass) p.pass();
            return true;
        }
    }
    if (log_) log_("Parental gate not passed, not opening: " + p.what);
    return true;
}

}  // namespace app
