// The parental gate as a child and a grown-up meet it in the main menu: the privacy button
// shows the panel, only the two numbers named in words, pressed in order, open the page;
// anything else closes it.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ParentalGate, OnlyTheTwoNamedNumbersInOrderOpenThePage) {
    testing_support::TestGame g(gated());
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    const auto* gate = g.session().parental_gate();
    ASSERT_NE(gate, nullptr);

    // Each way of missing, as presses after the panel shows: nothing opens, the panel
    // closes at the first wrong press, and the game under it sees none of the presses.
    using Presses = std::function<void()>;
    const auto& q = gate->question();  // a new question each time the panel shows
    const std::vector<std::pair<const char*, Presses>> misses = {
        {"a wrong number", [&] { panel_taps::tap_number(g, wrong_number(q)); }},
        {"the second number first", [&] { panel_taps::tap_number(g, q.answer[1]); }},
        {"the first number twice", [&] { panel_taps::tap_number(g, q.answer[0]); panel_taps::tap_number(g, q.answer[0]); }},
        {"the first number, then a wrong one", [&] { panel_taps::tap_number(g, q.answer[0]); panel_taps::tap_number(g, wrong_number(q)); }},
        {"Not now", [&] { const auto p = panel_taps::centre(g, app::ParentalGate::button(6)); g.child_tap(p.x, p.y); }},
        {"beside the buttons", [&] { g.child_tap(-4.5f, 3.0f); }},
        // The back key closes the panel, and the menu under it does not take it as its own.
        {"the back key", [&] { g.escape(); g.seconds(0.3); }},
    };
    int refusals = 0;
    for (const auto& [name, presses] : misses) {
        SCOPED_TRACE(name);
        g.child_tap(kPrivacyX, kPrivacyY);
        ASSERT_TRUE(gate->showing());
        presses();
        EXPECT_FALSE(gate->showing());
        EXPECT_EQ(g.log_count(refused(g)), ++refusals);
    }
    EXPECT_EQ(g.log_count(would_open(g)), 0);
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 0);

    // The first number keeps the panel up and waiting; the second opens the page.
    g.child_tap(kPrivacyX, kPrivacyY);
    panel_taps::tap_number(g, q.answer[0]);
    EXPECT_TRUE(gate->showing());
    EXPECT_EQ(gate->pressed(), 1);
    EXPECT_EQ(g.log_count(would_open(g)), 0);
    panel_taps::tap_number(g, q.answer[1]);
    EXPECT_FALSE(gate->showing());
    EXPECT_EQ(g.log_count(would_open(g)), 1);
    EXPECT_EQ(g.log_count(refused(g)), refusals);
}

TEST(ParentalGate, HeadlessRunsOpenAtOnceUnlessAskedFor) {
    testing_support::TestGame g;
    EXPECT_EQ(g.session().parental_gate(), nullptr);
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
