// The random player's fingers reach the game: headless touch events press buttons the way
// a touch screen's do.
#include <gtest/gtest.h>

#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace {

using engine::ScriptedEvent;
using testing_support::TestGame;

TEST(TouchInput, ASecondFingerPressesAButtonAndLiftingItClicks) {
    TestGame g;
    // This static value outlives a test's game, so it is zeroed here for the 1 expected below to
    // come from this press.
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(2.5);
    const auto play = g.where("PlayButton");
    const double now = g.world().time().time;
    // Both touches begin in one batch, so a single frame must hold two fingers, the second on the
    // point found for the button.
    g.backend().add_events({{ScriptedEvent::TouchBegin, now, {play.x - 3, play.y + 2}, 0},
                            {ScriptedEvent::TouchBegin, now, play, 1}});
    g.frames(1);
    ASSERT_EQ(g.world().input().touches.size(), 2u);
    EXPECT_TRUE(g.world().input().multi_touch);
    g.seconds(0.1);
    EXPECT_EQ(g.world().scene_name(), "MainScene") << "a button clicks on release";
    g.backend().add_events({{ScriptedEvent::TouchEnd, g.world().time().time, play, 1}});
    g.seconds(0.3);
    // The click's scene may still be pending or have loaded already, so the pending name is used
    // if there is one.
    EXPECT_EQ(g.world().pending_scene().empty() ? g.world().scene_name() : g.world().pending_scene(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 1);
    EXPECT_EQ(g.world().input().touches.size(), 1u) << "finger 0 is still down";
}

}  // namespace
