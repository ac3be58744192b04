// The loading screen: destinations, the interstitial at 80 percent, the percentage text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "platform/ads/sim_ad_networks.h"
#include "support/harness.h"

using testing_support::TestGame;

namespace {
const std::string kShowed = ".....................Google Interstitial Showed.....................";
const std::string kLoading = ".....................Loading The Desired Scene.....................";

std::string percent(TestGame& g) {
    return g.find("Canvas")->find_child("Percent")->get_component<engine::UiText>()->text;
}
}  // namespace

// The interstitial is the simulated ad screen itself: open from 80 percent of the bar on,
// still showing over the scene that follows, and never on the way to the other scenes.
TEST(LoadingScene, EachSceneNumberLeadsToItsSceneWithTheInterstitialOnlyFor135) {
    struct Row { int number; const char* scene; bool interstitial; };
    const Row rows[] = {{0, "MainScene", false},          {1, "HandSpaScene", true},  {2, "Nail_Art_Scene", false},
                        {3, "DressUpScenes", true},       {4, "RoomDecorationSCene", false},
                        {5, "LastScene", true},           {6, "MainScene", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        TestGame g;
        LoadingScene::SceneNumber = r.number;
        ASSERT_TRUE(g.load_with_ads("LoadingScene", 1.0));  // the ads have filled by now
        const auto& ads = g.session().ads();
        g.seconds(3.9);
        EXPECT_FALSE(ads.full_screen_open());
        g.seconds(0.2);
        EXPECT_EQ(ads.full_screen_open(), r.interstitial);
        EXPECT_EQ(g.log_count(kShowed), r.interstitial ? 1 : 0);
        EXPECT_EQ(g.world().scene_name(), "LoadingScene");
        g.seconds(1.0);
        EXPECT_EQ(g.world().scene_name(), r.scene);
        EXPECT_EQ(ads.full_screen_open(), r.interstitial);
        EXPECT_EQ(g.log_count(kShowed), r.interstitial ? 1 : 0);
        EXPECT_EQ(g.log_count(kLoading), 1);
        EXPECT_EQ(LoadingScene::SceneNumber, r.number);  // the loading screen never changes it
    }
}

TEST(LoadingScene, ShowsZeroFirstAndHundredAtTheEndAndLoadsOnce) {
    TestGame g;
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(g.load("LoadingScene"));
    g.frames(1);
    EXPECT_EQ(percent(g), "0");
    // Stay on a full bar: with an unknown destination nothing is loaded.
    LoadingScene::SceneNumber = 7;
    g.seconds(6);
    EXPECT_EQ(percent(g), "100");
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_EQ(g.log_count(kLoading), 1);  // written once, even though nothing loads
    g.seconds(1);
    EXPECT_EQ(g.log_count(kLoading), 1);
}

TEST(LoadingScene, NumbersOutsideTheTableLoadNothing) {
    for (int n : {-1, 7, 1000}) {
        TestGame g;
        LoadingScene::SceneNumber = n;
        ASSERT_TRUE(g.load("LoadingScene"));
        g.seconds(6);
        EXPECT_EQ(g.world().scene_name(), "LoadingScene");
        EXPECT_EQ(g.log_count(kShowed), 0);
    }
}

TEST(LoadingScene, ALongFrameJumpsToFullAsksOnceAndLoadsInTheNextFrame) {
    TestGame g;
    LoadingScene::SceneNumber = 3;
    ASSERT_TRUE(g.load("LoadingScene"));
    g.seconds(1);  // bar at about 0.2
    g.backend().inject_long_frame(10);
    g.frames(1);
    auto* bar = g.find("Canvas")->find_child("Bar")->get_component<engine::UiImage>();
    EXPECT_EQ(bar->fill_amount(), 1.0f);  // never beyond full
    EXPECT_EQ(g.log_count(kShowed), 1);
    EXPECT_EQ(percent(g), "100");
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    g.frames(1);
    EXPECT_EQ(g.world().scene_name(), "DressUpScenes");
    EXPECT_EQ(g.log_count(kShowed), 1);
}

TEST(LoadingScene, TheChainStartsAtTheMainMenu) {
    // The title screen loads the loading screen without writing the number: 0 at start.
    TestGame g;
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(g.load("LoadingScene"));
    g.seconds(5.1);
    EXPECT_EQ(g.world().scene_name(), "MainScene");
}

namespace {
const char* kAdObject = R"({ "objects": [
  { "name": "Ads", "components": [ { "type": "TovrinAds", "AndroidAppID": "%APP%", "AndroidBannerID": "b",
    "FBAndroidRewardedID": "fbr", "ZentroAndroidID": "z", "IOSAppID": "ios-only" } ] } ] })";

std::string with_app(std::string s, const std::string& app) { return s.replace(s.find("%APP%"), 5, app); }
}  // namespace

