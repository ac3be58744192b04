// The push button, driven by pointer input on a headless scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "interaction/vexa_button.h"
#include "platform/content/assets.h"
#include "platform/core/world.h"
#include "support/harness.h"

using testing_support::TestGame;

// Receives the button's actions and counts them.
class ButtonTarget : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // last_item starts at -1, which no test sends, so a call that never came can be told from one
    // with a real number.
    int item_clicks = 0, last_item = -1, taps = 0, downs = 0;
    static void describe(engine::Describe<ButtonTarget>& d) {
        // These strings are the names the scene text uses in ActionUp and ActionDown. ItemClick
        // takes the button's number, the other two take no argument.
        d.op("ItemClick", &ButtonTarget::ItemClick).op("Tapped", &ButtonTarget::Tapped).op("Down", &ButtonTarget::Down);
    }
    void ItemClick(std::int32_t n) { ++item_clicks; last_item = n; }
    void Tapped() { ++taps; }
    void Down() { ++downs; }
};
ENGINE_COMPONENT(ButtonTarget)

// Writes scripted finger changes into the frame's input, one entry per frame, before the
// buttons read it (it sits on the scene's first object, so its update runs first).
class TouchFeed : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    struct Change {
        int finger;
        float x, y;  // world point
        engine::TouchPhase phase;
    };
    // Entry i holds the changes for one frame. An empty entry changes no finger but still uses up
    // its frame, which is how a script waits.
    std::vector<std::vector<Change>> script;
    std::size_t next = 0;
    static void describe(engine::Describe<TouchFeed>&) {}
    void update() override {
        // With no entries left, the input is not touched and next stays put. A script assigned
        // after some idle frames therefore still begins at its first entry.
        if (next >= script.size()) return;
        auto& in = world().input_mut();
        in.multi_touch = true;
        for (const Change& c : script[next]) {
            // Touches are stored in screen pixels, so the script's world point on the z 0 plane is
            // projected through the camera first.
            const engine::Vec2 px = world().world_to_screen({c.x, c.y, 0});
            // A finger already in the list is overwritten in place, so each id has one touch. An
            // unknown id is appended as a new one.
            auto it = std::find_if(in.touches.begin(), in.touches.end(), [&](auto& t) { return t.finger_id == c.finger; });
            if (it == in.touches.end()) in.touches.push_back({c.finger, px, c.phase});
            else *it = {c.finger, px, c.phase};
        }
        ++next;
    }
};
ENGINE_COMPONENT(TouchFeed)

namespace {

// Both arguments are pasted into the JSON as they stand, so a non-empty one has to begin with a
// comma. button_extra comes after the default fields and may repeat a key to override it, as the
// test with itemNumber 0 does.
std::string scene(const std::string& button_extra, const std::string& more_objects = "") {
    return R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "TouchFeed" }, { "type": "Camera" } ] },
      { "name": "Seq", "components": [ { "type": "ButtonTarget" } ] },
      { "name": "button4", "position": [0, 0, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "common/cell" }, { "type": "BoxCollider" },
                        { "type": "VexaButton", "targetObject": "Seq", "ActionUp": "ItemClick", "ActionDown": "Down",
                          "itemNumber": 4 )" + button_extra + R"( } ] })" +
           more_objects + "] }";
}

struct Button : ::testing::Test {
    TestGame g;
    engine::GameObject* button = nullptr;
    ButtonTarget* target = nullptr;
    void load(const std::string& extra = "", const std::string& more = "") {
        ASSERT_TRUE(g.load_json(scene(extra, more)));
        // The button does its setup in its first frame, so this must run before a test sends
        // input.
        g.frames(1);
        button = g.find("button4");
        target = g.find("Seq")->get_component<ButtonTarget>();
    }
    float scale() const { return button->local_scale().x; }
};

}  // namespace

