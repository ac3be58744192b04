// The dress-up scene: the panels, the wardrobe, the next button and the way out, played by
// input in the real scene; the component's guards on a small scene of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "scenes/dressup/dress_change_script.h"
#include "scenes/dressup/dressup_buttons_script.h"
#include "support/harness.h"
#include "support/play_dressup.h"
#include "support/window_fill.h"

using testing_support::TestGame;
using testing_support::WindowSize;
using testing_support::expect_view_fills;
using testing_support::kWindowSizes;
using testing_support::window_of;
using testing_support::tap_on;

namespace {

// Plays the real scene through taps. Each test gets its own TestGame, and a failed load in SetUp
// keeps the test body from running.
struct DressUp : ::testing::Test {
    TestGame g;
    void SetUp() override {
        // SceneNumber is static and outlives a single test, so it is reset here to keep one test's
        // destination from reaching the next.
        LoadingScene::SceneNumber = -1;
        ASSERT_TRUE(g.load("DressUpScenes"));
        g.seconds(0.5);
    }
    // Matches the full path, not the bare name, and goes through the world's whole object list so
    // that closed panels can be asked about too. An unknown path records a failure and gives null,
    // which the helpers below dereference, so they need a path that exists.
    engine::GameObject* at(const std::string& path) {
        for (auto& o : g.world().objects())
            if (o->path() == path) return o.get();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    bool active(const std::string& path) { return at(path)->active_self(); }
    std::string sprite_of(const std::string& path) { return at(path)->get_component<engine::SpriteRenderer>()->sprite.name; }
    bool back_skirt_shown() { return at("Girl/Back_Skirt")->get_component<engine::SpriteRenderer>()->enabled(); }
    float next_x() { return at("DressesNext")->world_position().x; }
    bool bursting(const std::string& name) { return g.find(name)->get_component<engine::ParticleEffect>()->is_playing(); }
    // The next button lies wholly inside the window's view.
    bool next_in_view() {
        const auto vp = g.world().viewport();
        const float x = next_x();
        // Both edges must be inside: 0.56 is taken as half the button's width, so a button whose
        // centre is in view but whose side is cut off does not count.
        return x - 0.56f > vp.center.x - vp.half_width && x + 0.56f < vp.center.x + vp.half_width;
    }
};

}  // namespace

TEST_F(DressUp, TheChildDressesHerAndGoesOnToTheRoom) {
    testing_support::play_dress_up(g);
    g.frames(2);
    EXPECT_TRUE(testing_support::through_loading_to(g, 4, "RoomDecorationSCene"));
}

// Starts with everything closed, then goes dresses, necklaces, dresses, so that each panel is seen
// both opening and closing the other.
TEST_F(DressUp, EachCategoryOpensItsPanelWithTheBackingAndClosesTheOther) {
    EXPECT_FALSE(active("PanelCanvas/PanelBacking"));
    EXPECT_FALSE(active("PanelCanvas/DressPanel"));
    EXPECT_FALSE(active("PanelCanvas/NecklacePanel"));
    tap_on(g, "DressesButton");
    EXPECT_TRUE(active("PanelCanvas/PanelBacking"));
    EXPECT_TRUE(active("PanelCanvas/DressPanel"));
    EXPECT_FALSE(active("PanelCanvas/NecklacePanel"));
    // Each category has its own burst: "Hit_03" for dresses and "Hit_03 (1)" for necklaces.
    // Checking that the other one is quiet shows that the two are not swapped.
    EXPECT_TRUE(bursting("Hit_03"));
    EXPECT_FALSE(bursting("Hit_03 (1)"));
    tap_on(g, "NecklacesButton");
    EXPECT_TRUE(active("PanelCanvas/PanelBacking"));
    EXPECT_FALSE(active("PanelCanvas/DressPanel"));
    EXPECT_TRUE(active("PanelCanvas/NecklacePanel"));
    EXPECT_TRUE(bursting("Hit_03 (1)"));
    tap_on(g, "DressesButton");
    EXPECT_TRUE(active("PanelCanvas/DressPanel"));
    EXPECT_FALSE(active("PanelCanvas/NecklacePanel"));
}

// The back layer belongs to dress 10 alone among the dresses tried here. The necklace comes
// between the two dresses to show that only a dress choice may hide the layer again.
TEST_F(DressUp, DressTenHasItsBackThroughANecklaceUntilAnotherDress) {
    tap_on(g, "DressesButton");
    tap_on(g, "DressCell_10");
    EXPECT_EQ(sprite_of("Girl/Dress"), "dressup/dress_10");
    EXPECT_TRUE(back_skirt_shown());
    tap_on(g, "NecklacesButton");
    tap_on(g, "NecklaceCell_4");
    EXPECT_EQ(sprite_of("Girl/Necklace"), "dressup/necklace_4");
    EXPECT_TRUE(back_skirt_shown()) << "a necklace leaves the dress's back alone";
    tap_on(g, "DressesButton");
    tap_on(g, "DressCell_3");
    EXPECT_EQ(sprite_of("Girl/Dress"), "dressup/dress_3");
    EXPECT_FALSE(back_skirt_shown());
    // The reverse holds as well: changing the dress keeps the necklace chosen earlier.
    EXPECT_EQ(sprite_of("Girl/Necklace"), "dressup/necklace_4");
}

TEST_F(DressUp, TheNextButtonComesInWithTheFirstChoiceAndNeverLeaves) {
    EXPECT_FALSE(next_in_view());
    tap_on(g, "DressesButton");
    EXPECT_FALSE(next_in_view()) << "opening a panel is not a choice";
    tap_on(g, "DressCell_1");
    // Short enough to leave the button on its way, so the second choice arrives in the middle of
    // the slide and must not send it past its resting place or back to the start.
    g.seconds(0.2);
    tap_on(g, "DressCell_2");  // while it is still sliding
    g.seconds(1.1);
    EXPECT_NEAR(next_x(), DressChangeScript::kNextRestX, 1e-3);
    EXPECT_TRUE(next_in_view());
    tap_on(g, "DressCell_5");
    tap_on(g, "NecklacesButton");
    tap_on(g, "NecklaceCell_1");
    // Samples the button every 0.1 s for 1.2 s. A look at the end alone would miss a button that
    // left the view and slid in again after the later choices.
    for (int i = 0; i < 12; ++i) {
        g.seconds(0.1);
        EXPECT_TRUE(next_in_view()) << "at " << g.world().time().time << " s";
    }
    EXPECT_NEAR(next_x(), DressChangeScript::kNextRestX, 1e-3);
}

TEST_F(DressUp, TheBackButtonLeadsToTheMainMenu) {
    g.escape();
    g.frames(1);
    EXPECT_TRUE(testing_support::through_loading_to(g, 0, "MainScene"));
}

// A window of any shape is filled: no bars, and the controls the child needs stay in view.
TEST(DressUpWindow, FillsEveryWindowShapeWithTheControlsInView) {
    for (const WindowSize s : kWindowSizes) {
        TestGame g(window_of(s));
        ASSERT_TRUE(g.load("DressUpScenes"));
        g.frames(2);
        expect_view_fills(g, s, 16);
        const auto vp = g.world().viewport();
        // Distance from x = 0 is compared with half the view's width, which relies on the view
        // being centred on x = 0. The 0.6 leaves room for the button's own half width.
        for (const char* name : {"DressesButton", "NecklacesButton"})
            EXPECT_LT(std::abs(g.where(name).x) + 0.6f, vp.half_width) << name << " in " << s.text();
        // No choice has been made here, so the button is not in yet; its resting place is checked
        // from the constant instead.
        EXPECT_LT(std::abs(DressChangeScript::kNextRestX) + 0.56f, vp.half_width) << s.text();
    }
}

// ---- the components' guards, on a scene of their own

namespace {

// This is a snprintf format as well as JSON: %s takes extra objects, and a literal percent sign
// would have to be doubled. The lists hold two dresses and one necklace, which sets the valid
// numbers for the tests below. "Necklaces" starts active while the other two panels start
// inactive, so an unwanted switch in either direction shows.
constexpr const char* kWardrobe = R"json({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Dress", "components": [ { "type": "SpriteRenderer", "sprite": "dressup/dress_1" } ] },
  { "name": "Necklace", "components": [ { "type": "SpriteRenderer" } ] },
  { "name": "Panel", "active": false }, { "name": "Dresses", "active": false }, { "name": "Necklaces" },
  { "name": "Hit_03", "components": [ { "type": "ParticleEffect", "burst": 5 } ] },
  { "name": "Hit_03 (1)", "components": [ { "type": "ParticleEffect", "burst": 5 } ] },
  { "name": "ScriptObject", "components": [
    { "type": "Dressup_ButtonsScript", "item": "Panel", "item1": "Dresses", "item2": "Necklaces" },
    { "type": "DressChangeScript", "obj": "Dress", "obj1": "Necklace",
      "dressSprites": ["dressup/dress_1", "dressup/dress_2"], "NecklaceSprites": ["dressup/necklace_1"] } ] }
  %s
] })json";

