// Loads of every network resolve after the configured delay with the outcome the
// configuration asks for, and every request is recorded with its child-directed tag.
#include <gtest/gtest.h>

#include "ad_test_util.h"
#include "platform/ads/sim_ad_networks.h"

namespace engine::ads {
namespace {

using testing::EventLog;
using testing::step;

struct Results {
    EventLog log;
    std::vector<std::string> errors;
};

// Requests one interstitial from AdMob and one from Audience Network, plus Zentro's
// placements, and follows them for `seconds`.
struct AllNetworks {
    // Subscribes before loading, so no outcome can be missed, and registers the Audience Network
    // ad because its callbacks are held back until then. Zentro needs no load call: initialising
    // it fetches its placements.
    explicit AllNetworks(SimAdConfig config) : nets(std::move(config)) {
        nets.admob().initialize("app");
        nets.zentro().initialize("game", false, {.child_directed = true});
        admob_ad = nets.admob().create_interstitial("admob-unit");
        subs.push_back(admob_ad->events().loaded.subscribe(admob_log.handler("loaded")));
        subs.push_back(admob_ad->events().failed_to_load.subscribe([this](const std::string& m) {
            admob_log.add("failed: " + m);
        }));
        an_ad = nets.audience_network().create_interstitial("an-unit");
        an_ad->register_with({1});
        subs.push_back(an_ad->events().did_load.subscribe(an_log.handler("loaded")));
        subs.push_back(an_ad->events().did_fail.subscribe([this](const std::string& m) { an_log.add("failed: " + m); }));
        admob_ad->load({.child_directed = true});
        an_ad->load({.child_directed = true});
    }
    // Use this instead of nets.advance: the wait makes sure that AdMob's events are in admob_log
    // before a test reads it.
    void advance(double dt) {
        nets.advance(dt);
        nets.admob().wait_for_events();
    }

