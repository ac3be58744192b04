// The ad manager against the simulated networks: start, banners, interstitials and their
// reloads, the mediated interstitial, the rewarded video's log lines, and AdMob's thread.
#include <mutex>
#include <thread>
#include <vector>

#include "ads_fixture.h"

using namespace ads_test;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;

// One second covers the start step and the first loads. The counts pin down what starting asks
// for: one banner and one interstitial from AdMob, one interstitial from Audience Network, and no
// rewarded video.
TEST(AdsManager, StartsTheNetworksWithTheObjectsIdsAndShowsNoBannerYet) {
    AdGame g;
    g.load();
    g.run(1);
    auto& nets = g.nets();
    EXPECT_TRUE(nets.admob().initialized());
    EXPECT_EQ(nets.admob().app_id(), "ca-app-pub-3940256099942544~3347511713");
    EXPECT_TRUE(nets.zentro().initialized());
    EXPECT_EQ(nets.zentro().game_id(), "1000001");
    EXPECT_FALSE(nets.zentro().test_mode());

    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Banner), 1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 1);
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 0) << "no rewarded video before a showing";
    // The view exists although nothing is on screen, so a non-null bannerView must not be read as
    // a visible banner.
    EXPECT_NE(AdsManager::bannerView, nullptr);
    EXPECT_EQ(nets.admob().visible_banner_count(), 0u) << "the default banner loads hidden";
    EXPECT_TRUE(AdsManager::interstitial->is_loaded());
    // isLoaded belongs to the Audience Network interstitial; the AdMob one is asked through
    // is_loaded() on the line before.
    EXPECT_TRUE(g.manager().isLoaded);
    EXPECT_EQ(g.count("HandleAdLoaded event received"), 1);
    EXPECT_EQ(g.count("Interstitial ad loaded."), 1);
    EXPECT_TRUE(g.world().find("AdObject")->persistent());
}

TEST(AdsManager, EveryRequestOfEveryNetworkIsChildDirected) {
    AdGame g;
    g.load();
    g.run(1);
    // Starting the manager does not ask for these formats, so they are requested by hand to bring
    // their requests into the list as well.
    g.manager().Load_RewardBasedVideo();
    g.manager().FB_Banner_Top();
    g.manager().Banner_Bottom_Smart();
    g.run(1);
    const auto all = g.nets().requests();
    // Sets a floor for the loop below, which would pass without checking anything if the list were
    // empty.
    ASSERT_GE(all.size(), 7u);  // banners, interstitials, rewarded, Zentro's two placements
    for (const auto& r : all) EXPECT_TRUE(r.child_directed) << to_string(r.network) << " " << to_string(r.format);
}

// The ad object is persistent, so it outlives the second scene load and meets the copy that scene
// brings. Comparing addresses shows that the manager and banner are the same ones as before, not
// equal replacements.
TEST(AdsManager, ASecondAdObjectGoesAndTheFirstKeepsItsAds) {
    AdGame g;
    g.load();
    g.run(1);
    AdsManager* first = &g.manager();
    auto* banner = AdsManager::bannerView.get();
    g.load("", "Again");
    g.run(0.5);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(AdsManager::bannerView.get(), banner);
    int objects = 0;
    // Objects already marked destroyed may still be in the list, so they are left out of the
    // count.
    for (auto& o : g.world().objects()) objects += o->name() == "AdObject" && !o->destroyed();
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 1) << "the copy never started";
}

TEST(AdsManager, ABannerAtANewPlaceLeavesOnlyTheNewOneVisible) {
    AdGame g;
    g.load();
    g.run(1);
    g.manager().Banner_Top_Right();
    g.run(1);
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 1u);
    g.manager().Banner_Bottom_Left();
    // Long enough for the old banner to go but too short for the new one to load, which makes the
    // gap between them visible. The full second that follows lets the new one appear.
    g.run(0.1);
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 0u) << "the old one is hidden before the new one loads";
    g.run(1);
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 1u);
    std::vector<engine::DrawOverlay> out;
    g.nets().admob().overlays(out);
    ASSERT_EQ(out.size(), 1u);
    const auto expected = engine::ads::banner_rect(320, 50, false, engine::ads::HAlign::Left, kScreen);
    EXPECT_FLOAT_EQ(out[0].x, expected.x);
    EXPECT_FLOAT_EQ(out[0].y, expected.y);
    g.manager().Hide_Banner();
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 0u);
    EXPECT_NE(AdsManager::bannerView, nullptr) << "hiding leaves the view in place";
}

