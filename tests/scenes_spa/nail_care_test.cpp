// The cotton, the nail cutter and the nail filer: wipes in single precision, cuts that hold
// the cutter still, strokes that make the nails shine, and the way on to the nail art scene.
#include <gtest/gtest.h>

#include "flow/loading_scene.h"
#include "platform/render/animator_component.h"
#include "scenes/spa/nail_care_tools.h"
#include "spa_fixture.h"

using namespace spa_test;

namespace {

// The first list is taken by value and extended, so the caller's list stays as it was. The
// fixtures use it to join their single objects to a row of nails.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The picture component given to every nail in the cotton and cutter rows; the filer's row has its
// own, which starts transparent.
const std::string kLayer = R"({ "type": "SpriteRenderer", "sprite": "spa/nail_1_old" })";

// Five polished nails and the cotton. A nail counts once its layer is fully transparent, and the
// fifth one starts the ending.
class Cotton : public SpaFixture {
protected:
    void SetUp() override {
        load(with({R"({ "name": "cotton", "position": [3, 2.8, -2], "components": [
                        { "type": "BoxCollider", "size": [0.3, 0.3, 0.2], "is_trigger": true }, { "type": "Drag" },
                        { "type": "CottonTriggerScript", "greatJob": "Great job" } ] })",
                   sound("Great job"), arrow("indicator (6)"), button("button5", false), arrow("indicator (4)")},
                  row("n", "NailAlreadyGivenPolish", 5, kLayer)));
        // The arrow is switched on by hand, so a test that finds it hidden is seeing the effect of
        // a wipe and not the starting state.
        obj("indicator (6)").get_component<engine::SpriteRenderer>()->set_enabled(true);
    }
    int wiped() { return obj("cotton").get_component<CottonTriggerScript>()->wiped(); }
};

TEST_F(Cotton, APolishLayerIsCleanOnTheSixthWipeNotTheFifth) {
    // From 1, five subtractions of 0.2 in single precision leave about 3e-8. That is above zero,
    // so the nail keeps its collider and does not count until a sixth wipe.
    touch_times("cotton", "n1", 5);
    EXPECT_GT(alpha("n1"), 0);  // five subtractions of 0.2 in single precision leave a trace
    EXPECT_LT(alpha("n1"), 1e-6);
    EXPECT_TRUE(collider_on("n1"));
    EXPECT_EQ(wiped(), 0);
    touch("cotton", "n1");
    EXPECT_FALSE(collider_on("n1"));
    EXPECT_EQ(wiped(), 1);
}

TEST_F(Cotton, TheFirstWipeHidesTheHandArrowAndStopsItsBounce) {
    // The bounce is started here so that there is a movement to stop; without it the height check
    // below would pass whatever the wipe did.
    tovrin_namespace::tovrin::bounce_y(&obj("indicator (6)"), 0.5f, 0.4f);
    touch("cotton", "n1");
    EXPECT_FALSE(shown("indicator (6)"));
    const float y = obj("indicator (6)").world_position().y;
    g.seconds(0.3);
    EXPECT_EQ(obj("indicator (6)").world_position().y, y);
}

TEST_F(Cotton, FourCleanNailsLeaveItInPlayAndTheFifthCompletes) {
    for (int i = 1; i <= 4; ++i) touch_times("cotton", "n" + std::to_string(i), 6);
    // The wait is longer than the whole ending takes, so an ending begun too early, at four nails,
    // would have shown by now.
    g.seconds(2.5);
    EXPECT_TRUE(has_drag("cotton"));
    EXPECT_FALSE(lit("button5"));
    touch_times("cotton", "n5", 6);
    // Dragging ends at once with the fifth nail, but the button, the praise and the cotton's
    // arrival at x = 8 come about a second later, and the second arrow a further second after
    // that.
    EXPECT_FALSE(has_drag("cotton"));
    g.seconds(0.95);
    EXPECT_FALSE(lit("button5"));
    EXPECT_FALSE(playing("Great job"));
    g.seconds(0.1);
    EXPECT_TRUE(lit("button5"));
    EXPECT_TRUE(playing("Great job"));
    EXPECT_NEAR(x_of("cotton"), 8, 1e-3);
    EXPECT_FALSE(shown("indicator (4)"));
    g.seconds(1.0);
    EXPECT_TRUE(shown("indicator (4)"));
}

