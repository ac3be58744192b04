// The spa's sequencer on the real scene: the first arrow, the gate of the six buttons, the
// five opening acts of each stage, the remover's timed pour, and the back button.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <functional>
#include <map>

#include "flow/loading_scene.h"
#include "scenes/spa/items_click_script.h"
#include "scenes/spa/nail_care_tools.h"
#include "scenes/spa/washing_tools.h"
#include "platform/render/animator_component.h"
#include "spa_fixture.h"

using namespace spa_test;

namespace {

// The real HandSpaScene is loaded afresh for each test and run for one frame, so positions and
// component states can be read at once. Tests jump between stages with open() instead of playing
// the earlier ones through.
class Sequencer : public SpaFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("HandSpaScene"));
        g.frames(1);
    }
    // The place is looked up at the moment of the tap, so the tap lands where the object is now,
    // even if it has moved since the load.
    void tap(const std::string& name) {
        const auto p = g.where(name);
        g.child_tap(p.x, p.y);
    }
    // Opens stage n as if the stages before it were done: its button is lit, then pressed.
    void open(int n) {
        // A dimmed button ignores taps, so it has to be enabled before the tap. Nothing else of
        // the earlier stages is faked: their tools, bubbles and drops stay as the scene has them.
        obj("button" + std::to_string(n)).get_component<VexaButton>()->set_enabled(true);
        tap("button" + std::to_string(n));
    }
    engine::Vec2 at(const std::string& name) { return g.where(name); }
};

TEST_F(Sequencer, AtTheStartOnlyTheFirstArrowBouncesAndOnlyTheFirstButtonReacts) {
    EXPECT_FALSE(shown("indicator"));
    g.seconds(0.25);
    EXPECT_TRUE(shown("indicator"));
    const float x0 = x_of("indicator");
    g.seconds(0.2);
    EXPECT_NE(x_of("indicator"), x0);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(shown("indicator (" + std::to_string(i) + ")")) << i;

    // Buttons 2 to 6 are still disabled here. The 1.2 s that follow are longer than a slide takes,
    // so a tool that had reacted would already be well inside x = 5.5.
    for (int n = 2; n <= 6; ++n) tap("button" + std::to_string(n));
    g.seconds(1.2);
    for (const char* tool : {"shower-copy", "towel", "NailPolishRemover", "NailCutterObject", "nail-filer"})
        EXPECT_GT(x_of(tool), 5.5f) << tool;  // all still off screen
    EXPECT_TRUE(shown("indicator"));
}

// A disabled button is drawn darker and partly see-through. Enabling it restores plain white at
// once, and pressing it disables it and so dims it again.
TEST_F(Sequencer, DimmedButtonsLightUpWhenTheirStageIsDue) {
    const auto colour = [&](const char* b) { return obj(b).get_component<engine::SpriteRenderer>()->color; };
    EXPECT_EQ(colour("button1"), engine::Color::white());
    EXPECT_LT(colour("button2").a, 1);
    EXPECT_LT(colour("button2").r, 1);
    obj("button2").get_component<VexaButton>()->set_enabled(true);
    EXPECT_EQ(colour("button2"), engine::Color::white());
    tap("button1");
    EXPECT_LT(colour("button1").a, 1);
}

// The first press starts the opening and disables the button, which is what makes the second press
// harmless.
TEST_F(Sequencer, ASecondPressOfTheFirstButtonDoesNothing) {
    g.seconds(0.3);
    tap("button1");
    EXPECT_FALSE(lit("button1"));
    EXPECT_FALSE(shown("indicator"));
    EXPECT_TRUE(playing("ButtonsSound"));
    // The wait outlasts both the slide and the burst. With the burst over, one seen after the
    // second tap could only have come from that tap.
    g.seconds(1.5);
    EXPECT_NEAR(x_of("soap-copy"), 2.18, 1e-3);
    EXPECT_FALSE(sparkling("Button_1_Part"));
    // The click sound is stopped by hand for the same reason: if it plays again below, the second
    // tap started it.
    obj("ButtonsSound").get_component<engine::AudioSource>()->stop();
    tap("button1");
    EXPECT_FALSE(sparkling("Button_1_Part"));
    EXPECT_FALSE(playing("ButtonsSound"));
}

