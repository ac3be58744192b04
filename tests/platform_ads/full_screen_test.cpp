// Interstitials and videos cover the screen, take every tap, and raise the right events
// when they are closed, watched to the end or skipped.
#include <gtest/gtest.h>

#include "ad_test_util.h"
#include "platform/ads/sim_ad_networks.h"

namespace engine::ads {
namespace {

using testing::EventLog;
using testing::step;
using testing::tap_center;

// The simulators and the button rectangles below share these metrics, so a tap at the centre of
// kClose or kSkip lands on the button the simulator has laid out.
constexpr ScreenMetrics kScreen{1280, 720, 1};
const NormRect kClose = FullScreenAd::close_button(kScreen);
const NormRect kSkip = FullScreenAd::skip_button(kScreen);

// Keeps the order of the overlays and leaves out those without text. The tests rely on that order:
// an ad's title comes first and its countdown or close label last.
std::vector<std::string> texts(const auto& sim) {
    std::vector<DrawOverlay> out;
    sim.overlays(out);
    std::vector<std::string> t;
    for (const auto& o : out)
        if (!o.text.empty()) t.push_back(o.text);
    return t;
}

// Follows one interstitial from a show that is ignored, through load, countdown and click, to its
// close. The load takes 0.5 s and the close button needs 2 s on screen.
TEST(AdMobInterstitial, CoversTheScreenAndClosesOnlyAfterTheDelay) {
    SimAdNetworks nets({}, kScreen);
    auto& admob = nets.admob();
    admob.initialize("app");
    auto ad = admob.create_interstitial("inter");
    EventLog log;
    std::vector<Subscription> subs;
    subs.push_back(ad->events().opening.subscribe(log.handler("opening")));
    subs.push_back(ad->events().closed.subscribe(log.handler("closed")));
    subs.push_back(ad->events().leaving_application.subscribe(log.handler("leaving")));
    ad->show();
    EXPECT_FALSE(nets.full_screen_open()) << "nothing to show before it has loaded";

    ad->load({.child_directed = true});
    step(admob, 0.5);
    ad->show();
    EXPECT_TRUE(nets.full_screen_open());
    // Showing uses up the loaded ad, so another show needs another load.
    EXPECT_FALSE(ad->is_loaded());
    std::vector<DrawOverlay> out;
    nets.overlays(out);
    ASSERT_FALSE(out.empty());
    // Overlays are placed in fractions of the screen, so 0, 0, 1, 1 is the whole window. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((NormRect{out[0].x, out[0].y, out[0].w, out[0].h}), (NormRect{0, 0, 1, 1}));
    EXPECT_EQ(texts(nets), (std::vector<std::string>{"Test ad - AdMob interstitial", "2"}));

    // At 1.9 s the tap on the close button is taken but closes nothing; the 0.1 s further down
    // completes the 2 s and turns the countdown into "Close".
    nets.advance(1.9);
    EXPECT_TRUE(nets.handle_tap(kClose.x + kClose.w / 2, kClose.y + kClose.h / 2));
    EXPECT_TRUE(nets.full_screen_open()) << "the close button is not ready yet";
    // This tap lands on the panel and counts as a click, which is where "leaving" between
    // "opening" and "closed" comes from.
    EXPECT_TRUE(nets.handle_tap(0.5f, 0.5f)) << "a tap on the ad is the ad's";
    nets.advance(0.1);
    EXPECT_EQ(texts(nets).back(), "Close");
    tap_center(nets, kClose);
    EXPECT_FALSE(nets.full_screen_open());
    // AdMob's events need not have arrived when the tap returns, so the log is read only after
    // waiting for them.
    admob.wait_for_events();
    EXPECT_EQ(log.names(), (std::vector<std::string>{"opening", "leaving", "closed"}));
    // With the ad gone the same tap is no longer taken.
    EXPECT_FALSE(nets.handle_tap(0.5f, 0.5f));
}

// Only the ad's own panel is a click on it; a tap elsewhere on the ad (not its close
// button) is taken by the ad and does nothing.
TEST(AdMobInterstitial, OnlyATapOnItsPanelIsAClick) {
    const NormRect cta = FullScreenAd::call_to_action();
    struct Tap { const char* where; float x, y; bool click; };
    // The points derive from the panel's rectangle, so they follow it if the layout moves: the
    // corner case lies 0.01 inside the edge, and the one above lies halfway between the top of the
    // screen and the panel.
    const Tap taps[] = {
        {"panel centre", cta.x + cta.w / 2, cta.y + cta.h / 2, true},
        {"panel corner", cta.x + 0.01f, cta.y + 0.01f, true},
        {"above the panel", 0.5f, cta.y / 2, false},
        {"bottom left corner", 0.05f, 0.95f, false},
    };
    for (const auto& t : taps) {
        // Each tap gets new networks and a new log, so the count of "leaving" events belongs to
        // that tap alone.
        SimAdNetworks nets({}, kScreen);
        auto& admob = nets.admob();
        admob.initialize("app");
        auto ad = admob.create_interstitial("inter");
        EventLog log;
        auto sub = ad->events().leaving_application.subscribe(log.handler("leaving"));
        ad->load({});
        step(admob, 0.5);
        ad->show();
        EXPECT_TRUE(nets.handle_tap(t.x, t.y)) << t.where << ": the tap is the ad's";
        admob.wait_for_events();
        EXPECT_EQ(log.names().size(), t.click ? 1u : 0u) << t.where;
        EXPECT_TRUE(nets.full_screen_open()) << t.where;
    }
}

// One way of ending a video, with what AdMob and Zentro must report for it. Audience Network has
// no field here because its test expects the same events both ways.
struct VideoCase {
    const char* name;
    bool watch;
    std::vector<std::string> admob_events;
    ZentroShowResult zentro_result;
};

class VideoEnd : public ::testing::TestWithParam<VideoCase> {
protected:
    // Watches the open video to the end and closes it, or skips it half-way.
    template <class Sim>
    void finish(Sim& sim) {
        if (GetParam().watch) {
            // The video lasts 5 s: at 4.9 s a tap on the close button's place must do nothing, and
            // 0.1 s later the same tap closes the ad.
            sim.advance(4.9);
            tap_center(sim, kClose);
            ASSERT_TRUE(sim.full_screen_open()) << "no close button before the end";
            sim.advance(0.1);
            tap_center(sim, kClose);
        } else {
            // Half of the 5 s. The close button's place is tried first, to show that skipping is
            // the way out while the video plays.
            sim.advance(2.5);
            tap_center(sim, kClose);
            ASSERT_TRUE(sim.full_screen_open()) << "no close button while playing";
            tap_center(sim, kSkip);
        }
        ASSERT_FALSE(sim.full_screen_open());
    }
};

// The reward must come before "closed" when the video is watched, and must be absent when it is
// skipped.
TEST_P(VideoEnd, AdMobRewardedVideo) {
    SimAdMob admob({}, kScreen);
    admob.initialize("app");
    admob.set_reward({"stars", 2.5});
    auto& video = admob.rewarded_video();
    EventLog log;
    std::vector<Subscription> subs;
    subs.push_back(video.events().opening.subscribe(log.handler("opening")));
    subs.push_back(video.events().started.subscribe(log.handler("started")));
    subs.push_back(video.events().rewarded.subscribe([&](const AdMobReward& r) {
        // std::to_string writes 2.5 as "2.500000"; the first three characters give "2.5", so the
        // logged text is "rewarded stars 2.5".
        log.add("rewarded " + r.type + " " + std::to_string(r.amount).substr(0, 3));
    }));
    subs.push_back(video.events().closed.subscribe(log.handler("closed")));
    video.load({.child_directed = true}, "rewarded");
    step(admob, 0.5);
    ASSERT_TRUE(video.is_loaded());
    video.show();
    EXPECT_FALSE(video.is_loaded());
    finish(admob);
    admob.wait_for_events();
    EXPECT_EQ(log.names(), GetParam().admob_events);
}

TEST_P(VideoEnd, AudienceRewardedVideoClosesEitherWay) {
    SimAudienceNetwork an({}, kScreen);
    auto video = an.create_rewarded_video("fb-rewarded");
    // Callbacks are held back until the ad is registered, so without this line the log would stay
    // empty.
    video->register_with({1});
    EventLog log;
    auto s1 = video->events().will_log_impression.subscribe(log.handler("impression"));
    auto s2 = video->events().did_close.subscribe(log.handler("close"));
    video->load({.child_directed = true});
    an.advance(0.5);
    ASSERT_TRUE(video->show());
    finish(an);
    // One more frame lets the close callback arrive before the log is read.
    an.advance(0.016);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"impression", "close"}));
}

