// Title screen, main menu, exit pop-up, title fade and cross-promotion, by input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ads/ads_manager.h"
#include "platform/services/desktop_services.h"
#include "flow/ambient.h"
#include "flow/cross_promotions.h"
#include "flow/loading_scene.h"
#include "flow/menus.h"
#include "interaction/vexa_button.h"
#include "platform/audio/null_audio.h"
#include "platform/content/assets.h"
#include "platform/content/library.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "platform/render/viewport.h"
#include "support/harness.h"

using testing_support::TestGame;

namespace {

// Stands in for the system services: records the addresses opened and quits asked for.
class RecordingServices : public engine::SystemServices {
public:
    // The wrapped services are held by reference, not owned, so they must outlive this object.
    // File, settings and network calls pass straight through to them; only opening addresses and
    // quitting are intercepted.
    explicit RecordingServices(engine::SystemServices& real) : real_(real) {}
    // Kept in call order with repeats, because tests compare the whole list and so check order and
    // count as well as content.
    std::vector<std::string> opened;
    int quits = 0;
    std::string data_folder() const override { return real_.data_folder(); }
    std::vector<std::string> list_files(const std::string& f, const std::string& p) const override { return real_.list_files(f, p); }
    std::optional<engine::Image> load_png(const std::string& p) const override { return real_.load_png(p); }
    // The image and the callback are moved on, so both belong to the wrapped services once this
    // returns.
    void save_png_async(engine::Image i, const std::string& p, std::function<void(bool)> d) override {
        real_.save_png_async(std::move(i), p, std::move(d));
    }
    void finish_writes() override { real_.finish_writes(); }
    std::optional<std::int32_t> get_int(const std::string& k) const override { return real_.get_int(k); }
    void set_int(const std::string& k, std::int32_t v) override { real_.set_int(k, v); }
    engine::NetworkReachability reachability() const override { return real_.reachability(); }
    std::string privacy_policy_address() const override { return real_.privacy_policy_address(); }
    // Not forwarded, so a tap on a link starts no browser on the machine running the tests.
    void open_url(const std::string& a) override { opened.push_back(a); }
    // Counted instead of forwarded, which keeps the test process alive and lets a test tell one
    // quit from two.
    void quit() override { ++quits; }

private:
    engine::SystemServices& real_;
};

// Shared fixture: a fresh game per test with the recorder placed between the world and its real
// services. Helpers look objects up at the moment of the call, so they follow objects that move
// and need the right scene loaded first.
struct Menus : ::testing::Test {
    TestGame g;
    std::unique_ptr<RecordingServices> spy;
    // SceneNumber is static and would otherwise carry over from the test before. The recorder is
    // built from the services currently installed in the world, so it has to wrap them before it
    // takes their place.
    void SetUp() override {
        LoadingScene::SceneNumber = 0;
        spy = std::make_unique<RecordingServices>(*g.world().services());
        g.world().set_services(spy.get());
    }
    // Members are destroyed in reverse order, so the recorder goes before the game. Putting the
    // session's own services back first keeps the world from holding a pointer to a dead recorder
    // while it shuts down.
    void TearDown() override { g.world().set_services(&g.session().services()); }
    // The position is read when the tap is made, so an object in mid-tween is tapped where it is
    // now. A failed ASSERT here leaves only this helper; the calling test runs on.
    void tap_object(const std::string& name) {
        auto* o = g.find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto p = o->world_position();
        g.tap(p.x, p.y);
    }
    // The escape calls follow each other with nothing run in between, which the menu sees as one
    // long hold rather than separate presses.
    void hold_escape(int frames) {
        for (int i = 0; i < frames; ++i) g.escape();
    }
    // The panel starts hidden and g.find returns null for inactive objects, so it is reached as a
    // child of its canvas, which stays active. Nothing is checked for null: a scene with an
    // ExitCanvas must be loaded.
    engine::GameObject* pop_up_bg() { return g.find("ExitCanvas")->find_child("ExitPopBg"); }
    // Dereferences both lookups unchecked, so it is for scenes that do contain an ExitPopUp
    // object.
    ExitPopUp& exit_pop_up() { return *g.find("ExitPopUp")->get_component<ExitPopUp>(); }
};

}  // namespace

TEST_F(Menus, TheGameStartsOnTheTitleAndPlayLeadsThroughTheMenuToTheHandSpa) {
    ASSERT_TRUE(g.session().start());
    EXPECT_EQ(g.world().scene_name(), "TitleScene");
    g.seconds(2.5);  // the opening fade reveals the buttons
    tap_object("PlayButton");
    g.seconds(1.5);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    // The loading scene is still up after the first wait; this one carries it through to the menu,
    // so the next check is an ASSERT, as the remaining steps need the menu.
    g.seconds(5.2);
    ASSERT_EQ(g.world().scene_name(), "MainScene");
    // Two scene changes lie behind this point, so finding the object shows that it survives scene
    // loads.
    EXPECT_NE(g.find("Music"), nullptr);  // the music lives on
    g.seconds(2.5);
    tap_object("PlayButton");
    g.seconds(0.5);
    EXPECT_TRUE(testing_support::through_loading_to(g, 1, "HandSpaScene"));
}

TEST_F(Menus, TitleRateAndMoreOpenTheirConfiguredPagesHalfASecondLater) {
    ASSERT_TRUE(g.load("TitleScene"));
    g.seconds(2.5);
    const auto& s1 = *g.find("ScriptObject")->get_component<Scene_1>();
    tap_object("RateUs");
    // Shorter than the half-second delay, so the link must not have opened yet. Without this check
    // a link opening at once would pass too.
    g.seconds(0.3);
    EXPECT_TRUE(spy->opened.empty());
    g.seconds(0.4);
    // Tapped 0.7 s after the first button, when its link has already gone out. That fixes the
    // order in which the two addresses are expected below.
    tap_object("MoreGames");
    g.seconds(0.8);
    EXPECT_EQ(spy->opened, (std::vector<std::string>{s1.promoted_game_url, s1.developer_catalogue_url}));
    EXPECT_EQ(g.world().scene_name(), "TitleScene");
}

