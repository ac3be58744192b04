// The soap, the shower and the towel: their counts, thresholds, waits and completions.
#include <gtest/gtest.h>

#include "scenes/spa/washing_tools.h"
#include "spa_fixture.h"

using namespace spa_test;

namespace {

const std::string kBubble = R"({ "type": "SpriteRenderer", "sprite": "spa/bubble_small" })";
// Drops start hidden for the shower, which reveals them. The towel's scene uses a visible renderer
// of its own.
const std::string kDrop = R"({ "type": "SpriteRenderer", "sprite": "spa/drop_small", "enabled": false })";

// The tool starts at the fixture's parked spot, so its trigger touches nothing until a test moves
// it. The script argument is the JSON of one component and is placed after the Drag.
std::string tool(const std::string& name, const std::string& script) {
    return R"({ "name": ")" + name + R"(", "position": [3, 2.8, -2], "components": [
        { "type": "BoxCollider", "size": [0.3, 0.3, 0.2], "is_trigger": true }, { "type": "Drag" }, )" + script + " ] }";
}

// The first list is taken by value, so it can be extended and returned while the caller's own list
// stays as it was.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fifteen bubbles stand at scale 0.6, just above the half size at which a first touch merely grows
// a bubble. One more at exactly 0.5 covers that case.
class Soap : public SpaFixture {
protected:
    void SetUp() override {
        auto bubbles = row("b", "SoapBubbles", 15, kBubble, 0.6f);
        auto small = row("small", "SoapBubbles", 1, kBubble, 0.5f);
        // row() would put this bubble at (-4, -2), right on top of b1, and one touch would then
        // reach both. Moving it to y = -1 keeps them apart.
        small[0].replace(small[0].find("-2]"), 3, "-1]");  // a row of its own
        load(with(with({tool("soap-copy", R"({ "type": "SoapTriggerScript", "soapBubbleSound": "Foam" })"),
                        sound("Foam", true), plain("dust"), plain("layer"), button("button2", false),
                        arrow("indicator (1)")},
                       bubbles),
                  small));
        // The foam sound is started by hand because no button is pressed here. Without it the
        // later check that completion stops the sound would pass for nothing.
        obj("Foam").get_component<engine::AudioSource>()->play();
    }
    int counted() { return obj("soap-copy").get_component<SoapTriggerScript>()->counted(); }
};

TEST_F(Soap, FourteenBubblesLeaveTheSoapInPlayAndTheFifteenthCompletes) {
    for (int i = 1; i <= 14; ++i) touch("soap-copy", "b" + std::to_string(i));
    // Two seconds are longer than all the waits of a completion, so one started too early by the
    // fourteenth bubble would show up in the checks below.
    g.seconds(2);
    EXPECT_EQ(counted(), 14);
    EXPECT_TRUE(has_drag("soap-copy"));
    EXPECT_FALSE(lit("button2"));
    EXPECT_FALSE(collider_on("b1"));
    EXPECT_NEAR(obj("b1").local_scale().x, 1.1, 0.02);  // grown by a half

    touch("soap-copy", "b15");
    EXPECT_FALSE(has_drag("soap-copy"));
    EXPECT_FALSE(playing("Foam"));
    // An order of -1 puts the dust and the layer behind, and it is already set when the last touch
    // returns, before any of the timed steps.
    EXPECT_EQ(obj("dust").get_component<engine::SpriteRenderer>()->sorting_order, -1);
    EXPECT_EQ(obj("layer").get_component<engine::SpriteRenderer>()->sorting_order, -1);
    g.seconds(0.45);
    EXPECT_FALSE(lit("button2"));
    g.seconds(0.1);  // 0.5 s after: the shower's button
    EXPECT_TRUE(lit("button2"));
    // The soap has finished sliding away by the time the next button lights, while the arrow is
    // still hidden.
    EXPECT_NEAR(x_of("soap-copy"), 6.8, 1e-3);
    EXPECT_FALSE(shown("indicator (1)"));
    g.seconds(1.0);  // a second later its arrow bounces
    EXPECT_TRUE(shown("indicator (1)"));
    const float x0 = x_of("indicator (1)");
    g.seconds(0.2);
    EXPECT_GT(x_of("indicator (1)"), x0 + 0.2);  // on its way to 2.43
}

