// Title screen, main menu, exit pop-up, title fade and cross-promotion, by input.
#include <gtest/gtest.h>

#include <set>

#include "ads/ads_manager.h"
#include "app/desktop_services.h"
#include "flow/ambient.h"
#include "flow/cross_promotions.h"
#include "flow/loading_scene.h"
#include "flow/menus.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "support/harness.h"

using testing_support::TestGame;

namespace {

// Stands in for the system services: records the addresses opened and quits asked for.
class RecordingServices : public engine::SystemServices {
public:
    explicit RecordingServices(engine::SystemServices& real) : real_(real) {}
    std::vector<std::string> opened;
    int quits = 0;
    std::string data_folder() const override { return real_.data_folder(); }
    std::vector<std::string> list_files(const std::string& f, const std::string& p) const override { return real_.list_files(f, p); }
    std::optional<engine::Image> load_png(const std::string& p) const override { return real_.load_png(p); }
    void save_png_async(engine::Image i, const std::string& p, std::function<void(bool)> d) override {
        real_.save_png_async(std::move(i), p, std::move(d));
    }
    std::optional<std::int32_t> get_int(const std::string& k) const override { return real_.get_int(k); }
    void set_int(const std::string& k, std::int32_t v) override { real_.set_int(k, v); }
    engine::NetworkReachability reachability() const override { return real_.reachability(); }
    void open_url(const std::string& a) override { opened.push_back(a); }
    void quit() override { ++quits; }

private:
    engine::SystemServices& real_;
};

struct Menus : ::testing::Test {
    TestGame g;
    std::unique_ptr<RecordingServices> spy;
    void SetUp() override {
        LoadingScene::SceneNumber = 0;
        spy = std::make_unique<RecordingServices>(*g.world().services());
        g.world().hooks().services = spy.get();
    }
    void TearDown() override { g.world().hooks().services = &g.session().services(); }
    void tap_object(const std::string& name) {
        auto* o = g.find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto p = o->world_position();
        g.tap(p.x, p.y);
    }
    void hold_escape(int frames) {
        for (int i = 0; i < frames; ++i) g.escape();
    }
    engine::GameObject* pop_up_bg() { return g.find("ExitCanvas")->find_child("ExitPopBg"); }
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
    g.seconds(5.2);
    ASSERT_EQ(g.world().scene_name(), "MainScene");
    EXPECT_NE(g.find("Music"), nullptr);  // the music lives on
    g.seconds(2.5);
    tap_object("PlayButton");
    g.seconds(0.5);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 1);
    g.seconds(5.2);
    EXPECT_EQ(g.world().scene_name(), "HandSpaScene");
}

TEST_F(Menus, TitleRateAndMoreOpenTheirConfiguredPagesHalfASecondLater) {
    ASSERT_TRUE(g.load("TitleScene"));
    g.seconds(2.5);
    const auto& s1 = *g.find("ScriptObject")->get_component<Scene_1>();
    tap_object("RateUs");
    g.seconds(0.3);
    EXPECT_TRUE(spy->opened.empty());
    g.seconds(0.4);
    tap_object("MoreGames");
    g.seconds(0.8);
    EXPECT_EQ(spy->opened, (std::vector<std::string>{s1.promoted_game_url, s1.developer_catalogue_url}));
    EXPECT_EQ(g.world().scene_name(), "TitleScene");
}

TEST_F(Menus, MenuPlayWorksWhileTheEntranceRuns) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.8);
    auto* play = g.find("PlayButton");
    ASSERT_TRUE(g.world().tweens().runner.running(play->id(), engine::TweenKind::MoveTo));
    tap_object("PlayButton");
    g.seconds(0.2);
    EXPECT_EQ(g.world().pending_scene().empty() ? g.world().scene_name() : g.world().pending_scene(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

TEST_F(Menus, MenuEntranceEndsWithTheButtonsInPlaceAndPlaySwinging) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.1);
    EXPECT_NEAR(g.find("PlayButton")->world_position().x, -2.21, 1e-3);
    EXPECT_NEAR(g.find("MoreGames")->world_position().x, -0.94, 1e-3);
    EXPECT_NEAR(g.find("MoreGames")->world_position().y, -1.32, 1e-3);
    EXPECT_NEAR(g.find("RateUs")->world_position().x, -3.58, 1e-3);
    EXPECT_TRUE(g.find("ads")->active_self());
    EXPECT_TRUE(g.world().tweens().runner.running(g.find("PlayButton")->id(), engine::TweenKind::RotateTo));
    tap_object("RateUs");
    tap_object("MoreGames");
    g.seconds(0.5);
    const auto& pbs = *g.find("ScriptObject")->get_component<PlayButtonScript>();
    EXPECT_EQ(spy->opened, (std::vector<std::string>{pbs.rate_us_url, pbs.more_games_url}));
}