TEST_F(Button, PressAndLiftSendsItemClickWithItsNumberOnceAfterTheShrink) {
    load();
    g.press(0, 0);
    // Long enough for the grow to 1.1 to finish, so the lift starts the shrink from full size.
    g.seconds(0.2);
    EXPECT_NEAR(scale(), 1.1, 1e-4);
    EXPECT_EQ(target->downs, 1);
    g.lift();
    EXPECT_EQ(target->item_clicks, 0);  // the shrink comes first
    // The shrink is short: 0.06 seconds after the lift it is over and the action has been sent.
    g.seconds(0.06);
    EXPECT_EQ(target->item_clicks, 1);
    EXPECT_EQ(target->last_item, 4);
    EXPECT_NEAR(scale(), 1.0, 1e-4);
    // A further second would reveal an action sent twice.
    g.seconds(1);
    EXPECT_EQ(target->item_clicks, 1);
    EXPECT_FALSE(button->get_component<VexaButton>()->is_down());
}

// The finger is gone before the grow has ended. The button must remember the lift and run grow,
// shrink and action on its own.
TEST_F(Button, AQuickTapStillCompletesAfterTheGrow) {
    load();
    g.tap(0, 0);
    g.seconds(0.3);
    EXPECT_EQ(target->item_clicks, 1);
}

TEST_F(Button, SlidingOffAndLiftingOutsideSendsNothing) {
    load();
    g.press(0, 0);
    g.seconds(0.1);
    g.move(4, 2);
    g.seconds(0.1);
    // Sliding off shrinks the button while the finger is still down. The lift outside then ends
    // the press without an action.
    EXPECT_NEAR(scale(), 1.0, 1e-4);
    g.lift();
    g.seconds(0.5);
    EXPECT_EQ(target->item_clicks, 0);
    EXPECT_NEAR(scale(), 1.0, 1e-4);
    EXPECT_FALSE(button->get_component<VexaButton>()->is_down());
}

// Leaving and re-entering repeats the down and up notices but not the actions. Down notices come
// from the press and the return, up notices from the slide off and the lift, which makes two each.
// ActionDown is sent at the press alone, and the pressed notice and ActionUp only at the lift over
// the button.
TEST_F(Button, SlidingBackGrowsAndNotifiesAgainWithoutASecondActionDown) {
    load();
    int down_notices = 0, up_notices = 0, pressed_notices = 0;
    auto* vb = button->get_component<VexaButton>();
    vb->downListeners.push_back([&](VexaButton&) { ++down_notices; });
    vb->upListeners.push_back([&](VexaButton&) { ++up_notices; });
    vb->pressedListeners.push_back([&](VexaButton&) { ++pressed_notices; });
    g.press(0, 0);
    g.seconds(0.1);
    g.move(4, 2);
    g.seconds(0.1);
    g.move(0.2f, 0.1f);
    g.seconds(0.1);
    EXPECT_NEAR(scale(), 1.1, 1e-4);
    EXPECT_EQ(down_notices, 2);
    EXPECT_EQ(up_notices, 1);
    EXPECT_EQ(target->downs, 1);
    g.lift();
    g.seconds(0.1);
    EXPECT_EQ(target->item_clicks, 1);
    EXPECT_EQ(up_notices, 2);
    EXPECT_EQ(pressed_notices, 1);
}

