// The whole game as a child plays it, in one process: the title, the main menu, every play
// scene doing its real work (not skipped with the back key), the last scene and home to the
// menu. A second pass in the same process must end with as many objects as the first and
// about the same memory.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "flow/loading_scene.h"
#include "platform/ads/sim_screen.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_dressup.h"
#include "support/play_last.h"
#include "support/play_nailart.h"
#include "support/play_room.h"
#include "support/play_spa.h"

using testing_support::TestGame;

namespace {

// Resident memory of this process in kB (Linux), 0 where it cannot be read.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) return value;
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Taps the close button of an open full-screen test ad once it shows, as a child would.
void close_full_screen_ad(TestGame& g) {
    auto& ads = g.session().ads();
    for (int guard = 0; ads.full_screen_open() && guard < 60 * 40; ++guard) {
        const auto& in = g.world().input();
        const auto r = engine::ads::FullScreenAd::close_button({in.window_w, in.window_h, 1});
        const engine::Vec3 p = g.world().screen_to_world({(r.x + r.w / 2) * in.window_w, (r.y + r.h / 2) * in.window_h});
        g.seconds(0.5);
        g.tap(p.x, p.y);
    }
}

// Plays frames until `scene` is loaded (closing any test ad on the way); false after `limit`.
bool reach(TestGame& g, const std::string& scene, double limit = 12) {
    const double end = g.world().time().time + limit;
    while (g.world().time().time < end) {
        if (g.session().ads().full_screen_open()) close_full_screen_ad(g);
        if (g.world().scene_name() == scene && g.world().pending_scene().empty()) break;
        g.frames(1);
    }
    if (g.world().scene_name() != scene) return false;
    g.seconds(0.3);  // the scene's start routines run
    close_full_screen_ad(g);
    return true;
}

struct PassResult {
    std::vector<std::string> scenes;  // every scene reached, in order
    std::size_t objects = 0;          // objects in the main menu at the end
    long rss_kb = 0;
    double game_seconds = 0;          // how long the pass took in game time
};

// One pass from the title (or, on later passes, from the main menu) back to the main menu.
PassResult play_one_pass(TestGame& g, bool from_title) {
    PassResult r;
    const double started = g.world().time().time;
    auto arrive = [&](const std::string& scene) {
        const bool ok = reach(g, scene);
        EXPECT_TRUE(ok) << "did not reach " << scene << ", stuck in " << g.world().scene_name();
        if (ok) r.scenes.push_back(scene);
        return ok;
    };
    if (from_title) {
        if (!arrive("TitleScene")) return r;
        g.seconds(2.5);  // the opening fade reveals the buttons
        testing_support::tap_on(g, "PlayButton");
    }
    if (!arrive("MainScene")) return r;
    g.seconds(2.5);  // the buttons' entrance
    testing_support::tap_on(g, "PlayButton");
    if (!arrive("HandSpaScene")) return r;
    play_hand_spa(g);
    if (!arrive("Nail_Art_Scene")) return r;
    testing_support::play_nail_art(g);
    if (!arrive("DressUpScenes")) return r;
    testing_support::play_dress_up(g);
    if (!arrive("RoomDecorationSCene")) return r;
    testing_support::play_room(g);
    if (!arrive("LastScene")) return r;
    testing_support::play_last_scene(g);
    if (!arrive("MainScene")) return r;
    g.seconds(3);
    r.objects = g.world().objects().size();
    r.rss_kb = resident_kb();
    r.game_seconds = g.world().time().time - started;
    return r;
}

}  // namespace

TEST(WholeGame, AChildPlaysEverySceneFromTheTitleBackToTheMenuTwice) {
    LoadingScene::SceneNumber = 0;
    TestGame g;
    ASSERT_TRUE(g.session().start());

    const PassResult first = play_one_pass(g, true);
    const std::vector<std::string> chain{"TitleScene",          "MainScene",     "HandSpaScene", "Nail_Art_Scene",
                                         "DressUpScenes",       "RoomDecorationSCene", "LastScene",    "MainScene"};
    ASSERT_EQ(first.scenes, chain);
    // Each play scene's exit led on to the next scene: the back key would have led to the menu.
    EXPECT_EQ(LoadingScene::SceneNumber, 6);  // the last scene's home button

    const PassResult second = play_one_pass(g, false);
    ASSERT_EQ(second.scenes, std::vector<std::string>(chain.begin() + 1, chain.end()));
    std::cout << "whole game: passes of " << first.game_seconds << " s and " << second.game_seconds
              << " s of game time; objects after pass 1 " << first.objects << ", after pass 2 " << second.objects
              << "; resident memory " << first.rss_kb << " kB, then " << second.rss_kb << " kB\n";
    EXPECT_EQ(second.objects, first.objects);
    // Headless there are no textures or sounds: what stays must not grow by more than a few
    // MB from one pass to the next.
    EXPECT_LT(second.rss_kb - first.rss_kb, 8 * 1024);
}