// One row of the table of openings. x and y are where the tool comes to rest after its slide, in
// world units.
struct Stage {
    int n;
    const char* tool;
    float x, y;
    const char* arrow;  // the arrow the press hides
    const char* burst;
};

// All six openings run one after another in the same scene, without any stage being finished, so
// the tools slid in earlier are still on the table when the later buttons are pressed.
TEST_F(Sequencer, EachButtonSlidesItsToolInAndHidesItsArrow) {
    const Stage stages[] = {
        {1, "soap-copy", 2.18f, 1.69f, "indicator", "Button_1_Part"},
        {2, "shower-copy", 3.39f, -0.91f, "indicator (1)", "Button_1_Part (1)"},
        {3, "towel", 2.13f, 0.6176f, "indicator (2)", "Button_1_Part (2)"},
        {4, "NailPolishRemover", 1.6f, -2.04f, "indicator (3)", "Button_1_Part (3)"},
        {5, "NailCutterObject", 1.23f, 0.875f, "indicator (4)", "Button_1_Part (4)"},
        {6, "nail-filer", 2.25f, 0.78f, "indicator (5)", "Button_1_Part (5)"},
    };
    g.seconds(0.3);  // the first arrow is up
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.tool);
        // The later arrows would not be showing at this point, since no stage was completed.
        // Turning the renderer on first makes the check below prove that the press hid the arrow.
        obj(s.arrow).get_component<engine::SpriteRenderer>()->set_enabled(true);
        open(s.n);
        EXPECT_FALSE(lit("button" + std::to_string(s.n)));
        EXPECT_FALSE(shown(s.arrow));
        EXPECT_TRUE(sparkling(s.burst));
        g.seconds(1.0);
        EXPECT_NEAR(at(s.tool).x, s.x, 1e-3);
        EXPECT_NEAR(at(s.tool).y, s.y, 1e-3);
    }
}

TEST_F(Sequencer, ItemNumbersOutsideOneToSixAreIgnored) {
    // The action is sent straight to the script because no button carries these numbers. 0 and 7
    // are the values just outside the range and -1 covers negatives.
    for (int n : {0, 7, -1}) obj("SpaScript").send_action("ItemClick", n);
    g.seconds(1.2);
    // No sound, a button still lit and no tool moved together show that a bad number is dropped
    // before the first act of the opening.
    EXPECT_FALSE(playing("ButtonsSound"));
    EXPECT_TRUE(lit("button1"));
    for (const auto tool : ItemsClickScript::kTools) EXPECT_GT(x_of(std::string(tool)), 5.5f) << tool.name;
    // Nothing is logged about the sequencer: no fault and no missing operation.
    for (const auto& line : g.world().log().lines())
        EXPECT_EQ(line.find("SpaScript"), std::string::npos) << line;
}

TEST_F(Sequencer, OpeningTheShowerAndTheTowelSwitchesTheirTargetsBackOn) {
    // The colliders are turned off by hand, which is the state that earlier work with the soap and
    // the shower can leave them in.
    for (auto* b : g.world().find_with_tag("SoapBubbles")) b->get_component<engine::BoxCollider>()->set_enabled(false);
    for (auto* d : g.world().find_with_tag("WaterDrops")) d->get_component<engine::BoxCollider>()->set_enabled(false);
    open(2);
    for (auto* b : g.world().find_with_tag("SoapBubbles")) EXPECT_TRUE(b->get_component<engine::BoxCollider>()->enabled());
    // Opening the shower wakes the bubbles but not the drops; those wait until the towel is
    // opened.
    for (auto* d : g.world().find_with_tag("WaterDrops")) EXPECT_FALSE(d->get_component<engine::BoxCollider>()->enabled());
    open(3);
    for (auto* d : g.world().find_with_tag("WaterDrops")) EXPECT_TRUE(d->get_component<engine::BoxCollider>()->enabled());
}

