// The last scene: bites where the child taps the cake, the log of every tap, the cursor,
// the view filling the window, and both ways back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/tovrin_ads.h"
#include "flow/last_scene.h"
#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_last.h"
#include "support/window_fill.h"

using testing_support::TestGame;
using testing_support::WindowSize;
using testing_support::expect_view_fills;
using testing_support::kWindowSizes;
using testing_support::window_of;

namespace {

// The lines are compared as a whole and in order, so an extra, missing or swapped line fails. A
// bite differs from a miss by the middle line alone.
const std::vector<std::string> kBiteLog{"Rect Start", "In To The Rect Start", "Rect End"};
const std::vector<std::string> kMissLog{"Rect Start", "Rect End"};

// SceneNumber is static and outlives a game, so a value left by an earlier test could pass for one
// the last scene wrote. SetUp therefore sets it to -1, a number that leads to no scene.
struct Last : ::testing::Test {
    TestGame g;
    void SetUp() override {
        LoadingScene::SceneNumber = -1;
        ASSERT_TRUE(g.load("LastScene"));
        g.seconds(0.5);
    }
    // Objects already marked destroyed are skipped although the world may still list them. The
    // pointers are borrowed from the world, so use them before it removes objects.
    std::vector<engine::GameObject*> bites() {
        std::vector<engine::GameObject*> out;
        for (auto& o : g.world().objects())
            if (o->name() == "DepthMask" && !o->destroyed()) out.push_back(o.get());
        return out;
    }
    // The count runs from the start of the game, not from the last tap: two bites give 2.
    int munches() {
        int n = 0;
        for (auto& c : g.backend().null_audio().played()) n += c == "sfx/eating";
        return n;
    }
    // The log lines written since `from`, the number of lines before.
    std::vector<std::string> log_since(std::size_t from) {
        const auto& lines = g.world().log().lines();
        // The clamp keeps the start iterator within the log, so a count past its end gives an
        // empty result. The lines are copied, and later taps don't change them.
        return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
    }
    std::vector<std::string> tap_logged(engine::Vec2 p) {
        const std::size_t before = g.world().log().lines().size();
        g.child_tap(p.x, p.y);
        return log_since(before);
    }
};

}  // namespace

TEST_F(Last, TheChildTakesBitesAndGoesHome) {
    testing_support::play_last_scene(g);
    EXPECT_EQ(g.log_count("In To The Rect Start"), 3);
    EXPECT_EQ(munches(), 3);
    g.frames(2);
    EXPECT_TRUE(testing_support::through_loading_to(g, 6, "MainScene"));
}

TEST_F(Last, ATapOnTheCakeLeavesABiteThereWithAMunch) {
    EXPECT_EQ(tap_logged({0, -1}), kBiteLog);
    // An assertion, because the next lines index the first bite and must not run on an empty list.
    ASSERT_EQ(bites().size(), 1u);
    EXPECT_NEAR(bites()[0]->world_position().x, 0, 0.01);
    EXPECT_NEAR(bites()[0]->world_position().y, -1, 0.01);
    EXPECT_EQ(munches(), 1);
}

TEST_F(Last, TapsBesideTheCakeAreLoggedButLeaveNoBite) {
    // On the treat's collider but outside the cake's area: above it, at the right, on the plate.
    for (engine::Vec2 p : {engine::Vec2{0, 0.5f}, engine::Vec2{2.5f, -1}, engine::Vec2{-2.5f, -1}, engine::Vec2{0, -2.05f}})
        EXPECT_EQ(tap_logged(p), kMissLog) << p.x << ", " << p.y;
    EXPECT_TRUE(bites().empty());
    EXPECT_EQ(munches(), 0);
    EXPECT_TRUE(tap_logged({0, 2.5f}).empty()) << "a tap off the treat is not the treat's";
}