TEST(TovrinAds, TheFirstCopyStaysInstanceAndLaterCopiesRewriteIdsAndGo) {
    TovrinAds::instance.reset();
    TestGame g;
    ASSERT_TRUE(g.load_json(with_app(kAdObject, "app-1")));
    TovrinAds* first = TovrinAds::instance.get();
    ASSERT_NE(first, nullptr);
    g.world().dont_destroy_on_load(first->game_object());
    EXPECT_EQ(TovrinAds::app_id, "app-1");
    EXPECT_EQ(TovrinAds::fb_rewarded_id, "fbr");
    EXPECT_EQ(TovrinAds::zentro_ad_id, "z");
    // The scene that holds the ad object is loaded again.
    ASSERT_TRUE(g.load_json(with_app(kAdObject, "app-2"), "Again"));
    EXPECT_EQ(TovrinAds::instance.get(), first);
    EXPECT_EQ(TovrinAds::app_id, "app-2");  // rewritten by the copy before it goes
    g.frames(1);
    int ad_objects = 0;
    for (auto& o : g.world().objects()) ad_objects += o->name() == "Ads" && !o->destroyed();
    EXPECT_EQ(ad_objects, 1);
}

TEST(TovrinAds, WithoutAnAdManagerRequestsDoNothingButTheLogLines) {
    TovrinAds::instance.reset();
    TestGame g;
    ASSERT_TRUE(g.load_json(with_app(kAdObject, "a")));
    auto* ads = TovrinAds::instance.get();
    for (int p = 0; p <= 7; ++p) ads->ShowBanner(p);
    ads->Hide_Banner();
    ads->Default_Hide_Banner();
    ads->Show_Interstatial();
    ads->Show_Rewarded_Video();
    ads->Show_Mediation_Interstatial();
    ads->Show_Zentro_video_Ad();
    EXPECT_EQ(g.log_count("Default Banner"), 0);
    ads->ShowBanner(8);
    ads->ShowBanner(-1);
    EXPECT_EQ(g.log_count("Default Banner"), 2);
    ads->Show_Mediation_Banner(TovrinAds::TopLeft);
    EXPECT_EQ(g.log_count("Default Mediation Banner"), 1);
    EXPECT_TRUE(g.session().ads().requests().empty());
}

// The next scene's sprites are prepared while the bar fills, long before the scene loads.
TEST(LoadingScene, TheNextScenesSpritesArePreparedWhileTheBarFills) {
    TestGame g;
    std::vector<engine::SpriteUse> prepared;
    g.world().hooks().preload_sprites = [&](const std::vector<engine::SpriteUse>& s) {
        prepared.insert(prepared.end(), s.begin(), s.end());
    };
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(g.load("LoadingScene"));
    const auto menu = g.session().content().sprites_of_scene("MainScene");
    ASSERT_FALSE(menu.empty());
    prepared.clear();
    g.frames(3);
    EXPECT_EQ(prepared, menu);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
}

// What a scene shows is prepared before what it only offers, at the size it shows it: the
// nail art scene's palm (drawn at half its size) and fingers come before the backgrounds a
// child may switch to later, and the background button's icon is a small picture.
TEST(LoadingScene, AScenesShownSpritesArePreparedFirstAtTheSizeTheyAreShownAt) {
    TestGame g;
    const auto uses = g.session().content().sprites_of_scene("Nail_Art_Scene");
    const auto use = [&](const std::string& s) {
        const auto it = std::find_if(uses.begin(), uses.end(), [&](const engine::SpriteUse& u) { return u.name == s; });
        return it == uses.end() ? nullptr : &*it;
    };
    ASSERT_NE(use("nailart/bg_9"), nullptr);
    EXPECT_FALSE(use("nailart/bg_9")->shown);
    for (const char* shown : {"nailart/bg_1", "nailart/palm", "nailart/finger_5", "nailart/bg_2"}) {
        ASSERT_NE(use(shown), nullptr) << shown;
        EXPECT_TRUE(use(shown)->shown) << shown;
    }
    EXPECT_GE(use("nailart/bg_1")->scale, 1.0f);
    EXPECT_NEAR(use("nailart/palm")->scale, 0.5f, 1e-4f);
    EXPECT_LT(use("nailart/bg_2")->scale, 0.1f);  // only the 84 x 48 icon shows it
    // Every shown sprite before every offered one, and each once.
    const auto first_offered = std::find_if(uses.begin(), uses.end(), [](const engine::SpriteUse& u) { return !u.shown; });
    EXPECT_TRUE(std::all_of(first_offered, uses.end(), [](const engine::SpriteUse& u) { return !u.shown; }));
    std::set<std::string> names;
    for (const auto& u : uses) names.insert(u.name);
    EXPECT_EQ(names.size(), uses.size());
}
