// Two fingers on the room's arrows in a real window, played by a script as a touch screen
// gives them: the first finger lifting while the second still holds its arrow, the view
// goes on scrolling that way until the second lifts too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace {

using engine::ScriptedEvent;

bool have_display() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

TEST(WindowTouch, TheSecondFingerKeepsTheRoomScrollingAfterTheFirstLifts) {
    if (!have_display()) GTEST_SKIP() << "the window needs a display (tools/test gives one)";
    // Where the arrows stand in a window of this size, read from the scene.
    engine::Vec2 left, right;
    {
        testing_support::TestGame look;
        ASSERT_TRUE(look.load("RoomDecorationSCene"));
        look.seconds(1.2);
        left = look.where("ArrowLeft");
        right = look.where("ArrowRight");
    }
    const auto dir = testing_support::make_temp_dir("window-touch");
    app::Options o;
    o.data_dir = dir.string();
    o.scene = "RoomDecorationSCene";
    o.mute = true;
    // Both fingers land together (the view has not moved yet, so the arrows are where they
    // were read); the first lifts after 0.4 s, the second a second later.
    const std::vector<ScriptedEvent> script = {
        {ScriptedEvent::TouchBegin, 1.2, left, 0}, {ScriptedEvent::TouchBegin, 1.2, right, 1},
        {ScriptedEvent::TouchEnd, 1.6, {}, 0},     {ScriptedEvent::TouchEnd, 2.6, {}, 1}};
    app::GameSession s(o, script);
    ASSERT_TRUE(s.start());
    auto view_x = [&] { return s.world().find("Main Camera")->world_position().x; };
    auto run_to = [&](double t) {
        while (s.world().time().time < t) ASSERT_TRUE(s.frame());
    };
    run_to(1.55);
    EXPECT_NEAR(view_x(), 0, 1e-4f) << "both arrows held cancel out";
    run_to(2.5);
    EXPECT_GT(view_x(), 0.5f) << "the second finger alone scrolls right";
    run_to(2.8);
    const float stopped = view_x();
    run_to(3.2);
    EXPECT_EQ(view_x(), stopped) << "both lifted";
    std::filesystem::remove_all(dir);
}

}  // namespace