TEST_F(Button, ATouchPressFollowsItsOwnFingerAndIgnoresTheOthers) {
    load();
    using P = engine::TouchPhase;
    auto* feed = g.find("Main Camera")->get_component<TouchFeed>();
    std::vector<std::vector<TouchFeed::Change>> script;
    // Adds one frame with the given changes and n - 1 empty ones, so the fingers keep their state
    // for n frames in all.
    auto hold = [&](int n, std::vector<TouchFeed::Change> frame) {
        script.push_back(std::move(frame));
        for (int i = 1; i < n; ++i) script.push_back({});
    };
    hold(10, {{2, 0, 0, P::Began}});                    // finger 2 presses the button
    hold(10, {{5, 0.1f, 0, P::Began}});                 // a second finger on it is ignored
    hold(1, {{5, 0.1f, 0, P::Ended}});                  // and its lift completes nothing
    hold(10, {{2, 4, 2, P::Moved}});                    // finger 2 slides off
    hold(10, {{2, 0.1f, 0.1f, P::Moved}});              // and back on
    hold(10, {{2, 0.1f, 0.1f, P::Ended}});              // lifted over the button
    feed->script = script;

    // The frame counts below follow the script: 20 frames cover both presses, 1 the second
    // finger's lift, then 10 each for the slide off, the return and the final lift.
    g.frames(20);
    EXPECT_NEAR(scale(), 1.1, 1e-4);
    EXPECT_EQ(target->downs, 1);
    g.frames(1);
    EXPECT_EQ(target->item_clicks, 0);
    // Finger 5 was lifted over the button, yet the press belongs to finger 2 and goes on.
    EXPECT_TRUE(button->get_component<VexaButton>()->is_down());
    g.frames(10);
    EXPECT_NEAR(scale(), 1.0, 1e-4);
    g.frames(10);
    EXPECT_NEAR(scale(), 1.1, 1e-4);
    EXPECT_EQ(target->item_clicks, 0);
    g.frames(10);
    EXPECT_EQ(target->item_clicks, 1);
    EXPECT_EQ(target->last_item, 4);
    EXPECT_EQ(target->downs, 1);
}

// The camera stands at z -10, so a smaller z is nearer to it. A cover 0.5 in front of the button
// takes the press, while one only 0.005 in front counts as level with it and lets the press
// through.
TEST_F(Button, ACollidingObjectInFrontBlocksThePressButNotOneWithinTheMargin) {
    struct Case { float z; bool blocks; };
    for (Case c : {Case{-0.5f, true}, Case{-0.005f, false}}) {
        SCOPED_TRACE(c.z);
        TestGame fresh;
        ASSERT_TRUE(fresh.load_json(scene("", R"(, { "name": "Cover", "position": [0, 0, )" + std::to_string(c.z) +
                                                  R"(], "components": [ { "type": "BoxCollider", "size": [3, 3, 0.2] } ] })")));
        fresh.frames(1);
        fresh.tap(0, 0);
        fresh.seconds(0.3);
        EXPECT_EQ(fresh.find("Seq")->get_component<ButtonTarget>()->item_clicks, c.blocks ? 0 : 1);
    }
}

// With a target scale equal to the rest scale there is no animation to wait for, so the action is
// checked straight after the lift with no time in between. The scale is compared exactly in each
// frame, as even a tiny change would mean it had been animated.
TEST_F(Button, TargetScaleOneNeverScalesAndSendsOnTheLiftFrame) {
    load(R"(, "targetScale": 1)");
    g.press(0, 0);
    for (int i = 0; i < 10; ++i) {
        g.frames(1);
        ASSERT_EQ(scale(), 1.0f);
    }
    g.lift();
    EXPECT_EQ(target->item_clicks, 1);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Button, ItemNumberZeroSendsTheActionWithoutArgument) {
    // Repeats two keys of the default button. The later values count, so the button sends Tapped,
    // and the number 0 means that no argument is passed.
    load(R"(, "itemNumber": 0, "ActionUp": "Tapped")");
    g.tap(0, 0);
    g.seconds(0.3);
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(target->item_clicks, 0);
}

TEST_F(Button, ADisabledButtonDoesNotReact) {
    load();
    button->get_component<VexaButton>()->set_enabled(false);
    g.tap(0, 0);
    g.seconds(0.3);
    EXPECT_EQ(target->item_clicks, 0);
    // Exact comparison: a disabled button must not even begin to grow.
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Button, ASecondPressWhileHandlingIsIgnored) {
    load();
    g.tap(0, 0);
    g.frames(2);  // still shrinking
    g.tap(0, 0);
    // Time enough for a second press to complete if it had been queued, so a count of one shows
    // that it was dropped.
    g.seconds(1);
    EXPECT_EQ(target->item_clicks, 1);
}