// The scale decides whether a touch counts. At 0.5 the bubble grows to 1.0 and keeps its collider;
// at 1.0 the next touch counts it and turns the collider off.
TEST_F(Soap, ABubbleAtHalfSizeGrowsOnTheFirstTouchAndCountsOnTheSecond) {
    touch("soap-copy", "small1");
    // This lets the growth finish, so the second touch meets the bubble at full size.
    g.seconds(0.6);
    EXPECT_EQ(counted(), 0);
    EXPECT_TRUE(collider_on("small1"));
    EXPECT_NEAR(obj("small1").local_scale().x, 1.0, 0.02);
    touch("soap-copy", "small1");
    EXPECT_EQ(counted(), 1);
    EXPECT_FALSE(collider_on("small1"));
    touch("soap-copy", "small1");  // no longer reacts
    EXPECT_EQ(counted(), 1);
}

TEST_F(Soap, CompletingWhileHeldSendsTheSoapAwayWithoutReturningIt) {
    for (int i = 1; i <= 14; ++i) touch("soap-copy", "b" + std::to_string(i));
    // The child holds the soap and rubs it over the last bubble.
    const engine::Vec3 p = obj("soap-copy").world_position();
    g.press(p.x, p.y);
    const engine::Vec3 b = obj("b15").world_position();
    // The path is cut into 30 small moves, so the soap is dragged onto the bubble as a finger
    // would do it rather than set down there.
    for (int i = 1; i <= 30; ++i) g.move(p.x + (b.x - p.x) * i / 30.0f, p.y + (b.y - p.y) * i / 30.0f);
    EXPECT_FALSE(has_drag("soap-copy"));
    // With its Drag gone the soap must ignore the finger, although the finger is still down.
    // Neither this move nor the lift may disturb the slide away.
    g.move(0, 0);
    g.lift();
    g.seconds(0.6);
    EXPECT_NEAR(x_of("soap-copy"), 6.8, 1e-3);
    // The slide sets the height too: the soap ends at 1.69, not at the 2.8 it was picked up from.
    EXPECT_NEAR(obj("soap-copy").world_position().y, 1.69, 1e-3);
}

// The completion stops at the first thing missing: what comes before it is done.
TEST_F(Soap, AMissingLayerStopsTheCompletionAfterTheDustHasGoneBack) {
    g.world().destroy(obj("layer"));
    g.frames(1);
    for (int i = 1; i <= 15; ++i) touch("soap-copy", "b" + std::to_string(i));
    EXPECT_EQ(obj("dust").get_component<engine::SpriteRenderer>()->sorting_order, -1);
    EXPECT_EQ(g.log_count("SoapTriggerScript on soap-copy: no object named \"layer\""), 1);
    // Longer than the half second to the button and the further second to the arrow, so a late
    // step would have shown by now.
    g.seconds(2);
    EXPECT_FALSE(lit("button2"));
    EXPECT_NEAR(x_of("soap-copy"), 3, 1e-3);  // not sent away
}

