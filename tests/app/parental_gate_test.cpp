// The parental gate as a child and a grown-up meet it in the main menu: the privacy button
// shows the panel, only the number named in words opens the page, anything else closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/parental_gate.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace {

constexpr float kPrivacyX = -4.1f, kPrivacyY = -2.6f;  // the privacy button of the main menu
const std::string kWouldOpen = "Would open: https://example.com/placeholder-privacy-policy";

app::Options gated() {
    app::Options o;
    o.parental_gate = true;
    return o;
}

// Where a gate button is, in world units, for a child's tap.
engine::Vec2 gate_button(testing_support::TestGame& g, int i) {
    const auto r = app::ParentalGate::button(i);
    const auto& in = g.world().input();
    const engine::Vec3 p = g.world().screen_to_world({(r.x + r.w / 2) * in.window_w, (r.y + r.h / 2) * in.window_h});
    return {p.x, p.y};
}

int index_of(const app::GateQuestion& q, bool right) {
    for (std::size_t i = 0; i < q.choices.size(); ++i)
        if ((q.choices[i] == q.answer) == right) return int(i);
    return -1;
}

TEST(ParentalGate, OnlyTheNumberNamedInWordsOpensThePage) {
    testing_support::TestGame g(gated());
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    const auto* gate = g.session().parental_gate();
    ASSERT_NE(gate, nullptr);

    // A wrong number, then "Not now", then a press beside the buttons: nothing opens and
    // the game under the panel sees none of these presses.
    const std::vector<std::function<engine::Vec2()>> misses = {
        [&] { return gate_button(g, index_of(gate->question(), false)); },
        [&] { return gate_button(g, 6); },
        [&] { return engine::Vec2{-4.5f, 3.0f}; },
    };
    int refusals = 0;
    for (const auto& where : misses) {
        g.child_tap(kPrivacyX, kPrivacyY);
        ASSERT_TRUE(gate->showing());
        const engine::Vec2 p = where();
        g.child_tap(p.x, p.y);
        EXPECT_FALSE(gate->showing());
        EXPECT_EQ(g.log_count("Parental gate not passed, not opening: https://example.com/placeholder-privacy-policy"), ++refusals);
    }
    EXPECT_EQ(g.log_count(kWouldOpen), 0);

    g.child_tap(kPrivacyX, kPrivacyY);
    const engine::Vec2 right = gate_button(g, index_of(gate->question(), true));
    g.child_tap(right.x, right.y);
    EXPECT_FALSE(gate->showing());
    EXPECT_EQ(g.log_count(kWouldOpen), 1);
}

TEST(ParentalGate, HeadlessRunsOpenAtOnceUnlessAskedFor) {
    testing_support::TestGame g;
    EXPECT_EQ(g.session().parental_gate(), nullptr);
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    g.child_tap(kPrivacyX, kPrivacyY);
    EXPECT_EQ(g.log_count(kWouldOpen), 1);
}

TEST(ParentalGate, QuestionsNameOneOfSixNumbersAndTheDigitsAloneDoNotTell) {
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        const app::GateQuestion q = app::make_gate_question(rng);
        ASSERT_EQ(q.choices.size(), 6u);
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 6u);
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
        EXPECT_NE(q.answer % 10, 0);
        const int neighbour = q.answer < 99 ? q.answer + 1 : q.answer - 1;
        EXPECT_NE(std::find(q.choices.begin(), q.choices.end(), neighbour), q.choices.end());
    }
    struct Case {
        int n;
        const char* words;
    };
    for (const Case& c : {Case{11, "eleven"}, Case{19, "nineteen"}, Case{21, "twenty-one"}, Case{47, "forty-seven"},
                          Case{90, "ninety"}, Case{99, "ninety-nine"}}) {
        EXPECT_EQ(app::number_in_words(c.n), c.words);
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