TEST_F(Menus, MenuAsksForTheTopRightBannerTwoSecondsIn) {
    ASSERT_TRUE(g.load("TitleScene"));  // holds the ad object, which stays for the menu
    g.seconds(0.5);
    ASSERT_TRUE(g.load("MainScene"));
    const auto* before = AdsManager::bannerView.get();
    ASSERT_NE(before, nullptr);
    g.seconds(1.95);
    EXPECT_EQ(AdsManager::bannerView.get(), before);
    g.seconds(0.1);
    EXPECT_NE(AdsManager::bannerView.get(), before);

    auto& admob = g.session().ads().admob();
    g.seconds(0.6);  // the simulated network fills it
    admob.wait_for_events();
    g.frames(2);
    ASSERT_EQ(admob.visible_banner_count(), 1u);
    std::vector<engine::DrawOverlay> shown;
    admob.overlays(shown);
    ASSERT_EQ(shown.size(), 1u);
    // Flush with the top right corner (overlays are in fractions of the screen).
    EXPECT_NEAR(shown[0].y, 0, 1e-3);
    EXPECT_NEAR(shown[0].x + shown[0].w, 1, 1e-3);
}

TEST_F(Menus, HoldingBackOpensThePopUpOnceWithOneTintAndNoThenReopenPicksAgain) {
    ASSERT_TRUE(g.load("MainScene"));
    exit_pop_up().arrayOfColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    g.seconds(0.5);
    EXPECT_FALSE(pop_up_bg()->active_self());
    hold_escape(1);
    const engine::Color first = pop_up_bg()->get_component<engine::UiImage>()->color;
    hold_escape(20);
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 1);
    EXPECT_TRUE(pop_up_bg()->active_self());
    EXPECT_EQ(pop_up_bg()->get_component<engine::UiImage>()->color, first);
    EXPECT_NE(first, engine::Color::white());
    for (const char* name : {"PlayButton", "RateUs", "MoreGames"}) EXPECT_EQ(g.find(name), nullptr) << name;

    g.find("ExitPopUp")->send_action("NoButton");
    EXPECT_FALSE(pop_up_bg()->active_self());
    EXPECT_EQ(pop_up_bg()->get_component<engine::UiImage>()->color, engine::Color::white());
    for (const char* name : {"PlayButton", "RateUs", "MoreGames"}) EXPECT_NE(g.find(name), nullptr) << name;

    // Every reopening picks from the list again: over many, more than one tint shows up.
    std::set<float> reds_greens;
    for (int i = 0; i < 12; ++i) {
        hold_escape(1);
        const auto c = pop_up_bg()->get_component<engine::UiImage>()->color;
        EXPECT_NE(c, engine::Color::white());
        reds_greens.insert(c.r * 2 + c.g);
        g.find("ExitPopUp")->send_action("NoButton");
    }
    EXPECT_GT(reds_greens.size(), 1u);
    EXPECT_EQ(g.log_count("Exit Button Pressed"), 13);
}

TEST_F(Menus, PopUpLinksLeaveItOpenAndYesQuits) {
    ASSERT_TRUE(g.load("MainScene"));
    g.frames(2);
    hold_escape(1);
    auto* obj = g.find("ExitPopUp");
    obj->send_action("rateButton");
    obj->send_action("moreFunButton");
    EXPECT_TRUE(pop_up_bg()->active_self());
    EXPECT_EQ(spy->opened, (std::vector<std::string>{exit_pop_up().RateUs_Android, exit_pop_up().MoreFun_Android}));
    EXPECT_EQ(spy->quits, 0);
    obj->send_action("YesButton");
    EXPECT_EQ(spy->quits, 1);
}

TEST_F(Menus, PopUpWithSomeMainPageObjectsUnsetHidesAndShowsTheRest) {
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
    EXPECT_NE(g.find("Play"), nullptr);
    g.find("Exit")->send_action("YesButton");  // no audio source or clip: only the quit
    EXPECT_EQ(spy->quits, 1);
}

TEST_F(Menus, PrivacyButtonOpensThePolicyPage) {
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.2);
    tap_object("PrivacyButton");
    g.seconds(0.3);
    ASSERT_EQ(spy->opened.size(), 1u);
    EXPECT_EQ(spy->opened[0], g.find("Privacy")->get_component<PrivacyPolicy>()->privacy_policy_url);
}

