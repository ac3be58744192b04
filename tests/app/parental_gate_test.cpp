// The parental gate as a child and a grown-up meet it in the main menu: the privacy button
// shows the panel, only the two numbers named in words, pressed in order, open the page;
// anything else closes it, and a run of wrong answers rests it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "app/parental_gate.h"
#include "panel_taps.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace {

constexpr float kPrivacyX = -4.1f, kPrivacyY = -2.6f;  // the privacy button of the main menu
// The privacy button opens the policy shipped with the game.
std::string would_open(testing_support::TestGame& g) { return "Would open: " + g.session().services().privacy_policy_address(); }
std::string refused(testing_support::TestGame& g) {
    return "Parental gate not passed, not opening: " + g.session().services().privacy_policy_address();
}

app::Options gated() {
    app::Options o;
    o.parental_gate = true;
    return o;
}

// A choice that is neither of the two named numbers.
int wrong_number(const app::GateQuestion& q) {
    for (const int n : q.choices)
        if (n != q.answer[0] && n != q.answer[1]) return n;
    return -1;
}

void tap_not_now(testing_support::TestGame& g) {
    const auto p = panel_taps::centre(g, app::ParentalGate::button(6));
    g.child_tap(p.x, p.y);
}

TEST(ParentalGate, OnlyTheTwoNamedNumbersInOrderOpenThePage) {
    testing_support::TestGame g(gated());
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    const auto& gate = g.session().parental_gate();
    ASSERT_TRUE(g.session().pages_gated());

    // Each way of missing, as presses after the panel shows: nothing opens, the panel
    // closes (a number pressed first keeps it up, right or wrong), and the menu under it
    // sees none of the presses. Two wrong pairs only: a third would rest the gate.
    using Presses = std::function<void()>;
    const auto& q = gate.question();  // a new question each time the panel shows
    const std::vector<std::pair<const char*, Presses>> misses = {
        {"a wrong number, then the second", [&] { panel_taps::tap_number(g, wrong_number(q)); panel_taps::tap_number(g, q.answer[1]); }},
        {"the first number, then a wrong one", [&] { panel_taps::tap_number(g, q.answer[0]); panel_taps::tap_number(g, wrong_number(q)); }},
        {"the first number, then Not now", [&] { panel_taps::tap_number(g, q.answer[0]); tap_not_now(g); }},
        {"Not now", [&] { tap_not_now(g); }},
        {"beside the buttons", [&] { g.child_tap(-4.5f, 3.0f); }},
        // The back key closes the panel, and the menu under it does not take it as its own.
        {"the back key", [&] { g.escape(); g.seconds(0.3); }},
    };
    int refusals = 0;
    for (const auto& [name, presses] : misses) {
        SCOPED_TRACE(name);
        g.child_tap(kPrivacyX, kPrivacyY);
        ASSERT_TRUE(gate.showing());
        presses();
        EXPECT_FALSE(gate.showing());
        EXPECT_EQ(g.log_count(refused(g)), ++refusals);
    }
    EXPECT_EQ(g.log_count(would_open(g)), 0);
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 0);
    EXPECT_EQ(gate.rest_left(), 0);

    // The first number keeps the panel up and waiting; the second opens the page.
    g.child_tap(kPrivacyX, kPrivacyY);
    panel_taps::tap_number(g, q.answer[0]);
    EXPECT_TRUE(gate.showing());
    EXPECT_EQ(gate.pressed(), 1);
    EXPECT_EQ(g.log_count(would_open(g)), 0);
    panel_taps::tap_number(g, q.answer[1]);
    EXPECT_FALSE(gate.showing());
    EXPECT_EQ(g.log_count(would_open(g)), 1);
    EXPECT_EQ(g.log_count(refused(g)), refusals);
}

// What the panel draws, as the colours and the texts it uses, each sorted: the same for
// two panels that differ only in which button was pressed.
std::pair<std::vector<std::string>, std::vector<std::string>> looks(const app::ParentalGate& gate) {
    std::vector<engine::DrawOverlay> out;
    gate.overlays(out, {1280, 800});
    std::vector<std::string> colours, texts;
    for (const auto& o : out) {
        colours.push_back(std::to_string(o.color.r) + "," + std::to_string(o.color.g) + "," + std::to_string(o.color.b) + "," +
                          std::to_string(o.color.a));
        if (!o.text.empty()) texts.push_back(o.text);
    }
    std::sort(colours.begin(), colours.end());
    std::sort(texts.begin(), texts.end());
    return {colours, texts};
}