// A failed interstitial load retries after five seconds only while there is a connection;
// offline, that network's interstitial stays unloaded and showing requests nothing.
TEST(AdsManager, FailedInterstitialsRetryEveryFiveSecondsOnlyWhileOnline) {
    struct Case { const char* ads; int loads_after_12s; };
    // With no fill, the first request goes out near 0 seconds, and each failure is followed by a
    // retry five seconds later, so the second comes before 6 and the third before 12. Offline, the
    // first failure schedules nothing and the count stays at 1.
    for (const Case c : {Case{"nofill", 3}, Case{"offline", 1}}) {
        SCOPED_TRACE(c.ads);
        app::Options o;
        o.ads = c.ads;
        // Each case gets a fresh game. The fixture clears the static manager and facade instances
        // first, so the second case does not meet the objects of the first.
        AdGame g(o);
        g.load();
        g.run(12);
        EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), c.loads_after_12s);
        EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), c.loads_after_12s);
        const std::string message = std::string(c.ads) == "offline" ? "No network connection" : "No fill";
        EXPECT_EQ(g.count("HandleFailedToReceiveAd event received with message: " + message), c.loads_after_12s);
        EXPECT_EQ(g.count("Interstitial ad failed to load with error: " + message), c.loads_after_12s);

        g.facade().Show_Interstatial();
        g.facade().Show_Mediation_Interstatial();
        g.manager().FB_ShowInterstitial();
        g.run(2);
        EXPECT_FALSE(g.nets().full_screen_open());
        if (std::string(c.ads) == "offline") {
            // Twenty seconds would hold several five-second retries, so a count still at 1 shows
            // that none was scheduled, not that one is merely late.
            g.run(20);
            EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 1);
            EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 1);
            g.set_online(true);  // nothing is pending, so the connection coming back changes nothing
            g.run(10);
            g.facade().Show_Interstatial();
            g.facade().Show_Mediation_Interstatial();  // finds only the Zentro video, fetched again by now
            EXPECT_FALSE(g.nets().admob().full_screen_open());
            EXPECT_FALSE(g.nets().audience_network().full_screen_open());
            EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 1);
            EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 1);
        }
    }
}

TEST(AdsManager, ShowingTheAdMobInterstitialRequestsTheNextOneASecondLater) {
    AdGame g;
    g.load();
    g.run(1);
    g.facade().Show_Interstatial();
    EXPECT_TRUE(g.nets().admob().full_screen_open());
    // The two waits bracket the one-second delay: still one request after about 0.9 seconds, two
    // after about 1.1. The first ad stays open throughout, so the reload cannot have been set off
    // by its close.
    g.run(0.9);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 1);
    g.run(0.2);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 2) << "no waiting for the close";
    g.run(1);
    g.close_full_screen();
    g.run(0.1);
    EXPECT_EQ(g.count("HandleAdOpened event received"), 1);
    EXPECT_EQ(g.count("HandleAdClosed event received"), 1) << "the replaced interstitial still reports its close";
    // By now the static pointer refers to the replacement, while the close event just counted came
    // from the ad it replaced.
    EXPECT_TRUE(AdsManager::interstitial->is_loaded()) << "the next one is ready";
}