// The drag, the picture and the clip sit on the cutter, while the script and its trigger sit on a
// child at the blades. A cut therefore starts on the child but acts on its parent.
class Cutter : public SpaFixture {
protected:
    void SetUp() override {
        // The animator starts disabled, and its being enabled is what marks a cut in progress. The
        // clip lasts 1 second, which sets the waits used in the tests below.
        load(with({R"({ "name": "NailCutterObject", "position": [3, 2.8, -2], "components": [
                        { "type": "SpriteRenderer", "sprite": "spa/tool_cutter" },
                        { "type": "BoxCollider", "size": [1.0, 0.3, 0.2] }, { "type": "Drag" },
                        { "type": "Animator", "enabled": false, "clip": { "length": 1, "sprite": [[0, "spa/tool_cutter"], [0.3, "spa/tool_cutter_cut_2"], [0.8, "spa/tool_cutter"]] } } ],
                      "children": [
                        { "name": "NailCutterCollider", "position": [0, 0, 0.15], "components": [
                            { "type": "BoxCollider", "size": [0.2, 0.2, 0.1], "is_trigger": true },
                            { "type": "NailCutterTriggerScript", "nailCutterSound": "Clip" } ] } ] })",
                   sound("Clip", true), button("button6", false), arrow("indicator (5)"),
                   // Something on the hand that is not a nail tip.
                   R"({ "name": "other", "tag": "ShineLayer", "position": [2, -1], "components": [ { "type": "BoxCollider", "size": [0.4, 0.4, 0.2] } ] })"},
                  row("t", "NailLayer", 6, kLayer)));
    }
    int cut() { return obj("NailCutterCollider").get_component<NailCutterTriggerScript>()->cut(); }
    bool clipping() { return obj("NailCutterObject").get_component<engine::Animator>()->enabled(); }
    // Counts the drag components instead of asking whether there is one, so a drag added twice
    // after a cut would be noticed.
    int drags() { return static_cast<int>(obj("NailCutterObject").get_components<Drag>().size()); }
    // A cut as the child makes it: the cutter stays on the tip until the clip is over.
    void cut_at(const std::string& tip) {
        // Only the tip's x and y are used; the cutter keeps its parked depth, as it would under a
        // finger.
        const engine::Vec3 p = obj(tip).world_position();
        drag_support::jump_to(obj("NailCutterObject"), {p.x, p.y, parked.z});
        // Slightly more than the 1 second clip, so the cut has been counted before the cutter
        // leaves.
        g.seconds(1.05);
        drag_support::jump_to(obj("NailCutterObject"), parked);
        g.frames(1);
    }
};

TEST_F(Cutter, ACutHoldsTheCutterStillForASecondThenTheTipFallsAndItCanBeDraggedAgain) {
    const engine::Vec3 p = obj("t1").world_position();
    drag_support::jump_to(obj("NailCutterObject"), {p.x, p.y, parked.z});
    g.frames(1);
    EXPECT_TRUE(clipping());
    // The drag component is taken off for the length of the clip, which is what holds the cutter
    // still. The tip's collider goes off at the same moment, so one tip cannot be cut twice.
    EXPECT_FALSE(has_drag("NailCutterObject"));
    EXPECT_FALSE(collider_on("t1"));
    EXPECT_TRUE(playing("Clip"));
    // The child's finger slides on; the cutter does not follow.
    g.press(p.x, p.y);
    g.move(p.x + 1, p.y + 1);
    EXPECT_NEAR(obj("NailCutterObject").world_position().x, p.x, 1e-4);
    g.lift();
    // Just short of the clip's end: the cut is counted when the clip finishes, not at the contact.
    g.seconds(0.9);
    EXPECT_TRUE(clipping());
    EXPECT_EQ(cut(), 0);
    g.seconds(0.15);
    EXPECT_FALSE(clipping());
    EXPECT_TRUE(has_drag("NailCutterObject"));
    EXPECT_FALSE(playing("Clip"));
    EXPECT_EQ(cut(), 1);
    // The tip falls as things fall: still in view a third of a second on, gone below later.
    g.seconds(0.3);
    // A range instead of an exact height, as the tip is in mid-fall: it has dropped more than 0.25
    // but less than 1.
    EXPECT_LT(obj("t1").world_position().y, p.y - 0.25f);
    EXPECT_GT(obj("t1").world_position().y, p.y - 1.0f);
    // By now the fall is over and the tip rests at y = -10, with x unchanged because it drops
    // straight down.
    g.seconds(1.2);
    EXPECT_NEAR(obj("t1").world_position().y, -10, 1e-3);
    EXPECT_NEAR(obj("t1").world_position().x, p.x, 1e-4);
    // A new press picks the cutter up again.
    g.press(p.x, p.y);
    g.move(p.x + 1, p.y + 0.5f);
    EXPECT_NEAR(obj("NailCutterObject").world_position().x, p.x + 1, 1e-4);
    g.lift();
}