// The test asks for no load itself: initialising fetches the placement, showing makes it not
// ready, and it must become ready again by itself after the video has closed.
TEST_P(VideoEnd, ZentroReportsTheResultAndRefetches) {
    SimZentro zentro({}, kScreen);
    zentro.initialize("game", false, {.child_directed = true});
    zentro.advance(0.5);
    ASSERT_TRUE(zentro.is_ready("video"));
    auto content = zentro.placement_content("video");
    ASSERT_TRUE(content->is_show_ad());
    std::vector<ZentroShowResult> results;
    // The callback only stores the result, which lets the test tell the moment of closing from the
    // later frame in which the result is delivered.
    content->show([&](ZentroShowResult r) { results.push_back(r); });
    EXPECT_FALSE(zentro.is_ready("video"));
    finish(zentro);
    EXPECT_TRUE(results.empty()) << "the result arrives in the frame loop";
    zentro.advance(0.016);
    EXPECT_EQ(results, std::vector<ZentroShowResult>{GetParam().zentro_result});
    zentro.advance(0.5);
    EXPECT_TRUE(zentro.is_ready("video"));
}

// The empty prefix and the case's name as suffix give test names such as
// VideoEnd.AdMobRewardedVideo/watched. GoogleTest requires the suffixes to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, VideoEnd,
                         ::testing::Values(VideoCase{"watched", true,
                                                     {"opening", "started", "rewarded stars 2.5", "closed"},
                                                     ZentroShowResult::Finished},
                                           VideoCase{"skipped", false, {"opening", "started", "closed"},
                                                     ZentroShowResult::Skipped}),
                         [](const auto& info) { return std::string(info.param.name); });