// Walks the whole order of preference: Audience Network, then AdMob, then the Zentro video. Each
// step uses up or blocks one source so that the next call has to fall through to the following
// one.
TEST(AdsManager, MediatedInterstitialTakesAudienceNetworkFirstAndKeepsAdMobsForLater) {
    AdGame g;
    g.load();
    g.run(1);
    ASSERT_TRUE(g.manager().isLoaded);
    ASSERT_TRUE(AdsManager::interstitial->is_loaded());
    g.facade().Show_Mediation_Interstatial();
    EXPECT_TRUE(g.nets().audience_network().full_screen_open());
    EXPECT_FALSE(g.nets().admob().full_screen_open());
    EXPECT_FALSE(g.manager().isLoaded);
    EXPECT_TRUE(AdsManager::interstitial->is_loaded());
    // The facade's mediated show reloads after a second, unlike FB_ShowInterstitial, which
    // requests the next ad at once.
    g.run(0.9);
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 1);
    g.run(0.2);
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 2);
    g.run(1);
    g.close_full_screen();
    g.run(0.1);
    EXPECT_EQ(g.count("Interstitial ad did close."), 1);
    EXPECT_EQ(g.count("Interstitial activity destroyed without being closed first."), 0);

    // The Audience Network one was just shown and its successor is loaded: show that, then
    // AdMob's, then, with neither, the Zentro video.
    g.facade().Show_Mediation_Interstatial();
    EXPECT_TRUE(g.nets().audience_network().full_screen_open());
    // The order matters: the ad on screen was loaded earlier and is not affected, but the reload
    // one second after showing meets the new setting. The next show comes about four seconds after
    // this one, by which time that reload has failed and no Audience Network ad is left.
    g.nets().audience_network().set_config(no_fill());  // its reload a second later fails
    g.run(2.5);
    g.close_full_screen();
    g.run(1.5);
    g.facade().Show_Mediation_Interstatial();
    EXPECT_TRUE(g.nets().admob().full_screen_open());
    g.nets().admob().set_config(no_fill());
    g.run(2.5);
    g.close_full_screen();
    g.run(1.5);
    // Checked as a precondition, because a video that was not ready would make the last
    // expectation fail for another reason than the order.
    ASSERT_TRUE(g.nets().zentro().is_ready("video"));
    g.facade().Show_Mediation_Interstatial();
    EXPECT_TRUE(g.nets().zentro().full_screen_open());
}

TEST(AdsManager, MediatedInterstitialWithNothingReadyShowsAndRequestsNothing) {
    app::Options o;
    o.ads = "nofill";
    AdGame g(o);
    g.load();
    g.run(1);
    // Taken after the start requests are out. No frame runs between here and the comparison, so a
    // scheduled retry cannot add to the list and any growth would come from the three show calls.
    const auto before = g.nets().requests().size();
    g.facade().Show_Mediation_Interstatial();
    g.facade().Show_Zentro_video_Ad();
    g.facade().Show_Rewarded_Video();
    EXPECT_FALSE(g.nets().full_screen_open());
    EXPECT_EQ(g.nets().requests().size(), before);
}

// Two ads are alive at once here: the one on screen and the one requested when it was shown. The
// late close event of the first must dispose of that ad alone and leave the pointer and isLoaded
// of the second as they are, so the live count goes from 2 to 1.
TEST(AdsManager, ClosingAnOldAudienceNetworkInterstitialLeavesTheNextOneAlone) {
    AdGame g;
    g.load();
    g.run(1);
    auto& an = g.nets().audience_network();
    g.manager().FB_ShowInterstitial();
    EXPECT_TRUE(an.full_screen_open());
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::Interstitial), 2) << "the next one at once";
    g.run(1);
    // Remembered while the old ad is still open, so the later comparison can tell whether the
    // close handler replaced or dropped the new one.
    auto* next = g.manager().interstitialAd.get();
    ASSERT_TRUE(g.manager().isLoaded);
    EXPECT_EQ(an.live_ad_count(), 2u) << "the one on screen is kept until it closes";
    g.run(1.5);
    g.close_full_screen();
    g.run(0.1);
    EXPECT_EQ(g.count("Interstitial ad did close."), 1);
    EXPECT_TRUE(g.manager().didClose);
    EXPECT_EQ(g.manager().interstitialAd.get(), next);
    EXPECT_TRUE(next->is_loaded());
    EXPECT_TRUE(g.manager().isLoaded);
    EXPECT_EQ(an.live_ad_count(), 1u) << "the closed one is disposed";
    g.manager().FB_ShowInterstitial();
    EXPECT_TRUE(an.full_screen_open());
}