TEST_F(Cutter, TheFifthCutSendsTheCutterAwayAndLightsTheFilerButtonAtOnce) {
    // A touch on something that is no tip neither cuts nor counts, so the five tips below are
    // still all needed.
    touch("NailCutterObject", "other");
    for (int i = 1; i <= 4; ++i) cut_at("t" + std::to_string(i));
    touch("NailCutterObject", "other");  // not a tip: nothing before five cuts
    EXPECT_FALSE(lit("button6"));
    EXPECT_TRUE(has_drag("NailCutterObject"));
    const engine::Vec3 p = obj("t5").world_position();
    // The fifth cut is written out instead of using cut_at, which would jump the cutter back to
    // its parked place and disturb the flight checked at the end.
    drag_support::jump_to(obj("NailCutterObject"), {p.x, p.y, parked.z});
    g.seconds(1.0);
    EXPECT_FALSE(lit("button6"));
    g.frames(2);  // the clip ends
    EXPECT_EQ(cut(), 5);
    EXPECT_TRUE(lit("button6"));
    EXPECT_TRUE(shown("indicator (5)"));
    // After the earlier cuts the drag came back with the end of the clip; after the fifth it stays
    // off, because the cutter is on its way out to x = 15.
    EXPECT_FALSE(has_drag("NailCutterObject"));
    g.seconds(1.05);
    EXPECT_NEAR(x_of("NailCutterObject"), 15, 1e-3);
}

TEST_F(Cutter, AfterFiveCutsAnyContactCompletesAgain) {
    for (int i = 1; i <= 5; ++i) cut_at("t" + std::to_string(i));
    // Button and arrow are put out by hand so that a second completion can be seen to light them
    // again.
    obj("button6").get_component<VexaButton>()->set_enabled(false);  // the child pressed it
    obj("indicator (5)").get_component<engine::SpriteRenderer>()->set_enabled(false);
    // The count stays at five, so a contact with an object that is no tip is enough to run the
    // completion once more.
    touch("NailCutterObject", "other");
    EXPECT_TRUE(lit("button6"));
    EXPECT_TRUE(shown("indicator (5)"));
}

TEST_F(Cutter, OverlappingCutsLeaveTheCutterOneDrag) {
    const engine::Vec3 a = obj("t1").world_position(), b = obj("t2").world_position();
    drag_support::jump_to(obj("NailCutterObject"), {a.x, a.y, parked.z});
    // The second tip is reached 0.3 seconds into the first clip, while the drag is already off.
    // Both cuts must count, yet the two endings together may give back only one drag.
    g.seconds(0.3);
    drag_support::jump_to(obj("NailCutterObject"), {b.x, b.y, parked.z});
    g.seconds(1.5);
    EXPECT_EQ(cut(), 2);
    EXPECT_EQ(drags(), 1);
}

TEST_F(Cutter, OnlyTheBladesReact) {
    // The same script on the cutter's own object takes no part.
    obj("NailCutterObject").add_component<NailCutterTriggerScript>();
    // Each script keeps its own count, so the cut shows up as 1 on the blades' child and 0 on the
    // cutter itself.
    cut_at("t1");
    EXPECT_EQ(obj("NailCutterObject").get_component<NailCutterTriggerScript>()->cut(), 0);
    EXPECT_EQ(cut(), 1);
}