TEST_F(Last, TwoTapsAtOnePointLeaveTwoBitesAndMunchTwice) {
    EXPECT_EQ(tap_logged({-1, -0.8f}), kBiteLog);
    EXPECT_EQ(tap_logged({-1, -0.8f}), kBiteLog);
    ASSERT_EQ(bites().size(), 2u);
    EXPECT_EQ(bites()[0]->world_position(), bites()[1]->world_position());
    EXPECT_EQ(munches(), 2);
}

// Every bound is exclusive: a point on it is outside.
TEST_F(Last, TheCakesBoundsAreExclusive) {
    // AddMask is called directly so that the coordinates arrive exactly as written; neighbouring
    // cases differ by as little as 0.01.
    auto& fs = *g.find("Treat")->get_component<FinalScene>();
    struct Case { float x, y; bool bites; };
    for (const Case c : {Case{2.4f, -1, false}, Case{-2.4f, -1, false}, Case{0, -1.91f, false}, Case{0, 0, false},
                         Case{0, 0.5f, false}, Case{2.39f, -1, true}, Case{0, -1.9f, true}, Case{0, -0.01f, true}}) {
        const std::size_t before = g.world().log().lines().size();
        // Bites pile up over the loop, reaching three by the end, so each case is measured against
        // the count just before it.
        const std::size_t bites_before = bites().size();
        fs.AddMask(c.x, c.y);
        g.frames(1);
        EXPECT_EQ(log_since(before), c.bites ? kBiteLog : kMissLog) << c.x << ", " << c.y;
        EXPECT_EQ(bites().size(), bites_before + (c.bites ? 1 : 0)) << c.x << ", " << c.y;
    }
}

TEST_F(Last, TheCursorIsHiddenWhileEatingAndBackWhenTheSceneIsLeft) {
    EXPECT_TRUE(g.backend().cursor_visible());
    g.child_tap(0, -1);
    EXPECT_FALSE(g.backend().cursor_visible());
    g.escape();
    g.frames(2);
    // Without this check a cursor shown again while still in the last scene would pass.
    ASSERT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_TRUE(g.backend().cursor_visible());
}

TEST_F(Last, TheBackButtonLeadsToTheMainMenu) {
    g.child_tap(0, -1);
    g.escape();
    g.frames(1);
    // Leaving by the back key goes with loading number 0, going home after play with 6; both lead
    // to MainScene.
    EXPECT_TRUE(testing_support::through_loading_to(g, 0, "MainScene"));
}

TEST_F(Last, AMissingBiteSoundStillLeavesTheBite) {
    g.world().destroy(*g.find("eatingsound"));
    // Lets the queued destroy take effect before the tap looks for the sound. The warning then
    // lands between the first two usual lines, and the bite still follows.
    g.frames(1);
    EXPECT_EQ(tap_logged({0, -1}), (std::vector<std::string>{"Rect Start", "FinalScene on Treat: no audio source named \"eatingsound\"",
                                                             "In To The Rect Start", "Rect End"}));
    EXPECT_EQ(bites().size(), 1u);
}

// The view fills the window whatever its shape, and the cake and the home button stay in it.
TEST(LastWindow, FillsEveryWindowShape) {
    for (const WindowSize s : kWindowSizes) {
        TestGame g(window_of(s));
        ASSERT_TRUE(g.load("LastScene"));
        g.frames(2);
        expect_view_fills(g, s, 16);
        const auto vp = g.world().viewport();
        EXPECT_LT(g.where("HomeButton").x + 0.7f, vp.half_width) << s.text();
        EXPECT_LT(2.7f, vp.half_width) << "the whole treat in " << s.text();
    }
}

TEST(LastBanner, ShowsTheBannerAtTheTopRight) {
    TestGame g;
    ASSERT_TRUE(g.load_with_ads("LastScene", 1));
    g.seconds(2);
    const std::vector<engine::DrawOverlay> shown = g.backend().last_frame().overlays;
    ASSERT_EQ(shown.size(), 1u);
    // Overlay positions are fractions of the window: y of 0 is the top edge, and x plus width
    // equal to 1 touches the right edge.
    EXPECT_FLOAT_EQ(shown[0].y, 0);
    EXPECT_FLOAT_EQ(shown[0].x + shown[0].w, 1);
}