struct Wardrobe : ::testing::Test {
    TestGame g;
    void load(const std::string& extra) {
        // The filled-in text must fit in 4095 characters plus the terminator, because snprintf
        // cuts off the rest and the JSON would end early.
        char text[4096];
        std::snprintf(text, sizeof text, kWardrobe, extra.c_str());
        // A fatal assertion in a helper leaves only the helper, so a test goes on after a failed
        // load.
        ASSERT_TRUE(g.load_json(text));
        g.frames(2);
    }
    DressChangeScript& wardrobe() { return *g.find("ScriptObject")->get_component<DressChangeScript>(); }
    Dressup_ButtonsScript& buttons() { return *g.find("ScriptObject")->get_component<Dressup_ButtonsScript>(); }
    // Unlike at() in the other fixture, this matches the bare name and returns null without
    // recording a failure.
    engine::GameObject* obj(const std::string& name) {
        for (auto& o : g.world().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
};

// Begins with a comma because it is pasted straight after the last object of the template. The
// button starts at x = -9 and the back layer starts disabled, which are the values the tests
// compare with when nothing should have happened.
constexpr const char* kNextAndBack =
    R"json(, { "name": "DressesNext", "position": [-9, -2] },
       { "name": "Back_Skirt", "components": [ { "type": "SpriteRenderer", "enabled": false } ] })json";

}  // namespace

