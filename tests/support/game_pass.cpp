#include "support/game_pass.h"

#include <unistd.h>

#include <fstream>

#include "flow/loading_scene.h"
#include "platform/ads/sim_screen.h"
#include "platform/core/world.h"
#include "support/play_dressup.h"
#include "support/play_last.h"
#include "support/play_nailart.h"
#include "support/play_room.h"
#include "support/play_spa.h"
#include "support/touch_point.h"

namespace testing_support {

namespace {

// Runs frames until the scene on show is another than `from`, at most `seconds` of game time.
bool wait_for_scene_change(TestGame& g, const std::string& from, double seconds) {
    const double end = g.world().time().time + seconds;
    while (g.world().scene_name() == from && g.world().time().time < end) g.frames(1);
    return g.world().scene_name() != from;
}

// Waits for the button's entrance, taps it, and waits for the scene to go.
ScenePlay tap_when_shown(std::string button, double entrance_seconds) {
    return [button, entrance_seconds](TestGame& g) {
        g.seconds(entrance_seconds);
        if (!comes_to_rest(g, button, 2, button + " is at rest on screen")) return false;
        const auto p = touch_point(g, button);
        const std::string from = g.world().scene_name();
        g.child_tap(p.x, p.y);
        return wait_for_scene_change(g, from, 3);
    };
}

// Whether the loading screen just passed asked for a full-screen ad: on its way to the spa,
// the dress-up and the last scene.
bool interstitial_due(int scene_number) { return scene_number == 1 || scene_number == 3 || scene_number == 5; }

// Ads that always fill: every ad asked for shows.
bool ads_always_fill(TestGame& g) {
    const auto& c = g.session().ads().config();
    return c.fill_rate >= 1.0 && c.script.empty() && c.reachable;
}

// A full-screen ad shown on the way (the loading screen asks for one) is closed as a parent
// would: its close button is tapped once it has one.
bool close_full_screen_ad(TestGame& g) {
    auto& ads = g.session().ads();
    for (int tries = 0; ads.full_screen_open() && tries < 40; ++tries) {
        g.seconds(0.5);
        const float w = float(g.backend().width()), h = float(g.backend().height());
        const auto r = engine::ads::FullScreenAd::close_button({w, h, 1});
        const engine::Vec3 p = g.world().screen_to_world(engine::Vec2{(r.x + r.w / 2) * w, (r.y + r.h / 2) * h});
        g.child_tap(p.x, p.y);
    }
    return !ads.full_screen_open();
}

bool loading_screen(TestGame& g) { return wait_for_scene_change(g, "LoadingScene", 7); }

// A play scene played through by its play function, which ends with the press that leaves:
// played through only when the function says every step completed and the scene then left.
ScenePlay played_by(bool (*play)(TestGame&)) {
    return [play](TestGame& g) {
        const std::string from = g.world().scene_name();
        g.seconds(0.3);  // the scene's start routines run first
        const bool every_step = play(g);
        return wait_for_scene_change(g, from, 3) && every_step;
    };
}

}  // namespace

const std::vector<PassStep>& whole_game_pass() {
    static const std::vector<PassStep> pass = {
        {"TitleScene", tap_when_shown("PlayButton", 2.5)},
        {"LoadingScene", loading_screen},
        {"MainScene", tap_when_shown("PlayButton", 2.5)},
        {"LoadingScene", loading_screen},
        {"HandSpaScene", played_by(play_hand_spa)},
        {"LoadingScene", loading_screen},
        {"Nail_Art_Scene", played_by(play_nail_art)},
        {"LoadingScene", loading_screen},
        {"DressUpScenes", played_by(play_dress_up)},
        {"LoadingScene", loading_screen},
        {"RoomDecorationSCene", played_by(play_room)},
        {"LoadingScene", loading_screen},
        {"LastScene", played_by(play_last_scene)},
        {"LoadingScene", loading_screen},
        {"MainScene", {}},  // the end of the pass
    };
    return pass;
}

PassReport play_pass(TestGame& g, bool first) {
    PassReport report;
    const auto& steps = whole_game_pass();
    std::size_t i = 0;
    if (first) {
        LoadingScene::SceneNumber = 0;  // as at process start
        if (!g.session().start()) {
            report.stopped = "the title scene did not load";
            return report;
        }
    } else {
        // Later passes begin at the menu, where the last one ended. One that stopped early
        // at a scene without a way back is taken to the menu as the last scene's home
        // button would.
        while (steps[i].scene != "MainScene") ++i;
        if (g.world().scene_name() != "MainScene") {
            LoadingScene::SceneNumber = 0;
            g.world().load_scene_now("MainScene");
        }
    }
    for (; i < steps.size(); ++i) {
        const PassStep& step = steps[i];
        if (g.world().scene_name() != step.scene) {
            report.stopped = "expected " + step.scene + ", found " + g.world().scene_name();
            return report;
        }
        report.reached.push_back(step.scene);
        if (i + 1 == steps.size()) break;
        // The only full-screen ads are the loading screen's, on its way to the scenes that
        // show one; with ads that always fill, each of those must have opened.
        const bool after_loading = i > 0 && steps[i - 1].scene == "LoadingScene";
        const bool expected = after_loading && interstitial_due(LoadingScene::SceneNumber);
        const bool open = g.session().ads().full_screen_open();
        if (open && !expected) {
            report.stopped = "a full-screen ad nobody asked for is open over " + step.scene;
            ADD_FAILURE() << report.stopped;
            return report;
        }
        if (expected && !open && ads_always_fill(g)) {
            report.stopped = "the loading screen's full-screen ad did not open before " + step.scene;
            ADD_FAILURE() << report.stopped;
            return report;
        }
        if (!close_full_screen_ad(g)) {
            report.stopped = "a full-screen ad over " + step.scene + " did not close";
            return report;
        }
        if (!step.play) {
            report.stopped = step.scene + " has no play function yet";
            return report;
        }
        if (!step.play(g)) {
            report.stopped = step.scene + " was not played through";
            return report;
        }
        report.completed.push_back(step.scene);
    }
    report.complete = true;
    return report;
}

std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages_total = 0, pages_resident = 0;
    statm >> pages_total >> pages_resident;
    return pages_resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace testing_support
