// A headless game holding the ad object, with the simulated networks scripted from the test.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/tovrin_ads.h"
#include "platform/ads/sim_ad_networks.h"
#include "platform/ads/sim_screen.h"
#include "support/harness.h"

namespace ads_test {

inline const engine::ads::ScreenMetrics kScreen{1280, 800, 1};

class AdGame {
public:
    // The simulated networks decide reachability: the host's own interfaces play no part,
    // so the tests behave the same on a machine without a network.
    explicit AdGame(app::Options options = {}) : game_(reset_statics(options)) {
        set_online(options.ads != "offline");
    }

    // Connects or disconnects the device: the networks' loads and the game's connection check.
    void set_online(bool online) {
        nets().set_reachable(online);
        game_.session().services().reachability_monitor().set_override(
            online ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable);
    }

    testing_support::TestGame& game() { return game_; }
    engine::ads::SimAdNetworks& nets() { return game_.session().ads(); }
    engine::World& world() { return game_.world(); }
    AdsManager& manager() { return *AdsManager::instance.get(); }
    TovrinAds& facade() { return *TovrinAds::instance.get(); }

    // Loads a scene made of the ad object and the given extra objects (JSON, comma-separated).
    void load(const std::string& extra_objects = "", const std::string& name = "AdScene") {
        std::string objects = R"({ "template": "ad_object" })";
        if (!extra_objects.empty()) objects += "," + extra_objects;
        ASSERT_TRUE(game_.load_json(R"({ "objects": [ )" + objects + " ] }", name));
    }

    // Frames for `s` seconds; after each, AdMob's thread has delivered what it raised, so its
    // events reach the game in the next frame at the latest.
    void run(double s) {
        const double end = world().time().time + s - 1e-9;
        do {
            game_.frames(1);
            nets().admob().wait_for_events();
        } while (world().time().time < end);
        game_.frames(1);
    }

    int count(const std::string& line) { return game_.log_count(line); }
    int requests(engine::ads::AdNetwork net, engine::ads::AdFormat format) {
        int n = 0;
        for (const auto& r : nets().requests()) n += r.network == net && r.format == format;
        return n;
    }

    void tap(const engine::ads::NormRect& r) { nets().handle_tap(r.x + r.w / 2, r.y + r.h / 2); }
    void close_full_screen() { tap(engine::ads::FullScreenAd::close_button(kScreen)); }
    void skip_video() { tap(engine::ads::FullScreenAd::skip_button(kScreen)); }
    // Ends the open video as a child would: watched to its end and closed, or skipped after
    // a second.
    void end_video(bool watched) {
        if (watched) {
            run(5.1);
            close_full_screen();
        } else {
            run(1);
            skip_video();
        }
    }

private:
    static app::Options reset_statics(app::Options o) {
        TovrinAds::instance.reset();
        AdsManager::instance.reset();
        return o;
    }
    testing_support::TestGame game_;
};

inline engine::ads::SimAdConfig no_fill() {
    engine::ads::SimAdConfig c;
    c.fill_rate = 0;
    return c;
}

}  // namespace ads_test