// Separates two refusals: a known placement that is not ready reports Failed in the next frame,
// while an unknown placement does not call back at all.
TEST(ZentroShow, NotReadyFailsAndUnknownPlacementHasNoAd) {
    SimZentro zentro({}, kScreen);
    std::vector<ZentroShowResult> results;
    zentro.placement_content("video")->show([&](ZentroShowResult r) { results.push_back(r); });
    zentro.advance(0.016);
    EXPECT_EQ(results, std::vector<ZentroShowResult>{ZentroShowResult::Failed});
    EXPECT_FALSE(zentro.full_screen_open());

    zentro.initialize("game", false, {.child_directed = true});
    zentro.advance(0.5);
    EXPECT_FALSE(zentro.is_ready("banner"));
    auto unknown = zentro.placement_content("banner");
    EXPECT_FALSE(unknown->is_show_ad());
    unknown->show([&](ZentroShowResult r) { results.push_back(r); });
    zentro.advance(0.016);
    // Still the one result from before initialisation, so the unknown placement added none.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_FALSE(zentro.full_screen_open());

    zentro.placement_content("video")->show();  // without a callback
    EXPECT_TRUE(zentro.full_screen_open());
}

// Starts a load in the constructor but leaves registration to each test, since that decides when
// callbacks may arrive. Members are destroyed in reverse order, so the subscriptions go before the
// log and the ad, and the network goes last.
class AudienceInterstitialTest : public ::testing::Test {
protected:
    AudienceInterstitialTest() {
        ad = an.create_interstitial("fb-inter");
        subs.push_back(ad->events().did_load.subscribe(log.handler("load")));
        subs.push_back(ad->events().will_log_impression.subscribe(log.handler("impression")));
        subs.push_back(ad->events().did_close.subscribe(log.handler("close")));
        subs.push_back(ad->events().activity_destroyed.subscribe(log.handler("destroyed")));
        ad->load({.child_directed = true});
    }
    SimAudienceNetwork an{{}, kScreen};
    std::unique_ptr<AudienceInterstitial> ad;
    EventLog log;
    std::vector<Subscription> subs;
};