TEST_F(Menus, MenuPlayWorksWhileTheEntranceRuns) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.8);
    auto* play = g.find("PlayButton");
    // Guards the premise of the test: if the entrance were shorter than 0.8 s, the tap would hit a
    // resting button and prove nothing about tapping a moving one.
    ASSERT_TRUE(g.world().tweens().runner.running(play->id(), engine::TweenKind::MoveTo));
    tap_object("PlayButton");
    g.seconds(0.2);
    // Depending on timing, the change of scene may still be pending or already done. The pending
    // name is taken when there is one, otherwise the current scene, so both count as success.
    EXPECT_EQ(g.world().pending_scene().empty() ? g.world().scene_name() : g.world().pending_scene(), "LoadingScene");
    // SetUp put this back to 0, so the 1 can only have come from this tap.
    EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

TEST_F(Menus, MenuEntranceEndsWithTheButtonsInPlaceAndPlaySwinging) {
    ASSERT_TRUE(g.load("MainScene"));
    // RateUs starts its bounce at 2.0 s, so at 2.1 s its height is still changing and only its x
    // is checked here. PlayButton and MoreGames have already arrived.
    g.seconds(2.1);
    EXPECT_NEAR(g.find("PlayButton")->world_position().x, -2.21, 1e-3);
    EXPECT_NEAR(g.find("MoreGames")->world_position().x, -0.94, 1e-3);
    EXPECT_NEAR(g.find("MoreGames")->world_position().y, -1.32, 1e-3);
    EXPECT_NEAR(g.find("RateUs")->world_position().x, -3.58, 1e-3);
    EXPECT_TRUE(g.find("ads")->active_self());
    // The swing is a rotation tween, so it can run without disturbing the resting position checked
    // above.
    EXPECT_TRUE(g.world().tweens().runner.running(g.find("PlayButton")->id(), engine::TweenKind::RotateTo));
    g.seconds(1.5);  // RateUs is still rising from below the screen
    tap_object("RateUs");
    tap_object("MoreGames");
    g.seconds(0.5);
    const auto& pbs = *g.find("ScriptObject")->get_component<PlayButtonScript>();
    // The expected order is the order of the taps, rate first, since the recorder keeps addresses
    // as they come in.
    EXPECT_EQ(spy->opened, (std::vector<std::string>{pbs.rate_us_url, pbs.more_games_url}));
}

// More-games and rate-us bounce up from below the window: the bounce's first two small
// hops (its first 0.136 s) show nothing of them at any window shape, also in a 4:3 window,
// which sees more below than the 3:2 view does.
TEST(MenuEntrance, BouncingButtonsWaitOutOfSightAtEveryWindowShape) {
    // The shapes run from 4:3 (1.33) over 16:10 (1.6) to 20:9 (2.22), so the view's lower edge is
    // tried on both sides of the 3:2 design.
    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 800}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        app::Options o;
        o.width = width;
        o.height = height;
        TestGame g(o);
        ASSERT_TRUE(g.load("MainScene"));
        struct Rise {
            const char* button;
            double from;  // when the entrance starts its bounce
        };
        // Runs to the end of the later button's hidden stretch, 2.136 s, checking after each
        // single frame so that a brief peek above the edge is caught.
        while (g.world().time().time < 2.0 + 0.136) {
            g.frames(1);
            const engine::Viewport view = g.world().viewport();
            // World y grows upwards, so the lower edge is the centre minus half the height. The
            // viewport is read again in each frame in case the view changes.
            const float bottom = view.center.y - view.half_height;
            for (const Rise& r : {Rise{"MoreGames", 1.5}, Rise{"RateUs", 2.0}}) {
                // Each button is checked only until its own limit: MoreGames until 1.636 s, RateUs
                // until 2.136 s. After that they are meant to come into sight.
                if (g.world().time().time > r.from + 0.136) continue;
                const auto* b = g.find(r.button);
                const std::string& sprite = b->get_component<engine::SpriteRenderer>()->sprite.name;
                // Sprite height times the scale inherited through the parents, halved. The
                // button's top edge is its centre plus this, and that edge has to stay at or under
                // the view's bottom.
                const float half = g.world().assets().sprite_size(sprite).y * b->lossy_scale().y / 2;
                EXPECT_LE(b->world_position().y + half, bottom) << r.button << " at " << g.world().time().time << " s";
            }
        }
        // Takes the clock to about 3.14 s, enough for the later bounce to end, so the wait out of
        // sight has not cost the buttons their final places.
        g.seconds(1.0);
        EXPECT_NEAR(g.find("MoreGames")->world_position().y, -1.32, 1e-3);
        EXPECT_NEAR(g.find("RateUs")->world_position().y, -1.32, 1e-3);
    }
}

TEST_F(Menus, MenuAsksForTheTopRightBannerTwoSecondsIn) {
    ASSERT_TRUE(g.load_with_ads("MainScene"));
    // Remembered as a bare pointer and compared by identity: a new request puts a different view
    // object into AdsManager.
    const auto* before = AdsManager::bannerView.get();
    ASSERT_NE(before, nullptr);
    // This wait and the next straddle the two-second mark: at 1.95 s the banner must be the old
    // one, at 2.05 s a new one.
    g.seconds(1.95);
    EXPECT_EQ(AdsManager::bannerView.get(), before);
    g.seconds(0.1);
    EXPECT_NE(AdsManager::bannerView.get(), before);

    auto& admob = g.session().ads().admob();
    g.seconds(0.6);  // the simulated network fills it
    admob.wait_for_events();
    g.frames(2);
    // Exactly one, so the replaced banner is not left on screen beside its successor.
    ASSERT_EQ(admob.visible_banner_count(), 1u);
    std::vector<engine::DrawOverlay> shown;
    admob.overlays(shown);
    ASSERT_EQ(shown.size(), 1u);
    // Flush with the top right corner (overlays are in fractions of the screen).
    EXPECT_NEAR(shown[0].y, 0, 1e-3);
    // Left edge plus width is the right edge, and 1 is the full width of the screen.
    EXPECT_NEAR(shown[0].x + shown[0].w, 1, 1e-3);
}