    // Declared first and therefore destroyed last, after the ads it created and the subscriptions
    // to them.
    SimAdNetworks nets;
    EventLog admob_log, an_log;
    std::unique_ptr<AdMobInterstitial> admob_ad;
    std::unique_ptr<AudienceInterstitial> an_ad;
    std::vector<Subscription> subs;
};

// A preset and the outcome it must give on every network. The message is compared only when fills
// is false.
struct PresetCase {
    const char* preset;
    bool fills;
    std::string message;
};

class PresetLoads : public ::testing::TestWithParam<PresetCase> {};

// Runs one preset through all three networks and expects the same outcome from each, with nothing
// reported before the delay is over.
TEST_P(PresetLoads, ResolveAfterTheDelay) {
    const auto& c = GetParam();
    auto config = SimAdConfig::preset(c.preset);
    ASSERT_TRUE(config);
    AllNetworks all(*config);

    // The delay is 0.5 s. Stepping to 0.49 and then to 0.51 checks both sides of it without
    // depending on how a sum that should be exactly 0.5 is rounded.
    all.advance(0.49);
    EXPECT_TRUE(all.admob_log.names().empty());
    EXPECT_TRUE(all.an_log.names().empty());
    EXPECT_FALSE(all.nets.zentro().is_ready("video"));

    all.advance(0.02);
    // Both logs use the same wording, so one list serves both: "loaded" for the fill preset,
    // "failed: No fill" for nofill.
    std::vector<std::string> expected{c.fills ? "loaded" : "failed: " + c.message};
    EXPECT_EQ(all.admob_log.names(), expected);
    EXPECT_EQ(all.an_log.names(), expected);
    EXPECT_EQ(all.admob_ad->is_loaded(), c.fills);
    EXPECT_EQ(all.an_ad->is_loaded(), c.fills);
    // Zentro has no load event in this test, so readiness of its two placements stands for the
    // outcome.
    EXPECT_EQ(all.nets.zentro().is_ready("video"), c.fills);
    EXPECT_EQ(all.nets.zentro().is_ready("rewardedVideo"), c.fills);
}

INSTANTIATE_TEST_SUITE_P(, PresetLoads,
                         ::testing::Values(PresetCase{"fill", true, ""}, PresetCase{"nofill", false, "No fill"},
                                           PresetCase{"offline", false, "No network connection"}),
                         [](const auto& info) { return std::string(info.param.preset); });

TEST(SimAdConfig, UnknownPresetIsRejected) {
    // preset returns an empty result for a name it does not know, so callers must check it before
    // dereferencing.
    EXPECT_FALSE(SimAdConfig::preset("sometimes"));
    EXPECT_FALSE(SimAdConfig::preset(""));
}

TEST(SimAdConfig, FlakyFailsAboutHalfAndRepeatsWithTheSameSeed) {
    // Builds a new decider on each call, so two calls with one seed start from the same state and
    // must give the same 400 answers.
    auto outcomes = [](std::uint64_t seed) {
        auto config = *SimAdConfig::preset("flaky");
        config.seed = seed;
        LoadDecider decider(config.seed, 1);
        std::vector<bool> fills;
        for (int i = 0; i < 400; ++i) fills.push_back(decider.next(config).filled);
        return fills;
    };
    auto a = outcomes(7);
    EXPECT_EQ(a, outcomes(7));
    EXPECT_NE(a, outcomes(8));
    auto filled = std::count(a.begin(), a.end(), true);
    // An even chance gives about 200 fills in 400 draws with a standard deviation of 10, so 150
    // and 250 lie five deviations out. The seed is fixed, so the count does not vary between runs.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

// Four loads meet a script of three outcomes: loads 0 to 2 take NoFill, Fill and NoFill in the
// order they were asked for, and load 3 falls back to the fill rate of 1 and succeeds.
TEST(SimAdConfig, ScriptComesFirstThenFillRate) {
    SimAdConfig config;
    config.fill_rate = 1;
    config.failure_message = "Scripted failure";
    config.script = {SimOutcome::NoFill, SimOutcome::Fill, SimOutcome::NoFill};
    SimAdMob admob(config);
    admob.initialize("app");
    EventLog log;
    std::vector<std::unique_ptr<AdMobInterstitial>> ads;
    std::vector<Subscription> subs;
    for (int i = 0; i < 4; ++i) {
        ads.push_back(admob.create_interstitial("unit"));
        subs.push_back(ads.back()->events().loaded.subscribe(log.handler(std::to_string(i) + " loaded")));
        subs.push_back(ads.back()->events().failed_to_load.subscribe(
            [&log, i](const std::string& m) { log.add(std::to_string(i) + " " + m); }));
        ads.back()->load({.child_directed = true});
    }
    step(admob, 0.5);
    // All four resolve in the same step, and their events must still arrive in the order of the
    // loads.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"0 Scripted failure", "1 loaded", "2 Scripted failure", "3 loaded"}));
}

TEST(SimAdNetworks, GoingOfflineFailsLaterLoads) {
    AllNetworks all(SimAdConfig{});
    all.advance(0.5);
    // Set after the first loads have resolved and before the second ones are asked for, so each
    // log holds one success followed by one failure.
    all.nets.set_reachable(false);
    all.admob_ad->load({.child_directed = true});
    all.an_ad->load({.child_directed = true});
    all.advance(0.5);
    EXPECT_EQ(all.admob_log.names(), (std::vector<std::string>{"loaded", "failed: No network connection"}));
    EXPECT_EQ(all.an_log.names(), (std::vector<std::string>{"loaded", "failed: No network connection"}));
}

// There is no initialize call here on purpose. The failure is reported through the event like that
// of any other load, so a listener must be subscribed to learn of it.
TEST(SimAdMob, LoadsBeforeInitialisationFail) {
    SimAdMob admob;
    EventLog log;
    auto sub = admob.rewarded_video().events().failed_to_load.subscribe([&](const std::string& m) { log.add(m); });
    admob.rewarded_video().load({.child_directed = true}, "rewarded");
    step(admob, 0.5);
    EXPECT_EQ(log.names(), std::vector<std::string>{"Not initialised"});
    EXPECT_FALSE(admob.rewarded_video().is_loaded());
}

// The first load would fail at 0.5 s and the second, asked for at 0.25 s, fills at 0.75 s. Nothing
// may be logged at 0.5 s, because the newer load has replaced the first. The replaced load still
// uses up the script's NoFill; otherwise the second would take it and fail.
TEST(SimAdMob, OnlyTheLatestLoadOfAnAdCounts) {
    SimAdConfig config;
    config.script = {SimOutcome::NoFill, SimOutcome::Fill};
    SimAdMob admob(config);
    admob.initialize("app");
    EventLog log;
    auto& video = admob.rewarded_video();
    auto s1 = video.events().loaded.subscribe(log.handler("loaded"));
    auto s2 = video.events().failed_to_load.subscribe([&](const std::string&) { log.add("failed"); });
    video.load({.child_directed = true}, "rewarded");
    step(admob, 0.25);
    video.load({.child_directed = true}, "rewarded");
    step(admob, 0.25);
    EXPECT_TRUE(log.names().empty());
    step(admob, 0.25);
    EXPECT_EQ(log.names(), std::vector<std::string>{"loaded"});
}

// With a single placement the scripted NoFill is sure to go to "video". The retry finds the script
// used up and falls back to the default configuration, which fills.
TEST(SimZentro, FailedFetchIsRetriedLater) {
    SimAdConfig config;
    config.script = {SimOutcome::NoFill};
    SimZentro zentro(config, {}, {"video"});
    zentro.initialize("game", true, {.child_directed = true});
    EXPECT_TRUE(zentro.test_mode());
    zentro.advance(0.5);
    EXPECT_FALSE(zentro.is_ready("video"));
    // Covers the wait before the retry and then the 0.5 s the new load takes, in a single call.
    zentro.advance(SimZentro::kRetrySeconds + 0.5);
    EXPECT_TRUE(zentro.is_ready("video"));
    // The first fetch and its retry are recorded as separate requests.
    EXPECT_EQ(zentro.requests().size(), 2u);
}

// Hours of play ask for thousands of ads: only the most recent requests are kept.
TEST(SimAdNetworks, KeepsABoundedNumberOfTheMostRecentRequests) {
    SimAdNetworks nets;
    nets.admob().initialize("app");
    auto inter = nets.admob().create_interstitial("inter");
    // Asks for more than three times the limit, so old entries must be dropped repeatedly, and the
    // extra 5 keep the total from being an exact multiple of it.
    const int asked = 3 * static_cast<int>(SimNetworkCore::kKeptRequests) + 5;
    // Only the last request carries the tag, which is how the check at the end recognises the
    // newest one.
    for (int i = 0; i < asked; ++i) inter->load({.child_directed = i + 1 == asked});
    const auto& kept = nets.admob().requests();
    EXPECT_LE(kept.size(), SimNetworkCore::kKeptRequests);
    // The lower bound leaves room for dropping old entries in blocks, but not for emptying the
    // list.
    EXPECT_GE(kept.size(), SimNetworkCore::kKeptRequests / 2);
    EXPECT_TRUE(kept.back().child_directed);  // the newest is last
}

// Time is not advanced here, so a request must be recorded when it is asked for, not when it
// resolves. The tags are mixed so that a fixed value could not pass.
TEST(SimAdNetworks, RecordsTheChildDirectedTagOfEveryRequest) {
    SimAdNetworks nets;
    auto& admob = nets.admob();
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", AdMobBannerSize::Standard, AdMobPosition::TopLeft);
    banner->load({.child_directed = true});
    auto inter = admob.create_interstitial("inter");
    inter->load({.child_directed = false});
    admob.rewarded_video().load({.child_directed = true}, "rewarded");
    auto an_banner = nets.audience_network().create_banner_view("fb-banner", AudienceAdSize::BannerHeight50);
    an_banner->load({.child_directed = true});
    auto an_video = nets.audience_network().create_rewarded_video("fb-rewarded");
    an_video->load({.child_directed = false});
    // Initialising is enough to record a request for both placements, each with the tag given
    // here.
    nets.zentro().initialize("game", false, {.child_directed = true});

    std::vector<std::tuple<AdNetwork, AdFormat, std::string, bool>> got;
    for (const auto& r : nets.requests()) got.emplace_back(r.network, r.format, r.unit_id, r.child_directed);
    using N = AdNetwork;
    using F = AdFormat;
    // The combined list holds AdMob's requests, then Audience Network's, then Zentro's. The last
    // two entries also fix the order of Zentro's placements, "rewardedVideo" before "video".
    EXPECT_EQ(got, (decltype(got){{N::AdMob, F::Banner, "banner", true},
                                  {N::AdMob, F::Interstitial, "inter", false},
                                  {N::AdMob, F::RewardedVideo, "rewarded", true},
                                  {N::AudienceNetwork, F::Banner, "fb-banner", true},
                                  {N::AudienceNetwork, F::RewardedVideo, "fb-rewarded", false},
                                  {N::Zentro, F::Video, "rewardedVideo", true},
                                  {N::Zentro, F::Video, "video", true}}));
}

}  // namespace
}  // namespace engine::ads
