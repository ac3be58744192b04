// A scene the game leads to that is missing or broken in the content never leaves the
// child on a dead loading screen: the main menu takes over, or the title screen when the
// menu itself is what is broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/paths.h"
#include "flow/loading_scene.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestGame;

// Runs until the scene on show is another than `from`, at most `seconds` of game time.
bool wait_for_scene_change(TestGame& g, const std::string& from, double seconds) {
    const double end = g.world().time().time + seconds;
    while (g.world().scene_name() == from && g.world().time().time < end) g.frames(1);
    return g.world().scene_name() != from;
}

// Taps the play button once its entrance is over, as a child does, and waits for the
// scene to go.
void tap_play(TestGame& g) {
    g.seconds(2.5);
    ASSERT_NE(g.find("PlayButton"), nullptr) << "in " << g.world().scene_name();
    const engine::Vec2 p = g.where("PlayButton");
    const std::string from = g.world().scene_name();
    g.child_tap(p.x, p.y);
    ASSERT_TRUE(wait_for_scene_change(g, from, 3)) << "the play button in " << from << " led nowhere";
}

struct Broken {
    const char* what;
    const char* scene;        // the scene file spoiled
    bool remove;              // removed, or made not JSON
    int plays;                // play buttons pressed (title, then menu) to be led to it
    const char* ends_in;      // where the child is taken instead
};

TEST(BrokenScene, TheLoadingScreenLeadsOnToTheMenuOrTheTitle) {
    const Broken cases[] = {
        {"the hand spa missing", "HandSpaScene", true, 2, "MainScene"},
        {"the hand spa broken", "HandSpaScene", false, 2, "MainScene"},
        {"the main menu broken", "MainScene", false, 1, "TitleScene"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = testing_support::make_temp_dir("content");
        fs::copy(app::default_content_dir(), content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path file = content / "scenes" / (std::string(c.scene) + ".json");
        if (c.remove) fs::remove(file);
        else std::ofstream(file, std::ios::trunc) << "{ \"objects\": [ ";
        {
            app::Options o;
            o.content_dir = content.string();
            o.ads = "nofill";
            LoadingScene::SceneNumber = 0;  // as in a fresh process: the chain starts at the menu
            TestGame g(o);
            ASSERT_TRUE(g.load("TitleScene"));
            for (int i = 0; i < c.plays; ++i) {
                tap_play(g);
                ASSERT_EQ(g.world().scene_name(), "LoadingScene");
                if (i + 1 < c.plays) {
                    ASSERT_TRUE(wait_for_scene_change(g, "LoadingScene", 7));
                }
            }
            ASSERT_TRUE(wait_for_scene_change(g, "LoadingScene", 7)) << "stuck on the loading screen";
            EXPECT_EQ(g.world().scene_name(), c.ends_in);
            EXPECT_EQ(g.log_count("Scene \"" + std::string(c.scene) + "\" could not be loaded; going to " + c.ends_in + " instead"), 1);
            // Not a dead screen: its play button leads on.
            tap_play(g);
        }
        fs::remove_all(content);
    }
}

}  // namespace