// The reverse of the cotton: the shine layers start at opacity 0 and each stroke adds to it until
// the nail is fully opaque.
class Filer : public SpaFixture {
protected:
    void SetUp() override {
        load(with({R"({ "name": "nail-filer", "position": [3, 2.8, -2], "components": [
                        { "type": "BoxCollider", "size": [0.3, 0.3, 0.2], "is_trigger": true }, { "type": "Drag" },
                        { "type": "ShinerTriggerScript", "AmazingSound": "Amazing", "EndParticlesSound": "Fanfare" } ] })",
                   sound("Amazing"), sound("Fanfare"), arrow("indicator (6)"), effect("Spiral_02.1.2 Fairydust"),
                   effect("last_2 (1)"),
                   R"({ "name": "next-button-2", "position": [7, -2.3, -1], "components": [
                        { "type": "SpriteRenderer", "sprite": "spa/btn_next" }, { "type": "BoxCollider" },
                        { "type": "VexaButton", "targetObject": "nail-filer", "ActionUp": "next_btn_click" } ] })"},
                  row("s", "ShineLayer", 5, R"({ "type": "SpriteRenderer", "sprite": "spa/nail_1_shine", "color": [1, 1, 1, 0] })")));
        // The arrow is shown and swinging before the first stroke, so a test can tell hiding it
        // apart from stopping its movement.
        auto* arrow = obj("indicator (6)").get_component<engine::SpriteRenderer>();
        arrow->set_enabled(true);
        tovrin_namespace::tovrin::bounce_y(&obj("indicator (6)"), 3.2f, 0.4f);
    }
    int shined() { return obj("nail-filer").get_component<ShinerTriggerScript>()->shined(); }
};

TEST_F(Filer, ThreeStrokesLeaveANailAndTheFourthMakesItShine) {
    touch_times("nail-filer", "s1", 3);
    // Each stroke adds 0.25, a value single precision holds exactly: three give 0.75 and the
    // fourth gives exactly 1. No extra stroke is needed, unlike with the cotton's 0.2.
    EXPECT_FLOAT_EQ(alpha("s1"), 0.75f);
    EXPECT_TRUE(collider_on("s1"));
    // The arrow is hidden but goes on swinging.
    EXPECT_FALSE(shown("indicator (6)"));
    const float y = obj("indicator (6)").world_position().y;
    g.seconds(0.1);
    EXPECT_NE(obj("indicator (6)").world_position().y, y);
    touch("nail-filer", "s1");
    EXPECT_FLOAT_EQ(alpha("s1"), 1);
    EXPECT_FALSE(collider_on("s1"));
    EXPECT_EQ(shined(), 1);
}

TEST_F(Filer, TheFifthShiningNailEndsTheSpaAndTheNextButtonLeadsToNailArt) {
    for (int i = 1; i <= 4; ++i) touch_times("nail-filer", "s" + std::to_string(i), 4);
    EXPECT_TRUE(has_drag("nail-filer"));
    touch_times("nail-filer", "s5", 4);
    // Drag, sparkles and sounds all change on the last stroke itself, with no frame in between to
    // wait for.
    EXPECT_FALSE(has_drag("nail-filer"));
    EXPECT_TRUE(sparkling("Spiral_02.1.2 Fairydust"));
    EXPECT_TRUE(sparkling("last_2 (1)"));
    EXPECT_TRUE(playing("Amazing"));
    EXPECT_TRUE(playing("Fanfare"));
    // The button has not moved just before 2 seconds and has arrived at x = 3.76 by about 3; the
    // filer is at 7.53 by then too.
    g.seconds(1.95);
    EXPECT_NEAR(x_of("next-button-2"), 7, 1e-4);
    g.seconds(1.1);
    EXPECT_NEAR(x_of("next-button-2"), 3.76, 1e-3);
    EXPECT_NEAR(x_of("nail-filer"), 7.53, 1e-3);

    // The tap goes to where the button has slid to. Its action is sent to the filer object, so the
    // filer must still exist at this point.
    g.child_tap(3.76f, -2.3f);
    g.frames(1);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    // The destination is held in a static member, so it can still be read after the spa scene has
    // given way to the loading scene.
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
}

TEST_F(Filer, AMissingClosingBurstStopsTheEndAfterTheFirstSparkle) {
    g.world().destroy(obj("last_2 (1)"));
    // A frame passes after the destroy call, so the burst is gone before the filer looks for it.
    g.frames(1);
    for (int i = 1; i <= 5; ++i) touch_times("nail-filer", "s" + std::to_string(i), 4);
    EXPECT_TRUE(sparkling("Spiral_02.1.2 Fairydust"));
    // The ending runs in a fixed order: first sparkle, closing burst, then sounds and the button.
    // The missing burst is logged once and everything after it is left out.
    EXPECT_EQ(g.log_count("ShinerTriggerScript on nail-filer: no object named \"last_2 (1)\""), 1);
    EXPECT_FALSE(playing("Amazing"));
    // Longer than the button needs in a full ending, so its still being at x = 7 means it was
    // never sent.
    g.seconds(3.1);
    EXPECT_NEAR(x_of("next-button-2"), 7, 1e-4);
}

}  // namespace