TEST_F(Button, StartAddsADepthColliderAndASilentAudioSourceWhenNeeded) {
    // Loads its own scene instead of calling load(), so the fixture's button and target stay null
    // here.
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Plain", "components": [ { "type": "SpriteRenderer", "sprite": "common/cell" }, { "type": "VexaButton" } ] },
      { "name": "Loud", "position": [3, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "common/cell" },
                        { "type": "VexaButton", "buttonPressedSound": "sfx/click_1" } ] } ] })"));
    g.frames(1);
    auto* plain = g.find("Plain");
    auto* box = plain->get_component<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The sprite is flat, so the added collider gets a depth of its own.
    EXPECT_FLOAT_EQ(box->size.z, 0.2f);
    // An audio source is added only when a sound is named. Plain names none.
    EXPECT_EQ(plain->get_component<engine::AudioSource>(), nullptr);
    auto* source = g.find("Loud")->get_component<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Without this the click would sound as soon as the scene starts, before any press.
    EXPECT_FALSE(source->play_on_awake);
    auto* vb = plain->get_component<VexaButton>();
    // Neither reference is set in the scene text: the button fills them in with the main camera
    // and the sprite renderer on its own object.
    EXPECT_EQ(vb->viewCamera.get(), g.world().main_camera());
    EXPECT_EQ(vb->sprite.get(), plain->get_component<engine::SpriteRenderer>());
    // The added collider covers the sprite: a tap near its edge is a press.
    int presses = 0;
    vb->pressedListeners.push_back([&](VexaButton&) { ++presses; });
    const auto size = g.world().assets().sprite_size("common/cell");
    // Half the sprite's size would be its corner, so 0.45 lies at nine tenths of the way there. On
    // a sprite 2 units wide that is x 0.9 of 1.0. A collider smaller than the sprite would miss
    // this tap.
    g.tap(size.x * 0.45f, size.y * 0.45f);
    g.seconds(0.2);
    EXPECT_EQ(presses, 1);
}

// A press cut short, by hiding the button's object or disabling the button while it is
// held, leaves it at its rest scale and sends no action, also once it is shown again.
TEST_F(Button, APressCutShortReturnsToRestScaleAndSendsNothing) {
    // Hiding the object and disabling the component are separate ways to interrupt a press, and
    // each gets a fresh game so that nothing carries over from the other.
    for (const char* how : {"object hidden", "button disabled"}) {
        SCOPED_TRACE(how);
        TestGame fresh;
        ASSERT_TRUE(fresh.load_json(scene("")));
        fresh.frames(1);
        auto* b = fresh.find("button4");
        auto* t = fresh.find("Seq")->get_component<ButtonTarget>();
        fresh.press(0, 0);
        fresh.seconds(0.2);
        // Makes sure the press really took hold. Otherwise the later check for rest scale would
        // pass without testing anything.
        ASSERT_NEAR(b->local_scale().x, 1.1, 1e-4);
        // Wrapping how in std::string compares the text. Comparing the two pointers would not be
        // reliable.
        if (std::string(how) == "object hidden") b->set_active(false);
        else b->get_component<VexaButton>()->set_enabled(false);
        fresh.frames(2);
        // The finger lifts while the button is hidden or disabled, so the button cannot count on
        // seeing the lift to end its press.
        fresh.lift();
        fresh.seconds(0.2);
        if (std::string(how) == "object hidden") b->set_active(true);
        else b->get_component<VexaButton>()->set_enabled(true);
        fresh.frames(2);
        EXPECT_NEAR(b->local_scale().x, 1.0, 1e-4);
        EXPECT_EQ(t->item_clicks, 0);
        // A press state left over from the interruption would make the button ignore this tap,
        // since it takes no new press while handling one.
        fresh.tap(0, 0);
        fresh.seconds(0.3);
        EXPECT_EQ(t->item_clicks, 1) << "the button works again";
        EXPECT_NEAR(b->local_scale().x, 1.0, 1e-4);
    }
}