// The screen is torn down without the close button, so no close event comes. The manager has to
// notice this from the destroyed event instead, and must not log a normal close as well.
TEST(AdsManager, AnInterstitialScreenGoneWithoutACloseIsLogged) {
    AdGame g;
    g.load();
    g.run(1);
    g.manager().FB_ShowInterstitial();
    g.run(0.5);
    g.nets().audience_network().destroy_ad_activity();
    g.run(0.1);
    EXPECT_EQ(g.count("Interstitial activity destroyed without being closed first."), 1);
    EXPECT_EQ(g.count("Game should resume."), 1);
    EXPECT_EQ(g.count("Interstitial ad did close."), 0);
}

TEST(AdsManager, RewardedVideoLogsEachEventOnceHoweverOftenItIsShownOrFails) {
    AdGame g;
    g.load();
    g.run(1);
    auto config = g.nets().config();
    // Two scripted failures come first, and the load after them is filled as usual. The script is
    // set after the first second so that the loads made at the start do not use it up.
    config.script = {engine::ads::SimOutcome::NoFill, engine::ads::SimOutcome::NoFill};
    g.nets().admob().set_config(config);
    g.nets().admob().set_reward({"coins", 2.5});
    g.manager().Load_RewardBasedVideo();
    g.run(2);
    EXPECT_EQ(g.count("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 2);
    EXPECT_EQ(g.count("HandleRewardBasedVideoLoaded event received"), 1) << "retried at once after each failure";
    ASSERT_TRUE(g.manager().is_reward_loaded());

    // Guards against handlers being added again on each load or showing. With one extra
    // subscription per showing, the second round would log its opening twice and the count would
    // be 3, not 2. Loaded runs one ahead because the first load came before any showing.
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        g.facade().Show_Rewarded_Video();
        ASSERT_TRUE(g.nets().admob().full_screen_open());
        g.run(5.1);
        g.close_full_screen();
        g.run(0.6);
        EXPECT_EQ(g.count("HandleRewardBasedVideoOpened event received"), shown);
        EXPECT_EQ(g.count("HandleRewardBasedVideoStarted event received"), shown);
        EXPECT_EQ(g.count("HandleRewardBasedVideoRewarded event received for 2.5 coins"), shown);
        EXPECT_EQ(g.count("HandleRewardBasedVideoClosed event received"), shown);
        EXPECT_EQ(g.count("HandleRewardBasedVideoLoaded event received"), shown + 1);
    }
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 6);  // 2 failures, 1 load, 3 reloads
}

// Offline, a failed load fails again at once: rather than asking over and over, the ad
// manager waits five seconds before the next request.
TEST(AdsManager, AFailedRewardedLoadWhileOfflineWaitsFiveSecondsBeforeTheNextRequest) {
    app::Options o;
    o.ads = "offline";
    AdGame g(o);
    g.load();
    g.run(1);
    g.manager().Load_RewardBasedVideo();
    g.run(1);
    EXPECT_EQ(g.count("HandleRewardBasedVideoFailedToLoad event received with message: No network connection"), 1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 1);
    g.run(4);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 1) << "no request at once";
    g.run(1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 2);
}

TEST(AdsManager, RewardAmountsAreWrittenAsPlainNumbers) {
    // The amounts catch common formatting slips: default stream output turns 1000000 into 1e+06,
    // and std::to_string writes 2.5 as 2.500000.
    for (const auto& [amount, text] : std::vector<std::pair<double, std::string>>{{10, "10"}, {2.5, "2.5"}, {1000000, "1000000"}}) {
        SCOPED_TRACE(text);
        AdGame g;
        g.load();
        g.run(1);
        g.nets().admob().set_reward({"gems", amount});
        g.manager().Load_RewardBasedVideo();
        g.run(1);
        g.manager().Show_Rewarded_Video();
        // The video is watched to its end but not closed, so the reward line has to come from
        // finishing it, not from the close.
        g.run(5.1);
        EXPECT_EQ(g.count("HandleRewardBasedVideoRewarded event received for " + text + " gems"), 1);
    }
}