TEST_F(Wardrobe, CategoriesOtherThanOneAndTwoChangeNothing) {
    load(kNextAndBack);
    // Takes the neighbours of the valid range, 0 and 3, then a negative and a larger number.
    for (int category : {0, 3, -1, 12}) {
        buttons().ButtonsClick(category);
        g.frames(1);
        EXPECT_FALSE(obj("Panel")->active_self()) << category;
        EXPECT_FALSE(obj("Dresses")->active_self()) << category;
        EXPECT_TRUE(obj("Necklaces")->active_self()) << category;
        EXPECT_FALSE(g.find("Hit_03")->get_component<engine::ParticleEffect>()->is_playing()) << category;
        EXPECT_FALSE(g.find("Hit_03 (1)")->get_component<engine::ParticleEffect>()->is_playing()) << category;
    }
}

TEST_F(Wardrobe, NumbersWithoutASpriteChangeNothing) {
    load(kNextAndBack);
    struct Case { bool dress; int number; const char* line; };
    // Numbers count from 1: with two dresses, 1 and 2 are valid while 0 and 3 fall just outside.
    // Dress 10 is tried because it shows the back layer in the real scene; without a sprite for
    // it, the layer must stay hidden.
    for (const Case c : {Case{true, 0, "no dress 0"}, Case{true, 3, "no dress 3"}, Case{true, 10, "no dress 10"},
                         Case{false, 0, "no necklace 0"}, Case{false, 2, "no necklace 2"}}) {
        if (c.dress) wardrobe().DressChange(c.number);
        else wardrobe().NecklaceChange(c.number);
        // Gives a slide started by mistake time to move the button before its position is
        // compared.
        g.seconds(1.1);
        // The line differs for each case, so the count is 1 every time even though the log keeps
        // growing.
        EXPECT_EQ(g.log_count(std::string("DressChangeScript on ScriptObject: ") + c.line), 1);
        EXPECT_EQ(obj("Dress")->get_component<engine::SpriteRenderer>()->sprite.name, "dressup/dress_1");
        EXPECT_TRUE(obj("Necklace")->get_component<engine::SpriteRenderer>()->sprite.empty());
        EXPECT_FLOAT_EQ(obj("DressesNext")->world_position().x, -9) << "no slide for " << c.line;
        EXPECT_FALSE(obj("Back_Skirt")->get_component<engine::SpriteRenderer>()->enabled());
    }
}