TEST_F(Menus, HoldingBackOpensThePopUpOnceWithOneTintAndNoThenReopenPicksAgain) {
    ASSERT_TRUE(g.load("MainScene"));
    // None of the three tints is white, so white below can only mean that no tint is applied.
    exit_pop_up().arrayOfColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    g.seconds(0.5);
    EXPECT_FALSE(pop_up_bg()->active_self());
    hold_escape(1);
    // Taken right after the first press, as the reference for the rest of the hold. Were the tint
    // picked again on later frames, it would soon differ from this one.
    const engine::Color first = pop_up_bg()->get_component<engine::UiImage>()->color;
    hold_escape(20);
    // Twenty-one escape calls in one hold give a single log line, so the opening happens once per
    // hold and not once per frame.
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 1);
    EXPECT_TRUE(pop_up_bg()->active_self());
    EXPECT_EQ(pop_up_bg()->get_component<engine::UiImage>()->color, first);
    EXPECT_NE(first, engine::Color::white());
    // g.find skips inactive objects, so null here means the button is hidden, not that it was
    // destroyed. The same lookups succeed again after NoButton.
    for (const char* name : {"PlayButton", "RateUs", "MoreGames"}) EXPECT_EQ(g.find(name), nullptr) << name;

    g.find("ExitPopUp")->send_action("NoButton");
    EXPECT_FALSE(pop_up_bg()->active_self());
    // Closing also resets the tint. That makes the checks in the loop below meaningful, since a
    // leftover colour would pass for a fresh pick.
    EXPECT_EQ(pop_up_bg()->get_component<engine::UiImage>()->color, engine::Color::white());
    for (const char* name : {"PlayButton", "RateUs", "MoreGames"}) EXPECT_NE(g.find(name), nullptr) << name;

    // Every reopening picks from the list again: over many, more than one tint shows up.
    std::set<float> reds_greens;
    for (int i = 0; i < 12; ++i) {
        hold_escape(1);
        const auto c = pop_up_bg()->get_component<engine::UiImage>()->color;
        EXPECT_NE(c, engine::Color::white());
        // Gives each tint its own key: red (1, 0) becomes 2, green (0, 1) becomes 1 and blue (0,
        // 0) becomes 0.
        reds_greens.insert(c.r * 2 + c.g);
        g.find("ExitPopUp")->send_action("NoButton");
    }
    // With even picks from three colours, twelve equal ones in a row have a chance of 3 in 3^12,
    // about 1 in 177,000, so asking for more than one is practically steady.
    EXPECT_GT(reds_greens.size(), 1u);
    // One opening from the long hold and twelve from the loop. Closing with NoButton in between is
    // what makes each further press count as new.
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 13);
}

TEST_F(Menus, PopUpLinksLeaveItOpenAndYesQuits) {
    ASSERT_TRUE(g.load("MainScene"));
    g.frames(2);
    hold_escape(1);
    auto* obj = g.find("ExitPopUp");
    obj->send_action("rateButton");
    obj->send_action("moreFunButton");
    // Checked after both links, as following a link must not close the pop-up or, as the next
    // checks show, quit the game.
    EXPECT_TRUE(pop_up_bg()->active_self());
    EXPECT_EQ(spy->opened, (std::vector<std::string>{exit_pop_up().RateUs_Android, exit_pop_up().MoreFun_Android}));
    EXPECT_EQ(spy->quits, 0);
    obj->send_action("YesButton");
    EXPECT_EQ(spy->quits, 1);
}

TEST_F(Menus, PopUpWithSomeMainPageObjectsUnsetHidesAndShowsTheRest) {
    // The scene sets only playOfMainPage and leaves the other main-page references out. Opening
    // and closing must skip the unset ones instead of stopping at them.
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Play" },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Bg", "components": [ { "type": "UiImage", "sprite": "menu/exit_panel" } ] } ] },
      { "name": "Exit", "components": [ { "type": "ExitPopUp", "arrayOfColors": ["#FF0000"], "ExitPopBg": "Canvas/Bg",
                                          "playOfMainPage": "Play" } ] } ] })"));
    g.frames(1);
    hold_escape(1);
    EXPECT_EQ(g.find("Play"), nullptr);
    g.find("Exit")->send_action("NoButton");
    // The object hidden on opening is found again, so the references that are set are still
    // handled in both directions.
    EXPECT_NE(g.find("Play"), nullptr);
    g.find("Exit")->send_action("YesButton");  // no audio source or clip: only the quit
    EXPECT_EQ(spy->quits, 1);
}

TEST_F(Menus, PrivacyButtonOpensThePolicyPage) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.2);
    tap_object("PrivacyButton");
    g.seconds(0.3);
    // An ASSERT, because the checks below index the first element and would read past the end of
    // an empty list.
    ASSERT_EQ(spy->opened.size(), 1u);
    // No page of its own in the scene: the policy shipped with the game.
    EXPECT_EQ(g.find("Privacy")->get_component<PrivacyPolicy>()->privacy_policy_url, "");
    EXPECT_TRUE(spy->opened[0].starts_with("file://")) << spy->opened[0];
    EXPECT_TRUE(spy->opened[0].ends_with("/privacy-policy.html")) << spy->opened[0];
}