// The checks bracket the two switches, counted from the lift. The pour is off at 0.25 s and on at
// 0.35 s, still on at 1.75 s and off at 1.85 s, which puts the start near 0.3 s and the length
// near 1.5 s.
TEST_F(Sequencer, TheRemoverPoursFromAFifthOfASecondAfterThePressForASecondAndAHalf) {
    const auto pouring = [&] { return obj("NailPolishRemover").get_component<engine::Animator>()->enabled(); };
    const auto cotton = [&] { return obj("cotton").get_component<engine::SpriteRenderer>()->color; };
    EXPECT_NE(cotton(), engine::Color::white());
    obj("button4").get_component<VexaButton>()->set_enabled(true);
    const auto p = at("button4");
    // Press and lift are separate calls here so that the waits below count from the lift.
    g.press(p.x, p.y);
    g.seconds(0.1);
    g.lift();  // the press lands as the finger lifts
    g.seconds(0.25);
    EXPECT_FALSE(pouring());
    g.seconds(0.1);
    EXPECT_TRUE(pouring());
    EXPECT_EQ(cotton(), engine::Color::white());  // the soaked colour saturates: opaque, untinted
    g.seconds(1.4);
    EXPECT_TRUE(pouring());
    EXPECT_FALSE(shown("indicator (6)"));
    g.seconds(0.1);
    EXPECT_FALSE(pouring());
    EXPECT_TRUE(shown("indicator (6)"));
    const float y0 = obj("indicator (6)").world_position().y;
    g.seconds(0.2);
    EXPECT_GT(obj("indicator (6)").world_position().y, y0 + 0.2f);  // bouncing up towards 0.5
    g.seconds(0.9);
    EXPECT_NEAR(x_of("nail-remover"), 16, 1e-3);
    EXPECT_GT(x_of("NailPolishRemover"), 10);  // carried away with its holder
}

// The scene is loaded again for each stage, so every pass starts with no other tool in play. In
// stage 4 the thing held is the cotton, not the bottle that the button slides in.
TEST_F(Sequencer, TheBackButtonLeadsToTheMenuFromEveryStageEvenWithAToolHeld) {
    const char* held[] = {"soap-copy", "shower-copy", "towel", "cotton", "NailCutterObject", "nail-filer"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(g.load("HandSpaScene"));
        g.frames(1);
        // SceneNumber is static and outlives a scene load. Starting from 4 means the 0 checked
        // below must have been written by the back button during this pass.
        LoadingScene::SceneNumber = 4;
        open(n);
        g.seconds(1.2);
        const auto p = at(held[n - 1]);
        // The finger goes down on the tool and moves one unit left. The tool must follow by the
        // same unit, otherwise the back button would be tested with an empty hand.
        g.press(p.x, p.y);
        g.move(p.x - 1, p.y);
        ASSERT_NEAR(x_of(held[n - 1]), p.x - 1, 1e-3);  // in the hand
        g.escape();
        g.frames(1);
        EXPECT_EQ(g.world().scene_name(), "LoadingScene");
        EXPECT_EQ(LoadingScene::SceneNumber, 0);
        g.lift();
    }
}