// There are twenty bubbles, five more than the stage needs, and exactly eight drops. The drops
// start hidden but with working colliders, so the water can find them.
class Shower : public SpaFixture {
protected:
    void SetUp() override {
        load(with(with({tool("shower-copy", R"({ "type": "ShowerTriggerScript", "ShowerSound": "Water", "particleSound": "Ding" })"),
                        sound("Water", true), sound("Ding"), effect("Spiral_02.1.2 Fairydust"), button("button3", false),
                        arrow("indicator (2)")},
                       row("b", "SoapBubbles", 20, kBubble, 0.6f)),
                  row("d", "WaterDrops", 8, kDrop)));
        // row() lays the drops at y = -2, among the bubbles. Moving them to y = -1 lets a test
        // wash a bubble without wetting a drop, and the other way round.
        for (int i = 1; i <= 8; ++i) obj("d" + std::to_string(i)).set_local_position({-4 + 0.6f * i, -1, 0});
        g.frames(1);
        obj("Water").get_component<engine::AudioSource>()->play();
    }
    ShowerTriggerScript& script() { return *obj("shower-copy").get_component<ShowerTriggerScript>(); }
    void wash(int from, int to) {
        for (int i = from; i <= to; ++i) touch("shower-copy", "b" + std::to_string(i));
    }
    void wet(int from, int to) {
        for (int i = from; i <= to; ++i) touch("shower-copy", "d" + std::to_string(i));
    }
};

TEST_F(Shower, BubblesFallAwayAndDropsShowHalfASecondAfterTheWater) {
    const float y = obj("b1").world_position().y;
    wash(1, 1);
    EXPECT_EQ(script().washed(), 1);
    EXPECT_FALSE(collider_on("b1"));
    // The collider goes off at the touch, but the bubble itself stays and falls, passing the
    // bottom of the screen within two seconds.
    g.seconds(0.5);
    EXPECT_LT(obj("b1").world_position().y, y - 0.5f);  // falling
    g.seconds(1.5);
    EXPECT_LT(obj("b1").world_position().y, -6.4f);  // below the screen

    wet(1, 1);
    EXPECT_EQ(script().drop_contacts(), 1);  // counted at once
    EXPECT_FALSE(shown("d1"));
    EXPECT_TRUE(collider_on("d1"));
    g.seconds(0.5);
    EXPECT_TRUE(shown("d1"));
    EXPECT_FALSE(collider_on("d1"));
}

// Plenty of bubbles alone do not finish the stage. The completion waits for the eighth drop to be
// revealed: nothing at 0.45 s, done at 0.55 s.
TEST_F(Shower, TwentyBubblesAndSevenDropsLeaveItOpenAndTheEighthDropCompletesHalfASecondLater) {
    wash(1, 20);
    wet(1, 7);
    g.seconds(2);
    EXPECT_TRUE(has_drag("shower-copy"));
    EXPECT_FALSE(lit("button3"));
    wet(8, 8);
    g.seconds(0.45);
    EXPECT_TRUE(has_drag("shower-copy"));
    g.seconds(0.1);
    EXPECT_FALSE(has_drag("shower-copy"));
    EXPECT_FALSE(playing("Water"));
    EXPECT_TRUE(playing("Ding"));
    EXPECT_TRUE(sparkling("Spiral_02.1.2 Fairydust"));
    EXPECT_FALSE(lit("button3"));
    // The button comes a second after the completion, not after the touch, so about 1.5 s after
    // the eighth drop was wetted.
    g.seconds(1.0);
    EXPECT_TRUE(lit("button3"));
    EXPECT_TRUE(shown("indicator (2)"));
    EXPECT_NEAR(x_of("shower-copy"), 7.6, 1e-3);
}

// Contacts are counted, not distinct drops. A drop keeps its collider until it is revealed, so
// leaving and entering again within that half second adds another contact.
TEST_F(Shower, TheSameDropEnteredTwiceWithinHalfASecondCountsTwice) {
    wet(1, 1);
    wet(1, 1);
    EXPECT_EQ(script().drop_contacts(), 2);
    g.seconds(0.6);
    wet(1, 1);  // its collider is off now
    EXPECT_EQ(script().drop_contacts(), 2);
}