// A first press tells a child nothing: whichever number it was, the panel stays up and
// looks the same, only the pressed button itself marked.
TEST(ParentalGate, AFirstRightPressLooksLikeAFirstWrongOne) {
    auto gate_with_question = [] {
        auto gate = std::make_unique<app::ParentalGate>(99, nullptr, [] { return 0.0; });
        gate->ask("a page", [] {});
        return gate;
    };
    const auto reference = gate_with_question();
    const app::GateQuestion q = reference->question();
    const auto press = [](app::ParentalGate& gate, int i) {
        const app::WindowRect r = app::ParentalGate::button(i);
        gate.handle_tap(r.x + r.w / 2, r.y + r.h / 2);
    };
    const int right = int(std::find(q.choices.begin(), q.choices.end(), q.answer[0]) - q.choices.begin());
    press(*reference, right);
    ASSERT_TRUE(reference->showing());
    const auto right_looks = looks(*reference);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(q.choices[std::size_t(i)]);
        const auto gate = gate_with_question();
        ASSERT_EQ(gate->question().choices, q.choices);  // the same seed asks the same question
        press(*gate, i);
        EXPECT_TRUE(gate->showing());
        EXPECT_EQ(gate->pressed(), 1);
        EXPECT_EQ(looks(*gate), right_looks);
    }
}

// Three wrong pairs within a minute rest the gate for half a minute: asked meanwhile it only
// says so, and even the right numbers pressed where they were open nothing; afterwards it
// asks again. Wrong pairs further apart than a minute do not add up.
TEST(ParentalGate, ThreeWrongAnswersInAMinuteRestTheGate) {
    testing_support::TestGame g(gated());
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    const auto& gate = g.session().parental_gate();
    const auto& q = gate.question();
    auto wrong_pair = [&] {
        g.child_tap(kPrivacyX, kPrivacyY);
        ASSERT_TRUE(gate.showing());
        ASSERT_FALSE(gate.resting_notice());
        panel_taps::tap_number(g, q.answer[1]);
        panel_taps::tap_number(g, q.answer[0]);
        ASSERT_FALSE(gate.showing());
    };
    wrong_pair();
    g.seconds(app::ParentalGate::kFailureWindow + 1);  // the first goes out of the minute
    wrong_pair();
    wrong_pair();
    EXPECT_EQ(gate.rest_left(), 0);
    wrong_pair();  // the third within a minute
    EXPECT_GT(gate.rest_left(), app::ParentalGate::kRestSeconds - 1);

    g.child_tap(kPrivacyX, kPrivacyY);
    EXPECT_TRUE(gate.resting_notice());
    EXPECT_EQ(g.log_count("Parental gate resting after wrong answers, not opening: " + g.session().services().privacy_policy_address()), 1);
    // Where a number was: the notice goes, nothing opens.
    const auto p = panel_taps::centre(g, app::ParentalGate::button(0));
    g.child_tap(p.x, p.y);
    EXPECT_FALSE(gate.showing());
    EXPECT_EQ(g.log_count(would_open(g)), 0);

    g.seconds(app::ParentalGate::kRestSeconds);
    g.child_tap(kPrivacyX, kPrivacyY);
    ASSERT_TRUE(gate.showing());
    EXPECT_FALSE(gate.resting_notice());
    panel_taps::answer_gate(g);
    EXPECT_EQ(g.log_count(would_open(g)), 1);
}

TEST(ParentalGate, HeadlessRunsOpenPagesAtOnceUnlessAskedFor) {
    testing_support::TestGame g;
    EXPECT_FALSE(g.session().pages_gated());
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    g.child_tap(kPrivacyX, kPrivacyY);
    EXPECT_EQ(g.log_count(would_open(g)), 1);
}

TEST(ParentalGate, QuestionsNameTwoOfSixNumbersAndTheDigitsAloneDoNotTell) {
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        const app::GateQuestion q = app::make_gate_question(rng);
        ASSERT_EQ(q.choices.size(), 6u);
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 6u);
        EXPECT_NE(q.answer[0], q.answer[1]);
        for (const int a : q.answer) {
            EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), a), 1);
            EXPECT_GE(a, 11);
            EXPECT_NE(a % 10, 0);
            const int reversed = (a % 10) * 10 + a / 10;
            EXPECT_NE(std::find(q.choices.begin(), q.choices.end(), reversed), q.choices.end()) << a;
        }
    }
    struct Case {
        int n;
        const char* words;
    };
    for (const Case& c : {Case{11, "eleven"}, Case{19, "nineteen"}, Case{21, "twenty-one"}, Case{47, "forty-seven"},
                          Case{90, "ninety"}, Case{99, "ninety-nine"}}) {
        EXPECT_EQ(engine::Catalogue().number(c.n), c.words);
    }
}

}  // namespace

namespace {

// A privacy button whose scene names no page opens the policy shipped with the game.
TEST(PrivacyPolicy, WithoutAConfiguredPageTheShippedPolicyOpens) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "PrivacyButton", "components": [ { "type": "SpriteRenderer", "sprite": "menu/btn_privacy" },
                                                   { "type": "BoxCollider" },
                                                   { "type": "VexaButton", "targetObject": "Privacy", "ActionUp": "clickOnPrivacyPolicy" } ] },
        { "name": "Privacy", "components": [ { "type": "PrivacyPolicy" } ] } ] })"));
    g.seconds(0.2);
    g.child_tap(0, 0);
    const std::string policy = std::filesystem::canonical(app::game_data_dir() + "/privacy-policy.html").string();
    EXPECT_EQ(g.log_count("Would open: " + app::file_address(policy)), 1);
}

}  // namespace