TEST_F(Wardrobe, MissingNamedObjectsStopOnlyTheirOwnStep) {
    load("");  // no "DressesNext", no "Back_Skirt", and the bursts are removed below
    g.world().destroy(*g.find("Hit_03"));
    // Runs a frame after the destroy call, so the object is gone before the components look for
    // it.
    g.frames(1);
    wardrobe().DressChange(2);
    EXPECT_EQ(obj("Dress")->get_component<engine::SpriteRenderer>()->sprite.name, "dressup/dress_2");
    EXPECT_EQ(g.log_count("DressChangeScript on ScriptObject: no object named \"DressesNext\""), 1);
    EXPECT_EQ(g.log_count("DressChangeScript on ScriptObject: no object named \"Back_Skirt\""), 1);
    wardrobe().NecklaceChange(1);
    EXPECT_EQ(obj("Necklace")->get_component<engine::SpriteRenderer>()->sprite.name, "dressup/necklace_1");
    // The count is cumulative: one line from the dress and one from the necklace, as each choice
    // looks for the button anew.
    EXPECT_EQ(g.log_count("DressChangeScript on ScriptObject: no object named \"DressesNext\""), 2);
    // The panels must switch even though the burst for this category is gone; its absence costs
    // just one log line.
    buttons().ButtonsClick(1);
    EXPECT_TRUE(obj("Panel")->active_self());
    EXPECT_TRUE(obj("Dresses")->active_self());
    EXPECT_FALSE(obj("Necklaces")->active_self());
    EXPECT_EQ(g.log_count("Dressup_ButtonsScript on ScriptObject: no particle effect named \"Hit_03\""), 1);
}

TEST(DressUpBanner, ShowsTheBannerAtTheTopLeft) {
    TestGame g;
    ASSERT_TRUE(g.load_with_ads("DressUpScenes", 1));
    g.seconds(2);
    const std::vector<engine::DrawOverlay> shown = g.backend().last_frame().overlays;
    // Fatal, because the lines below read element 0.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 0);
    EXPECT_FLOAT_EQ(shown[0].y, 0);
    EXPECT_LT(shown[0].w, 1) << "a corner banner, not a full-width one";
}

TEST_F(DressUp, TheCameraButtonSavesAPictureWithoutTheControls) {
    tap_on(g, "DressesButton");
    tap_on(g, "DressCell_4");
    // Lets the next button finish sliding in first; otherwise its absence from the picture would
    // prove nothing.
    g.seconds(1.2);
    // The frame the picture is taken from has no controls or panels in it.
    const engine::Vec2 camera = testing_support::touch_point(g, "CameraButton");
    g.press(camera.x, camera.y);
    g.lift();
    // Must be read before more frames run, since the controls are back two frames later.
    const engine::DrawList& shot = g.backend().last_frame();
    EXPECT_TRUE(shot.ui.empty()) << "no interface in the picture";
    for (const auto& s : shot.sprites) EXPECT_NE(s.sprite, "dressup/next") << "no next button in the picture";
    g.frames(2);
    EXPECT_TRUE(active("ShotCanvas"));
    EXPECT_TRUE(active("PanelCanvas"));
    EXPECT_TRUE(active("PanelCanvas/DressPanel"));
    EXPECT_TRUE(active("DressesNext"));
    // The picture has to be on disk before the folder is counted, so pending writes are finished
    // first.
    g.session().services().finish_writes();
    int pictures = 0;
    // Each match adds 1 and other files add 0. The total of 1 also catches a picture saved twice
    // by a single press.
    for (auto& f : std::filesystem::directory_iterator(g.data_dir()))
        pictures += f.path().filename().string().starts_with("Screenshot") && f.path().extension() == ".png";
    EXPECT_EQ(pictures, 1);
}