TEST_F(Menus, SceneAddressesReachTheOpenerAsOneArgumentAndOthersAreRefused) {
    // Declared before the services, whose launcher callback writes into it by reference, so it
    // outlives them.
    std::vector<std::vector<std::string>> started;
    // Messages go to the world's own log, where the refusals are counted at the end.
    engine::DesktopServices desktop(g.data_dir(), [&](std::string_view l) { g.world().log().write(l); },
                                    [&](const std::vector<std::string>& argv) {
                                        // Records the argument list and reports success without
                                        // starting a process, so the test sees exactly what would
                                        // have been run.
                                        started.push_back(argv);
                                        return true;
                                    });
    // Takes the recorder's place, so addresses now pass through the real checks before anything is
    // launched. TearDown puts the session's services back.
    g.world().set_services(&desktop);

    // Every address the two menus carry is one the opener accepts.
    ASSERT_TRUE(g.load("TitleScene"));
    const auto& s1 = *g.find("ScriptObject")->get_component<Scene_1>();
    // The strings are copied here because the next load replaces the title scene, and the
    // component that s1 refers to goes with it.
    std::vector<std::string> addresses = {s1.promoted_game_url, s1.developer_catalogue_url};
    ASSERT_TRUE(g.load("MainScene"));
    const auto& pbs = *g.find("ScriptObject")->get_component<PlayButtonScript>();
    auto& pop = exit_pop_up();
    auto* privacy = g.find("Privacy")->get_component<PrivacyPolicy>();
    addresses.insert(addresses.end(), {pbs.rate_us_url, pbs.more_games_url, pop.RateUs_Android, pop.MoreFun_Android,
                                       privacy->privacy_policy_url});
    for (const auto& a : g.find("Promotions")->get_component<CrossPromotions>()->gameLinks) addresses.push_back(a);
    std::erase(addresses, "");  // no page of its own: the shipped policy
    // An empty result means the address is accepted; printing the address names the offending one
    // when the check fails.
    for (const auto& a : addresses) EXPECT_EQ(engine::check_address(a), "") << a;

    // A tap hands the opener exactly one argument, the address.
    g.seconds(3.6);  // RateUs has risen into view
    tap_object("RateUs");
    g.seconds(0.3);
    ASSERT_EQ(started.size(), 1u);
    // Program and address are separate entries, so no shell splits or interprets the address.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", pbs.rate_us_url}));

    // Anything but a web or store page never reaches it, and the refusal is logged.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "-h"}) {
        // A non-empty value takes precedence over the shipped policy. That is why a file address
        // set here is refused, although the shipped page itself is opened as a file. The -h case
        // would otherwise reach the program as an option.
        privacy->privacy_policy_url = bad;
        tap_object("PrivacyButton");
        g.seconds(0.5);  // past the button's pressed look, so the next tap is a new press
    }
    // Still the one launch from RateUs, so none of the four bad addresses started anything.
    EXPECT_EQ(started.size(), 1u);
    int refusals = 0;
    for (const auto& l : g.world().log().lines()) refusals += l.starts_with("Refused to open address: ");
    // One refusal for each of the four taps. This also shows that the taps arrived, which the
    // unchanged launch count alone would not.
    EXPECT_EQ(refusals, 4);
}

namespace {
// A minimal title: Buttons starts inactive and is what the fade shows when it ends, and Main is
// what the closing fade zooms. Both are handed to Camera_start by name.
const char* kFadeScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Main" },
  { "name": "Buttons", "active": false },
  { "name": "black_bg", "components": [ { "type": "SpriteRenderer", "sprite": "title/black_bg" },
                                        { "type": "Camera_start", "Main": "Main", "Script_obj": "Buttons" } ] } ] })";
}  // namespace

// The fade is timed, not counted in frames: at 60 Hz it is a hundred frames, and a slow
// software renderer at 24 Hz takes the same 1 2/3 seconds.
TEST(TitleFade, TakesOneAndTwoThirdSecondsAtAnyFrameRateThenShowsTheButtons) {
    for (const float fps : {60.0f, 24.0f}) {
        SCOPED_TRACE(fps);
        app::Options o;
        o.fps = fps;
        TestGame g(o);
        ASSERT_TRUE(g.load_json(kFadeScene));
        auto* fade = g.find("black_bg")->get_component<Camera_start>();
        auto* sprite = g.find("black_bg")->get_component<engine::SpriteRenderer>();
        // The fade starts by itself some frames after loading. The cap of 1000 turns a fade that
        // never starts into a failure instead of an endless loop.
        for (int i = 0; i < 1000 && !fade->start_ch; ++i) g.frames(1);
        ASSERT_TRUE(fade->start_ch);
        EXPECT_EQ(sprite->color.a, 1.0f);
        const double began = g.world().time().time;
        int frames = 0;
        // Buttons cannot be found while inactive, so the loop ends on the very frame that shows
        // it, and the frame count is the length of the fade.
        while (!g.find("Buttons") && frames < 1000) { g.frames(1); ++frames; }
        // The end can only fall on a frame, so the tolerance is one frame and a little for
        // rounding: about 0.017 s at 60 Hz and 0.042 s at 24 Hz.
        EXPECT_NEAR(g.world().time().time - began, 5.0 / 3.0, 1.01 / fps);
        if (fps == 60.0f) {
            // 5/3 s times 60 is 100. The count is checked at this rate only; at 24 Hz the same
            // time is about 40 frames.
            EXPECT_EQ(frames, 100);
        }
        EXPECT_EQ(sprite->color.a, 0.0f);
        EXPECT_FALSE(fade->start_ch);
    }
}

TEST_F(Menus, ClosingFadeZoomsOutOnceAndASecondClosingOnlyFades) {
    ASSERT_TRUE(g.load_json(kFadeScene));
    // Longer than the opening fade's 1 2/3 s, so the closing fade starts from a fully clear
    // picture and not from halfway.
    g.seconds(3.0);
    auto* fade = g.find("black_bg")->get_component<Camera_start>();
    auto* sprite = g.find("black_bg")->get_component<engine::SpriteRenderer>();
    auto* main = g.find("Main");
    fade->end_ch = true;
    // One frame short of the full hundred, with the last one run on its own, which pins the
    // closing fade to the same length as the opening one.
    g.frames(99);
    EXPECT_TRUE(fade->end_ch);
    g.frames(1);
    EXPECT_FALSE(fade->end_ch);
    EXPECT_EQ(sprite->color.a, 1.0f);
    g.seconds(1.0);
    EXPECT_NEAR(main->local_scale().x, 3, 1e-3);
    // Back to normal size, so that a second zoom, if one started, would show in the scale.
    main->set_local_scale({1, 1, 1});
    fade->end_ch = true;
    // The picture is already opaque from the first closing, so there is nothing left to fade and a
    // single frame is enough to end it.
    g.frames(1);
    EXPECT_FALSE(fade->end_ch);
    EXPECT_FALSE(g.world().tweens().runner.running(main->id(), engine::TweenKind::ScaleTo));
    EXPECT_EQ(main->local_scale().x, 1.0f);
}