TEST(AdsManager, AudienceNetworkBannerShowsOnceLoadedAndGoesWhenHidden) {
    AdGame g;
    g.load();
    g.run(1);
    auto& an = g.nets().audience_network();
    // The interstitial loaded at the start is a live ad too, so the banner is counted against this
    // baseline, not against zero.
    const auto ads_before = an.live_ad_count();
    g.manager().FB_Banner_Bottom();
    // No frame runs between the two calls, so the bottom banner never gets to load. One loaded
    // line and one extra live ad show that it was disposed of, not just covered.
    g.manager().FB_Banner_Top();  // replaces the first before it loads
    g.run(1);
    EXPECT_EQ(g.count("Banner loaded."), 1);
    EXPECT_EQ(g.count("Banner logged impression."), 1);
    EXPECT_EQ(an.live_ad_count(), ads_before + 1);
    std::vector<engine::DrawOverlay> out;
    an.overlays(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].y, 0) << "at the top";
    g.manager().Hide_FB_Banner();
    EXPECT_EQ(an.live_ad_count(), ads_before);
    EXPECT_EQ(g.manager().adView, nullptr);
}

// AdMob raises its events on its own thread: nothing of the game may be touched there.
TEST(AdsManager, AdMobEventsReachTheMainThreadBeforeTheyTouchAnything) {
    app::Options o;
    o.ads = "nofill";
    AdGame g(o);
    // The sink records which thread wrote each log line. It needs the lock because a handler
    // logging from AdMob's thread, the very thing tested for, would write to the list alongside
    // the main thread.
    std::mutex m;
    std::vector<std::thread::id> writers;
    g.world().log().set_sink([&](std::string_view) {
        std::lock_guard lock(m);
        writers.push_back(std::this_thread::get_id());
    });
    g.load();
    g.game().frames(1);  // the start step requests the first interstitial
    g.nets().admob().advance(0.6);  // its load fails on AdMob's thread
    // Waits until the failure has been delivered. Without this, a count of 0 below could simply
    // mean that the event had not been raised yet.
    g.nets().admob().wait_for_events();
    const std::string failed = "HandleFailedToReceiveAd event received with message: No fill";
    EXPECT_EQ(g.count(failed), 0) << "the handler only handed the event on";
    g.game().frames(1);
    EXPECT_EQ(g.count(failed), 1);
    // The failure was handled just before, so the first retry comes at about 5 seconds, fails by
    // 5.6, and the second follows at about 10.6, inside the 11 seconds.
    g.run(11);  // two retries, scheduled from the handler
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Interstitial), 3);
    std::lock_guard lock(m);
    // An empty list would let the loop pass without having checked a single thread.
    ASSERT_FALSE(writers.empty());
    for (auto id : writers) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(AdsManager, NoAdMobHandlerRunsAfterTheManagerHasGone) {
    AdGame g;
    g.load();
    g.run(1);
    g.manager().Load_RewardBasedVideo();
    g.run(1);
    // The rewarded video belongs to the network, not to the manager, so this reference stays
    // usable after the ad object is destroyed.
    auto& video = g.nets().admob().rewarded_video();
    EXPECT_EQ(video.events().loaded.subscriber_count(), 1u);
    g.world().destroy(g.manager().game_object());
    // The frame lets the destruction take effect before the subscriptions are counted.
    g.game().frames(1);
    EXPECT_EQ(video.events().loaded.subscriber_count(), 0u);
    EXPECT_EQ(AdsManager::instance.get(), nullptr);
    // Loads directly on the network, so an event is raised with no manager left to hear it. The
    // count stays at 1, from the load made while the manager was alive.
    video.load({.child_directed = true}, "x");
    g.run(1);
    EXPECT_EQ(g.count("HandleRewardBasedVideoLoaded event received"), 1);
}