TEST_F(Menus, SceneAddressesReachTheOpenerAsOneArgumentAndOthersAreRefused) {
    std::vector<std::vector<std::string>> started;
    engine::DesktopServices desktop(g.data_dir(), [&](std::string_view l) { g.world().log().write(l); },
                                    [&](const std::vector<std::string>& argv) {
                                        started.push_back(argv);
                                        return true;
                                    });
    g.world().hooks().services = &desktop;

    // Every address the two menus carry is one the opener accepts.
    ASSERT_TRUE(g.load("TitleScene"));
    const auto& s1 = *g.find("ScriptObject")->get_component<Scene_1>();
    std::vector<std::string> addresses = {s1.promoted_game_url, s1.developer_catalogue_url};
    ASSERT_TRUE(g.load("MainScene"));
    const auto& pbs = *g.find("ScriptObject")->get_component<PlayButtonScript>();
    auto& pop = exit_pop_up();
    auto* privacy = g.find("Privacy")->get_component<PrivacyPolicy>();
    addresses.insert(addresses.end(), {pbs.rate_us_url, pbs.more_games_url, pop.RateUs_Android, pop.MoreFun_Android,
                                       privacy->privacy_policy_url});
    for (const auto& a : g.find("Promotions")->get_component<CrossPromotions>()->gameLinks) addresses.push_back(a);
    for (const auto& a : addresses) EXPECT_EQ(engine::check_address(a), "") << a;

    // A tap hands the opener exactly one argument, the address.
    g.seconds(2.1);
    tap_object("RateUs");
    g.seconds(0.3);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", pbs.rate_us_url}));

    // Anything but a web or store page never reaches it, and the refusal is logged.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "-h"}) {
        privacy->privacy_policy_url = bad;
        tap_object("PrivacyButton");
        g.seconds(0.5);  // past the button's pressed look, so the next tap is a new press
    }
    EXPECT_EQ(started.size(), 1u);
    int refusals = 0;
    for (const auto& l : g.world().log().lines()) refusals += l.starts_with("Refused to open address: ");
    EXPECT_EQ(refusals, 4);
}

namespace {
const char* kFadeScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Main" },
  { "name": "Buttons", "active": false },
  { "name": "black_bg", "components": [ { "type": "SpriteRenderer", "sprite": "title/black_bg" },
                                        { "type": "Camera_start", "Main": "Main", "Script_obj": "Buttons" } ] } ] })";
}  // namespace

TEST_F(Menus, TitleFadeTakesAHundredFramesThenShowsTheButtons) {
    ASSERT_TRUE(g.load_json(kFadeScene));
    auto* fade = g.find("black_bg")->get_component<Camera_start>();
    auto* sprite = g.find("black_bg")->get_component<engine::SpriteRenderer>();
    int frames_before = 0;
    while (!fade->start_ch && frames_before < 1000) { g.frames(1); ++frames_before; }
    ASSERT_TRUE(fade->start_ch);
    EXPECT_EQ(sprite->color.a, 1.0f);
    g.frames(99);
    EXPECT_NEAR(sprite->color.a, 0.01, 1e-4);
    EXPECT_EQ(g.find("Buttons"), nullptr);
    g.frames(1);  // the hundredth
    EXPECT_NE(g.find("Buttons"), nullptr);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_FALSE(fade->start_ch);
}

TEST_F(Menus, ClosingFadeZoomsOutOnceAndASecondClosingOnlyFades) {
    ASSERT_TRUE(g.load_json(kFadeScene));
    g.seconds(3.0);
    auto* fade = g.find("black_bg")->get_component<Camera_start>();
    auto* sprite = g.find("black_bg")->get_component<engine::SpriteRenderer>();
    auto* main = g.find("Main");
    fade->end_ch = true;
    g.frames(99);
    EXPECT_TRUE(fade->end_ch);
    g.frames(1);
    EXPECT_FALSE(fade->end_ch);
    EXPECT_EQ(sprite->color.a, 1.0f);
    g.seconds(1.0);
    EXPECT_NEAR(main->local_scale().x, 3, 1e-3);
    main->set_local_scale({1, 1, 1});
    fade->end_ch = true;
    g.frames(1);
    EXPECT_FALSE(fade->end_ch);
    EXPECT_FALSE(g.world().tweens().runner.running(main->id(), engine::TweenKind::ScaleTo));
    EXPECT_EQ(main->local_scale().x, 1.0f);
}

namespace {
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
        g.world().random().seed(seed);
        ASSERT_TRUE(g.load_json(promo_scene(true)));
        g.frames(1);
        auto* promo = g.find("Promo")->get_component<CrossPromotions>();
        auto* panel = g.find("PromoCanvas")->find_child("Panel");
        ASSERT_TRUE(panel->active_self());
        const int pick = promo->active_number();
        seen.insert(pick);
        EXPECT_EQ(panel->get_component<engine::UiImage>()->sprite, promo->dialogues[pick]);
        spy->opened.clear();
        promo->clickOnLink();
        EXPECT_EQ(spy->opened, (std::vector<std::string>{links[pick]}));
        EXPECT_FALSE(panel->active_self());
        EXPECT_EQ(g.find("PromoCanvas"), nullptr);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Menus, CrossPromotionAddsAnEventSystemOnlyWhenTheSceneHasNone) {
    for (bool has : {true, false}) {
        SCOPED_TRACE(has);
        ASSERT_TRUE(g.load_json(promo_scene(has)));
        g.frames(2);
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
    auto* links = g.find("Links")->get_component<GamesLink>();
    links->openDialogue();
    // The canvas stays hidden, but the panel itself is shown again with the new pick.
    auto* panel = links->promotionObject.get();
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(panel->get_component<engine::UiImage>()->sprite, links->dialogues[links->active_number()]);
}