namespace {
// Builds two promotion components on one canvas, each with a panel of its own, so that they can be
// told apart. The first piece is made a std::string so that the plus signs join text; the choice
// in the middle yields plain character pointers.
std::string promo_scene(bool with_event_system) {
    return std::string(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },)") +
           (with_event_system ? R"({ "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },)" : "") +
           R"({ "name": "PromoCanvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Panel", "active": false, "components": [ { "type": "UiImage" } ] },
                      { "name": "Panel2", "active": false, "components": [ { "type": "UiImage" } ] } ] },
      { "name": "Promo", "components": [ { "type": "CrossPromotions", "promotionObject": "PromoCanvas/Panel",
          "dialogues": ["menu/promo_1", "menu/promo_2", "menu/promo_3"],
          "gameLinks": ["https://example.com/a", "https://example.com/b", "https://example.com/c"],
          "eventPrefab": "event_system", "PromoCanvas": "PromoCanvas" } ] },
      { "name": "Links", "components": [ { "type": "GamesLink", "promotionObject": "PromoCanvas/Panel2",
          "dialogues": ["menu/promo_1", "menu/promo_2", "menu/promo_3"],
          "gameLinks": ["https://example.com/a", "https://example.com/b", "https://example.com/c"],
          "PromoCanvas": "PromoCanvas" } ] } ] })";
}
// Objects already marked destroyed can still be in the world's list, so they are left out;
// counting them would make a removed event system look like a second one.
int event_systems(engine::World& w) {
    int n = 0;
    for (auto& o : w.objects())
        if (!o->destroyed() && o->get_component<engine::EventSystem>()) ++n;
    return n;
}
}  // namespace

TEST_F(Menus, CrossPromotionShowsEachPictureAndItsLinkMatches) {
    const std::vector<std::string> links = {"https://example.com/a", "https://example.com/b", "https://example.com/c"};
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // Seeded before the load, because the pick is drawn from the world's generator while the
        // scene starts. The same seed gives the same picture on every run.
        g.world().random().seed(seed);
        ASSERT_TRUE(g.load_json(promo_scene(true)));
        g.frames(1);
        auto* promo = g.find("Promo")->get_component<CrossPromotions>();
        auto* panel = g.find("PromoCanvas")->find_child("Panel");
        ASSERT_TRUE(panel->active_self());
        const int pick = promo->active_number();
        seen.insert(pick);
        // The picture and, below, the link are both looked up with the one pick, so a mismatch
        // between the two lists would show here or there.
        EXPECT_EQ(panel->get_component<engine::UiImage>()->sprite, promo->dialogues[pick]);
        // The recorder lives through all thirty rounds; without clearing, the comparison would
        // include the links of earlier ones.
        spy->opened.clear();
        promo->clickOnLink();
        EXPECT_EQ(spy->opened, (std::vector<std::string>{links[pick]}));
        EXPECT_FALSE(panel->active_self());
        EXPECT_EQ(g.find("PromoCanvas"), nullptr);
    }
    // All three pictures have to turn up over the thirty seeds, so no entry of the list is out of
    // the draw's reach, the last one included.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Menus, CrossPromotionAddsAnEventSystemOnlyWhenTheSceneHasNone) {
    for (bool has : {true, false}) {
        SCOPED_TRACE(has);
        ASSERT_TRUE(g.load_json(promo_scene(has)));
        g.frames(2);
        // One in both cases, for different reasons: an existing event system must not be doubled,
        // and a missing one must be added from the prefab.
        EXPECT_EQ(event_systems(g.world()), 1);
    }
}

TEST_F(Menus, GamesLinkReopensWithANewPickAndCloseOpensNothing) {
    ASSERT_TRUE(g.load_json(promo_scene(true)));
    g.frames(1);
    auto* promo = g.find("Promo")->get_component<CrossPromotions>();
    promo->CloseAds();
    EXPECT_TRUE(spy->opened.empty());
    EXPECT_EQ(g.find("PromoCanvas"), nullptr);
    // Links is a separate object outside the canvas, so it can still be found and used after the
    // canvas has been hidden.
    auto* links = g.find("Links")->get_component<GamesLink>();
    links->openDialogue();
    // The canvas stays hidden, but the panel itself is shown again with the new pick.
    auto* panel = links->promotionObject.get();
    // Reads the panel's own flag, not whether its parents are active, so it holds even under the
    // hidden canvas.
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(panel->get_component<engine::UiImage>()->sprite, links->dialogues[links->active_number()]);
}

namespace {
// Interface objects sit on the 960 x 640 canvas: 100 canvas units to a world unit.
engine::Vec2 ui_where(TestGame& g, const std::string& name) {
    const engine::Vec2 p = g.where(name);
    return {p.x / 100, p.y / 100};
}
}  // namespace

// The back key belongs to the gallery in front: it closes the gallery and brings back its
// buttons, and the exit pop-up stays closed; the next back press is the menu's again.
TEST_F(Menus, BackInTheGalleryClosesItAndOpensNoPopUp) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(3);
    // Both points are noted while the buttons are visible. Opening the gallery hides them, and the
    // later taps reuse these points.
    const engine::Vec2 camera = ui_where(g, "CameraButton"), gallery = ui_where(g, "GalleryButton");
    g.child_tap(camera.x, camera.y);
    g.seconds(0.6);
    g.child_tap(gallery.x, gallery.y);
    ASSERT_TRUE(g.find("GalleryCanvas")) << "the gallery opens";
    // The button that opened the gallery is hidden while it is open, so its return below is proof
    // of the closing.
    ASSERT_FALSE(g.find("GalleryButton"));
    g.seconds(0.6);
    g.escape();
    g.seconds(0.3);
    EXPECT_FALSE(g.find("GalleryCanvas")) << "back closes the gallery";
    EXPECT_TRUE(g.find("GalleryButton")) << "and its buttons come back";
    EXPECT_FALSE(pop_up_bg()->active_self()) << "no exit pop-up over it";
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 0);
    // The gallery's buttons answer again: it reopens, and back closes it once more.
    g.child_tap(gallery.x, gallery.y);
    EXPECT_TRUE(g.find("GalleryCanvas"));
    g.escape();
    g.seconds(0.3);
    EXPECT_FALSE(g.find("GalleryCanvas"));
    EXPECT_FALSE(pop_up_bg()->active_self());
    // The third press, and the first with no gallery in front. It shows that the gallery gives the
    // key back and does not keep swallowing it.
    g.escape();
    g.seconds(0.1);
    EXPECT_TRUE(pop_up_bg()->active_self()) << "with the gallery closed, back opens the pop-up";
}