// The load resolves and is_loaded turns true without a callback; the held "load" event is
// delivered in the first frame after registration instead of being lost.
TEST_F(AudienceInterstitialTest, CallbacksWaitForRegistration) {
    an.advance(0.5);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_TRUE(log.names().empty());
    ad->register_with({7});
    an.advance(0.016);
    EXPECT_EQ(log.names(), std::vector<std::string>{"load"});
}

TEST_F(AudienceInterstitialTest, ClosesAfterTheDelay) {
    ad->register_with({7});
    an.advance(0.5);
    ASSERT_TRUE(ad->show());
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_FALSE(ad->show()) << "shown once per load";
    // 1.5 s is short of the 2 s delay, so the first tap leaves the ad open; the next 0.5 s
    // completes it.
    an.advance(1.5);
    tap_center(an, kClose);
    EXPECT_TRUE(an.full_screen_open());
    an.advance(0.5);
    tap_center(an, kClose);
    EXPECT_FALSE(an.full_screen_open());
    an.advance(0.016);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"load", "impression", "close", "destroyed"}));
}

TEST_F(AudienceInterstitialTest, DisposingDropsPendingCallbacks) {
    ad->register_with({7});
    an.advance(0.5);
    ad->show();
    // Disposes the ad from inside its own close callback. "destroyed", which follows "close" in
    // the test above, must then be dropped, and the network must no longer count the ad as live.
    auto dispose_on_close = ad->events().did_close.subscribe([&] { ad->dispose(); });
    an.advance(2);
    tap_center(an, kClose);
    an.advance(0.016);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"load", "impression", "close"}));
    EXPECT_EQ(an.live_ad_count(), 0u);
}

TEST_F(AudienceInterstitialTest, ActivityDestroyedWithoutClose) {
    ad->register_with({7});
    an.advance(0.5);
    ad->show();
    // The ad's screen goes away without its close button being used, so "destroyed" arrives with
    // no "close" before it. Code that waits for "close" alone would miss this ending.
    an.destroy_ad_activity();
    EXPECT_FALSE(an.full_screen_open());
    an.advance(0.016);
    EXPECT_EQ(log.names(), (std::vector<std::string>{"load", "impression", "destroyed"}));
}

TEST(SimAdNetworks, OneFullScreenAdAtATime) {
    SimAdNetworks nets({}, kScreen);
    nets.admob().initialize("app");
    nets.zentro().initialize("game", false, {.child_directed = true});
    auto inter = nets.admob().create_interstitial("inter");
    inter->load({.child_directed = true});
    nets.advance(0.5);
    nets.admob().wait_for_events();
    inter->show();
    ASSERT_TRUE(nets.admob().full_screen_open());
    // The same ad object can load again while its earlier ad is still on screen, which provides a
    // ready ad for the refused show below.
    inter->load({.child_directed = true});
    nets.advance(0.5);
    inter->show();  // AdMob is already showing one
    // A refused show does not use up the loaded ad.
    EXPECT_TRUE(inter->is_loaded());
    nets.advance(2);
    tap_center(nets, kClose);
    // A single tap clears the screen, which also shows that the refused show was not queued to
    // open afterwards.
    EXPECT_FALSE(nets.full_screen_open());
}

}  // namespace
}  // namespace engine::ads