// Every drop revealed before the fifteenth bubble: the last bubble completes the stage,
// where waiting for a further drop contact would never end.
TEST_F(Shower, DropsRevealedBeforeTheLastBubbleStillFinish) {
    wash(1, 14);
    wet(1, 8);
    // By now all eight drops are revealed and their colliders are off, so no further drop contact
    // can happen.
    g.seconds(2);
    EXPECT_EQ(script().drop_contacts(), 8);
    EXPECT_TRUE(has_drag("shower-copy"));
    wash(15, 15);
    // Here the completion comes with the touch itself, without the half second that follows a
    // drop. Fourteen bubbles were too few and the fifteenth is enough.
    EXPECT_FALSE(has_drag("shower-copy"));
    g.seconds(1.05);
    EXPECT_TRUE(lit("button3"));
}

class Towel : public SpaFixture {
protected:
    void SetUp() override {
        load(with({tool("towel", R"({ "type": "TowelTriggerScript", "particleSound": "Ding", "rubbingSound": "Rub" })"),
                   sound("Ding"), sound("Rub"), effect("Spiral_02.1.2 Fairydust"), button("button4", false),
                   arrow("indicator (3)")},
                  row("d", "WaterDrops", 8, R"({ "type": "SpriteRenderer", "sprite": "spa/drop_small" })")));
    }
    int dried() { return obj("towel").get_component<TowelTriggerScript>()->dried(); }
};

// A wipe takes a quarter off the drop's alpha: 1, 0.75, 0.5, 0.25, 0. The drop is counted and its
// collider turned off when it reaches 0, so a half-dried drop adds nothing to the count.
TEST_F(Towel, ThreeWipesLeaveADropAndTheFourthDriesIt) {
    touch_times("towel", "d1", 3);
    EXPECT_FLOAT_EQ(alpha("d1"), 0.25f);
    EXPECT_TRUE(collider_on("d1"));
    EXPECT_TRUE(playing("Rub"));
    EXPECT_EQ(dried(), 0);
    touch("towel", "d1");
    EXPECT_FLOAT_EQ(alpha("d1"), 0);
    EXPECT_FALSE(collider_on("d1"));
    EXPECT_EQ(dried(), 1);
}

TEST_F(Towel, TheEighthDryDropCompletesAndTheArrowFollowsTheButton) {
    // Seven drops at four wipes each make 28 wipes, and the towel is still in play. The last four
    // bring the eighth drop to 0 and end the stage.
    for (int i = 1; i <= 7; ++i) touch_times("towel", "d" + std::to_string(i), 4);
    EXPECT_TRUE(has_drag("towel"));
    touch_times("towel", "d8", 4);
    EXPECT_FALSE(has_drag("towel"));
    EXPECT_TRUE(sparkling("Spiral_02.1.2 Fairydust"));
    g.seconds(1.05);
    EXPECT_TRUE(lit("button4"));
    // Unlike the shower, where both are up at the same check, the arrow here is still hidden at
    // 1.05 s, when the button is lit, and has appeared by 1.25 s.
    EXPECT_FALSE(shown("indicator (3)"));
    g.seconds(0.2);
    EXPECT_TRUE(shown("indicator (3)"));
    EXPECT_NEAR(x_of("towel"), 7.53, 1e-3);
}

// A missing object ends the step with one line, and the rest of the scene goes on.
TEST_F(Towel, AMissingNextButtonIsLoggedAndTheSceneGoesOn) {
    g.world().destroy(obj("button4"));
    g.frames(1);
    for (int i = 1; i <= 8; ++i) touch_times("towel", "d" + std::to_string(i), 4);
    // Past the 1.25 s at which the arrow would have been up, so its absence shows that the step
    // ended at the missing button.
    g.seconds(1.5);
    EXPECT_EQ(g.log_count("TowelTriggerScript on towel: no object named \"button4\""), 1);
    EXPECT_FALSE(shown("indicator (3)"));
    // The towel still leaves, so its slide does not depend on the button being found.
    EXPECT_NEAR(x_of("towel"), 7.53, 1e-3);
}

}  // namespace