// With the exit pop-up open, only its own buttons react: taps on the menu's push buttons,
// interface buttons and the panel's blank parts do nothing, and the menu is dimmed.
TEST_F(Menus, TheOpenPopUpIsModalOverADimmedMenu) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    // Gathered before the pop-up opens, because it hides PlayButton, which could then no longer be
    // looked up. Interface positions are converted to world units so that the taps share one
    // coordinate system.
    const engine::Vec2 privacy = g.where("PrivacyButton"), camera = ui_where(g, "CameraButton"),
                       gallery = ui_where(g, "GalleryButton"), video = ui_where(g, "Video_Button_1"),
                       play = g.where("PlayButton");
    hold_escape(1);
    ASSERT_TRUE(pop_up_bg()->active_self());
    EXPECT_TRUE(g.find("ExitDim")) << "the menu behind is dimmed";
    struct Tap { const char* what; engine::Vec2 at; };
    for (const Tap t : {Tap{"privacy", privacy}, Tap{"camera", camera}, Tap{"gallery", gallery},
                        Tap{"video button", video}, Tap{"where play was", play}, Tap{"panel edge", {0, -1.9f}}}) {
        SCOPED_TRACE(t.what);
        g.child_tap(t.at.x, t.at.y);
        // Longer than the half-second delay of the menu's links, so a tap that got through would
        // have had its effect by the time of the checks.
        g.seconds(0.6);
        // Each check here covers one way a tap could leak: a link, the gallery, a scene change, an
        // ad, or the pop-up closing by itself.
        EXPECT_TRUE(spy->opened.empty());
        EXPECT_FALSE(g.find("GalleryCanvas"));
        EXPECT_TRUE(g.world().pending_scene().empty());
        EXPECT_FALSE(g.session().ads().full_screen_open());
        EXPECT_TRUE(pop_up_bg()->active_self());
    }
    const engine::Vec2 rate = ui_where(g, "RateButton");
    g.child_tap(rate.x, rate.y);
    EXPECT_EQ(spy->opened, std::vector<std::string>{exit_pop_up().RateUs_Android}) << "its own buttons work";
    const engine::Vec2 no = ui_where(g, "NoButton");
    g.child_tap(no.x, no.y);
    EXPECT_FALSE(pop_up_bg()->active_self());
    EXPECT_FALSE(g.find("ExitDim"));
    g.child_tap(privacy.x, privacy.y);
    g.seconds(0.3);
    // The pop-up's rate link and now the policy page. The taps made while it was open were
    // dropped, not saved up for later.
    EXPECT_EQ(spy->opened.size(), 2u) << "closed, the menu answers again";
}

// The pop-up's rate and more-fun buttons sit inside its panel.
TEST_F(Menus, ThePopUpsButtonsSitInsideItsPanel) {
    ASSERT_TRUE(g.load("MainScene"));
    g.frames(1);
    hold_escape(1);
    const auto& assets = g.world().assets();
    // Sprite sizes are in world units, as are the positions from ui_where, so the two can be added
    // and compared directly.
    const engine::Vec2 panel = assets.sprite_size("menu/exit_panel");
    const engine::Vec2 centre = ui_where(g, "ExitPopBg");
    for (const char* name : {"YesButton", "NoButton", "RateButton", "MoreFunButton"}) {
        SCOPED_TRACE(name);
        auto* o = g.find(name);
        const engine::Vec2 size = assets.sprite_size(o->get_component<engine::UiImage>()->sprite.name);
        // The x scale serves for width and height alike, which holds as long as these buttons are
        // scaled evenly.
        const float s = o->local_scale().x;
        const engine::Vec2 at = ui_where(g, name);
        // Distance from the panel's centre plus half the button's width must not exceed half the
        // panel's width. Using the absolute distance covers the left and right edges with one
        // check.
        EXPECT_LE(std::abs(at.x - centre.x) + size.x * s / 2, panel.x / 2);
        EXPECT_LE(std::abs(at.y - centre.y) + size.y * s / 2, panel.y / 2);
    }
}

// Back pressed at any moment of the entrance: once the pop-up is closed again, every
// button ends in its place and answers a tap.
TEST_F(Menus, BackDuringTheEntranceStillBringsEveryButtonToItsPlace) {
    // The moments catch different stages: at 0.3 s play is still on its way in, and at 1.7 s
    // MoreGames has begun its bounce (1.5 s) while RateUs is still waiting for 2.0 s.
    for (double when : {0.3, 1.2, 1.7}) {
        SCOPED_TRACE(when);
        TestGame fresh;
        ASSERT_TRUE(fresh.load("MainScene"));
        fresh.seconds(when);
        fresh.escape();
        fresh.seconds(0.3);
        // Closing shows the buttons again. Tweens cut short or not yet started when they were
        // hidden must still end at the proper places.
        fresh.find("ExitPopUp")->send_action("NoButton");
        fresh.seconds(2.5);
        EXPECT_NEAR(fresh.where("PlayButton").x, -2.21, 1e-3);
        EXPECT_NEAR(fresh.where("MoreGames").x, -0.94, 1e-3);
        EXPECT_NEAR(fresh.where("MoreGames").y, -1.32, 1e-3);
        EXPECT_NEAR(fresh.where("RateUs").x, -3.58, 1e-3);
        EXPECT_NEAR(fresh.where("RateUs").y, -1.32, 1e-3);
    }
}

