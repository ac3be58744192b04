#include "app/parental_gate.h"

#include <algorithm>
#include <utility>

namespace app {

GateQuestion make_gate_question(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pick_answer = [&] {
        int n;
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
        if (n >= 10 && n <= 99 && std::find(q.choices.begin(), q.choices.end(), n) == q.choices.end()) q.choices.push_back(n);
    };
    for (const int a : q.answer) add((a % 10) * 10 + a / 10);  // the digits reversed
    add(q.answer[0] < 99 ? q.answer[0] + 1 : q.answer[0] - 1);
    while (q.choices.size() < 6) add(pick(11, 99));
    std::shuffle(q.choices.begin(), q.choices.end(), rng);
    return q;
}

ParentalGate::ParentalGate(unsigned seed, std::function<void(const std::string&)> log) : rng_(seed), log_(std::move(log)) {}

void ParentalGate::ask(const std::string& what, std::function<void()> pass, std::string purpose) {
    if (pending_) return;
    pending_ = Pending{what, std::move(pass), std::move(purpose)};
    question_ = make_gate_question(rng_);
    pressed_ = 0;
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
    if (i >= 6) return {0.4f, 0.7f, 0.2f, 0.08f};
    return {0.13f + 0.125f * float(i), 0.5f, 0.11f, 0.12f};
}

void ParentalGate::overlays(std::vector<engine::DrawOverlay>& out) const {
    if (!pending_) return;
    add_panel_box(out, {0, 0, 1, 1}, kPanelVeil);
    const auto& c = catalogue();
    add_panel_box(out, {0.1f, 0.18f, 0.8f, 0.12f}, kPanelText, c.tr("For grown-ups: {purpose}.", {{"purpose", c.tr(pending_->purpose)}}));
    add_panel_box(out, {0.1f, 0.32f, 0.8f, 0.12f}, kPanelText, question_text(), 36);
    constexpr engine::Color kPressed{0.72f, 0.4f, 0.56f, 1};
    for (int i = 0; i < 6; ++i) {
        const int n = question_.choices[std::size_t(i)];
        add_panel_box(out, button(i), pressed_ == 1 && n == question_.answer[0] ? kPressed : kPanelPink, std::to_string(n), 40);
    }
    add_panel_box(out, button(6), kPanelGrey, c.tr("Not now"), 28);
}

bool ParentalGate::handle_tap(float x, float y) {
    if (!pending_) return false;
    const int wanted = question_.answer[std::size_t(pressed_)];
    for (int i = 0; i < 6; ++i) {
        if (!button(i).contains(x, y) || question_.choices[std::size_t(i)] != wanted) continue;
        if (++pressed_ < 2) return true;
        const Pending p = *std::exchange(pending_, std::nullopt);
        if (p.pass) p.pass();
        return true;
    }
    cancel();
    return true;
}

void ParentalGate::cancel() {
    if (!pending_) return;
    const Pending p = *std::exchange(pending_, std::nullopt);
    if (log_) log_("Parental gate not passed, not opening: " + p.what);
}

}  // namespace app