// Every object the spa's components find by name is there, once: a second one of the same
// name would leave the other unreached.
TEST_F(Sequencer, EveryNameTheSpaLooksUpIsInTheSceneExactlyOnce) {
    // Names are counted over the whole tree. The walk is a std::function because a lambda cannot
    // call itself by name without one.
    std::map<std::string, int> count;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        ++count[o.name()];
        for (auto* c : o.children()) walk(*c);
    };
    // Starting from the objects without a parent and reaching the rest through children() keeps a
    // child from being counted twice.
    for (const auto& o : g.world().objects())
        if (!o->parent()) walk(*o);
    std::vector<std::string_view> names;
    for (const auto* list : {&ItemsClickScript::kButtons, &ItemsClickScript::kBursts, &ItemsClickScript::kTools})
        for (auto n : *list) names.push_back(n);
    for (auto n : ItemsClickScript::kArrows) names.push_back(n);
    for (auto n : {ItemsClickScript::kRemoverHolder, ItemsClickScript::kCotton, SoapTriggerScript::kDust,
                   SoapTriggerScript::kLayer, ShowerTriggerScript::kSparkle, NailCutterTriggerScript::kBlades,
                   ShinerTriggerScript::kClosingBurst, ShinerTriggerScript::kNextButton, Drag::kShowerParticles})
        names.push_back(n);
    // Looking up a name that was never counted inserts 0, so a missing object fails here just as a
    // duplicate does.
    for (auto n : names) EXPECT_EQ(count[std::string(n)], 1) << n;
}

// A file that cannot be opened gives an empty string rather than an error.
std::string hand_spa_text() {
    std::ifstream in(std::string(NAILSPA_CONTENT_DIR) + "/scenes/HandSpaScene.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The scene with the object of that name renamed, so that nothing of that name is found.
std::string scene_text_without(const std::string& name) {
    std::string s = hand_spa_text();
    // The closing quote is part of the key, so "Button_1_Part" does not match "Button_1_Part (1)".
    // The spacing after the colon must be exactly as in the scene file.
    const std::string key = "\"name\": \"" + name + "\"";
    const auto at = s.find(key);
    // Just the first match is renamed. If there is none, the text comes back unchanged and the
    // scene keeps the object.
    if (at != std::string::npos) s.replace(at, key.size(), "\"name\": \"renamed\"");
    return s;
}

// The scene with the first burst kept but its particle effect taken away.
std::string scene_text_with_bare_first_burst() {
    std::string s = hand_spa_text();
    // A failed search gives npos, and searching on from npos fails too, so one check of the three
    // results before the replacement is enough.
    const auto obj = s.find("\"name\": \"Button_1_Part\"");
    const auto from = s.find("{ \"type\": \"ParticleEffect\"", obj);
    // The component is taken to end at the first closing brace, which holds only while it has no
    // nested object.
    const auto to = s.find('}', from);
    if (obj != std::string::npos && from != std::string::npos && to != std::string::npos)
        s.replace(from, to + 1 - from, "{ \"type\": \"SpriteRenderer\", \"sprite\": \"particles/star\", \"enabled\": false }");
    return s;
}

// Both cases break the same act of the opening in different ways: once the object is gone, once it
// is there without its effect. Each gets its own game, so log lines and scene state do not carry
// over.
TEST(SequencerFaults, AMissingBurstEndsTheOpeningWithOneLineAndTheSceneGoesOn) {
    const struct {
        std::string scene, line;
    } cases[] = {
        {scene_text_without("Button_1_Part"), "ItemsClickScript on SpaScript: no object named \"Button_1_Part\""},
        {scene_text_with_bare_first_burst(), "ItemsClickScript on SpaScript: no particle effect on \"Button_1_Part\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testing_support::TestGame g;
        ASSERT_TRUE(g.load_json(c.scene, "HandSpaScene"));
        g.seconds(0.5);
        const auto p = g.where("button1");
        g.child_tap(p.x, p.y);
        g.seconds(1.2);
        EXPECT_EQ(g.log_count(c.line), 1);
        EXPECT_GT(g.where("soap-copy").x, 5.5f);  // the opening stopped before the slide
        // The arrow is still up because hiding it comes after the burst in the opening, as does
        // the slide.
        EXPECT_TRUE(g.find("indicator")->get_component<engine::SpriteRenderer>()->enabled());
        g.escape();
        g.frames(1);
        EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    }
}

}  // namespace