// The point where play and more-games used to meet, tapped through play's swing: one
// tap, one button.
TEST_F(Menus, ATapStartsAtMostOneMenuButton) {
    // Quarter-second steps from the end of the entrance catch play at different angles of its
    // swing, since its touch area turns with it.
    for (double when : {2.1, 2.35, 2.6, 2.85}) {
        SCOPED_TRACE(when);
        TestGame fresh;
        // Declared after the game and so destroyed before it, which is why the session's services
        // are put back at the end of each round.
        RecordingServices rec(*fresh.world().services());
        fresh.world().set_services(&rec);
        ASSERT_TRUE(fresh.load("MainScene"));
        fresh.seconds(when);
        fresh.child_tap(-1.4f, -0.75f);
        fresh.seconds(0.6);
        // A link button shows up as an opened address and play as a pending scene, so the sum is
        // the number of buttons the tap started. Zero is fine: the point may lie between them.
        const int started = static_cast<int>(rec.opened.size()) + (fresh.world().pending_scene().empty() ? 0 : 1);
        EXPECT_LE(started, 1);
        fresh.world().set_services(&fresh.session().services());
    }
}

// The top-right banner keeps clear of every control, and a tap on it reaches nothing else.
TEST_F(Menus, TheBannerCoversNoControlAndKeepsItsTaps) {
    ASSERT_TRUE(g.load_with_ads("MainScene"));
    g.seconds(3);
    auto& nets = g.session().ads();
    std::vector<engine::DrawOverlay> banners;
    nets.admob().overlays(banners);
    ASSERT_EQ(banners.size(), 1u);
    const auto& b = banners[0];
    const float win_w = g.world().input().window_w, win_h = g.world().input().window_h;
    auto on_banner = [&](engine::Vec2 world) {
        // Goes from world units to pixels to fractions of the window, because banner rectangles
        // are given in fractions of the screen.
        const engine::Vec2 px = g.world().world_to_screen({world.x, world.y, 0});
        const float x = px.x / win_w, y = px.y / win_h;
        return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
    };
    const auto& assets = g.world().assets();
    for (auto& o : g.world().objects()) {
        // Hidden controls cannot be tapped, so the banner may lie over the places where they would
        // be.
        if (!o->active_in_hierarchy()) continue;
        const bool ui = o->get_component<engine::UiButton>() != nullptr;
        if (!ui && !o->get_component<VexaButton>()) continue;
        SCOPED_TRACE(o->path());
        engine::Vec2 size;
        // An image with a size of its own gives it in canvas units, 100 to a world unit; without
        // one, the sprite's natural size counts.
        if (auto* img = o->get_component<engine::UiImage>()) size = img->size.x > 0 ? engine::Vec2{img->size.x / 100, img->size.y / 100} : assets.sprite_size(img->sprite.name);
        if (auto* sr = o->get_component<engine::SpriteRenderer>()) size = assets.sprite_size(sr->sprite.name);
        const engine::Vec2 c = ui ? ui_where(g, o->name()) : g.where(o->name());
        const engine::Vec2 h{size.x * o->lossy_scale().x / 2, size.y * o->lossy_scale().y / 2};
        // Only the four corners and the centre are tested, which suffices while the banner is not
        // so small that it fits between them.
        for (engine::Vec2 corner : {engine::Vec2{c.x - h.x, c.y - h.y}, engine::Vec2{c.x + h.x, c.y - h.y},
                                    engine::Vec2{c.x - h.x, c.y + h.y}, engine::Vec2{c.x + h.x, c.y + h.y}, c})
            EXPECT_FALSE(on_banner(corner)) << corner.x << ", " << corner.y;
    }
    // A tap on the banner over the gallery corner of the screen: the banner's alone.
    const float bx = (b.x + b.w * 0.5f) * win_w, by = (b.y + b.h * 0.5f) * win_h;
    // The banner's centre is turned back into world units, as the tap helper takes a world point
    // and not a pixel.
    const engine::Vec3 at = g.world().screen_to_world({bx, by});
    // The folder is listed before and after the tap, so a tap that fell through and saved a
    // picture would show as an extra file.
    const auto pictures = g.world().services()->list_files(g.world().services()->data_folder() + "/", "*.png");
    g.child_tap(at.x, at.y);
    g.seconds(0.5);
    EXPECT_EQ(g.world().services()->list_files(g.world().services()->data_folder() + "/", "*.png"), pictures);
    EXPECT_FALSE(g.find("GalleryCanvas"));
    EXPECT_TRUE(spy->opened.empty());
    EXPECT_EQ(g.log_count("HandleAdLeavingApplication event received"), 0) << "the banner's own events are AdMob's";
}

// The content check reports push buttons that one tap could press together: overlapping,
// at equal depth, shown at the same time.
TEST(MenuContentCheck, ReportsOverlappingPushButtonsShownTogetherAtEqualDepth) {
    struct Case { const char* name; const char* second; bool reported; };
    // The boxes are 1 x 1 and A sits at the origin. An offset of (0.9, 0.5) leaves an overlap of
    // 0.1 x 0.5, 1.1 leaves a gap of 0.1, and a z of -1 overlaps fully but at another depth.
    const Case cases[] = {
        {"overlapping", R"("position": [0.9, 0.5])", true},
        {"side by side", R"("position": [1.1, 0])", false},
        {"in front", R"("position": [0.5, 0, -1])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = testing_support::make_temp_dir("overlap");
        std::filesystem::create_directories(root / "scenes");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the library reads it.
        std::ofstream(root / "scenes" / "TitleScene.json") << R"({ "objects": [] })";  // a content folder needs its title
        std::ofstream(root / "scenes" / "Buttons.json") << R"({ "objects": [
          { "name": "Target", "components": [ { "type": "PrivacyPolicy" } ] },
          { "name": "A", "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
              { "type": "VexaButton", "targetObject": "Target", "ActionUp": "clickOnPrivacyPolicy" } ] },
          { "name": "B", )" << c.second << R"(, "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
              { "type": "VexaButton", "targetObject": "Target", "ActionUp": "clickOnPrivacyPolicy" } ] },
          // Under a hidden panel: shown only when the others may be hidden, never checked against them.
          { "name": "Panel", "active": false, "children": [
            { "name": "C", "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
                { "type": "VexaButton", "targetObject": "Target", "ActionUp": "clickOnPrivacyPolicy" } ] } ] } ] })";
        engine::ContentLibrary lib(root.string());
        const auto errors = lib.check_all();
        // The exact count matters: C lies on the same spot as A under the hidden panel, and
        // comparing it would add further errors.
        ASSERT_EQ(errors.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            // A pair is reported once, on the first of the two buttons, with the other named in
            // quotes in the message.
            EXPECT_EQ(errors[0].object, "A");
            EXPECT_NE(errors[0].message.find("\"B\""), std::string::npos) << errors[0].text();
        }
        std::filesystem::remove_all(root);
    }
}

// Step buttons parked side by side beyond the view slide in one at a time: out of reach where
// they wait, they are not compared; the same pair in view is.
TEST(MenuContentCheck, ButtonsParkedBeyondTheWidestViewAreNotCompared) {
    for (const float x : {8.0f, 2.0f}) {
        SCOPED_TRACE(x);
        const auto root = testing_support::make_temp_dir("parked");
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "TitleScene.json") << R"({ "objects": [] })";
        // Both buttons get the same point, so they overlap completely and only their distance from
        // the view can decide whether they are compared.
        const std::string at = "[" + std::to_string(x) + ", 0]";
        std::ofstream(root / "scenes" / "Steps.json") << R"({ "objects": [
          { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [ { "type": "Camera", "aspect": 1.5, "max_aspect": 1.75 } ] },
          { "name": "Target", "components": [ { "type": "PrivacyPolicy" } ] },
          { "name": "A", "position": )" + at + R"(, "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
              { "type": "VexaButton", "targetObject": "Target", "ActionUp": "clickOnPrivacyPolicy" } ] },
          { "name": "B", "position": )" + at + R"(, "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
              { "type": "VexaButton", "targetObject": "Target", "ActionUp": "clickOnPrivacyPolicy" } ] } ] })";
        engine::ContentLibrary lib(root.string());
        // 5.6 is 1.75 times 3.2, the half-width of a view 6.4 units high at the camera's
        // max_aspect. At 8 the boxes begin at 7.5, outside it; at 2 they lie well within.
        EXPECT_EQ(lib.check_all().size(), x > 5.6f ? 0u : 1u);
        std::filesystem::remove_all(root);
    }
}

// Every button of the menu answers a press with a sound: the click, or the shutter for
// the camera.
TEST_F(Menus, EveryMenuButtonClicks) {
    // The ui flag chooses how the position is read: interface buttons sit in canvas units and need
    // converting, sprite buttons are already in world units.
    struct Press { const char* button; bool ui; const char* sound; };
    const Press presses[] = {{"PlayButton", false, "sfx/click_1"}, {"MoreGames", false, "sfx/click_1"},
                             {"RateUs", false, "sfx/click_1"},     {"PrivacyButton", false, "sfx/click_1"},
                             {"GalleryButton", true, "sfx/click_1"}, {"CameraButton", true, "sfx/shutter"}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        // A new game for each button, since a press may leave the scene or hide the others.
        TestGame fresh;
        RecordingServices rec(*fresh.world().services());  // the links open nothing
        fresh.world().set_services(&rec);
        ASSERT_TRUE(fresh.load("MainScene"));
        fresh.seconds(2.5);
        auto* audio = &fresh.backend().null_audio();  // under the parent settings' sound switch
        ASSERT_NE(audio, nullptr);
        // The entrance and the music may have played sounds already, so only what is added after
        // this count is put down to the press.
        const std::size_t before = audio->played().size();
        const engine::Vec2 at = p.ui ? ui_where(fresh, p.button) : fresh.where(p.button);
        fresh.child_tap(at.x, at.y);
        fresh.seconds(0.1);
        const std::vector<std::string> after(audio->played().begin() + static_cast<long>(before), audio->played().end());
        // The sound has to be among the new ones but need not be the only one, so other audio in
        // the same tenth of a second does no harm.
        EXPECT_NE(std::find(after.begin(), after.end(), p.sound), after.end());
        fresh.world().set_services(&fresh.session().services());
    }
}

// A tap on a full-screen ad reaches nothing of the menu underneath, and away from the ad's
// own panel it is no click on the ad either.
TEST_F(Menus, ATapOnAFullScreenAdReachesNothingUnderneath) {
    ASSERT_TRUE(g.load_with_ads("MainScene"));
    g.seconds(3);
    // Shown directly, with the menu still loaded and active underneath, so the buttons keep their
    // positions and could react if a tap got through.
    AdsManager::instance.get()->ShowMediationInterstatial();  // as a play scene's break would
    ASSERT_TRUE(g.session().ads().full_screen_open());
    // A starting count, so events logged before the taps do not matter. The two messages are added
    // up because either would mean that the ad was clicked.
    const int clicks = g.log_count("Interstitial ad clicked.") + g.log_count("HandleAdLeavingApplication event received");
    for (const char* name : {"PrivacyButton", "RateUs", "MoreGames"}) {  // all outside the ad's panel
        SCOPED_TRACE(name);
        const engine::Vec2 at = g.where(name);
        g.child_tap(at.x, at.y);
        g.seconds(0.3);
    }
    EXPECT_TRUE(spy->opened.empty());
    EXPECT_TRUE(g.world().pending_scene().empty());
    // The ad must still be open after the taps; had one closed it, the later taps would have gone
    // to an uncovered menu.
    EXPECT_TRUE(g.session().ads().full_screen_open());
    EXPECT_EQ(g.log_count("Interstitial ad clicked.") + g.log_count("HandleAdLeavingApplication event received"), clicks);
}
