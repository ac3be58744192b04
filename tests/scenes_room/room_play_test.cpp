// The room decoration scene played by touch from start to finish, and the touches whose
// outcome is easy to get wrong: the scroll limits, a finger sliding off an arrow, the bin
// and resting pieces, the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "backends/headless/headless_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "support/play_room.h"
#include "support/touch_point.h"

using engine::Vec2;
using testing_support::TestGame;
namespace rp = testing_support::room_play;

namespace {

class RoomPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("RoomDecorationSCene"));
        g.frames(1);
    }
    // Placed pieces whose name starts with the template prefix.
    int pieces(const std::string& prefix) {
        int n = 0;
        for (engine::GameObject* o : g.find("Furniture")->children())
            n += !o->destroyed() && o->name().rfind(prefix, 0) == 0;
        return n;
    }
    engine::SpriteRenderer* renderer(const char* name) {
        return g.find(name)->get_component<engine::SpriteRenderer>();
    }
    bool drag_sound_playing() {
        return g.find("DragSound")->get_component<engine::AudioSource>()->is_playing();
    }
    TestGame g;
};

TEST_F(RoomPlay, FurnishedByTouchThenNextLeadsThroughTheLoadingScreenToTheLastScene) {
    EXPECT_FALSE(renderer("BackWallpaper")->enabled());
    EXPECT_FALSE(renderer("Floors")->enabled());

    testing_support::furnish_room(g);

    // The view ended at the right end after visiting the left one.
    EXPECT_GE(rp::view_x(g), 4.79f);
    EXPECT_LT(rp::view_x(g), 4.79f + 0.05f + 1e-4f);
    EXPECT_EQ(pieces("Bed"), 2);
    for (const char* kind : {"Door", "Frame", "Lamp", "Plant", "Rug", "Shelf"}) EXPECT_EQ(pieces(kind), 1) << kind;
    EXPECT_TRUE(renderer("BackWallpaper")->enabled());
    EXPECT_EQ(renderer("BackWallpaper")->sprite.name, "room/wallpaper_2");
    EXPECT_TRUE(renderer("Floors")->enabled());
    EXPECT_EQ(renderer("Floors")->sprite.name, "room/floor_3");
    // The pieces were placed at the view of their moment and stayed where the child put
    // them: the beds at the left end, the lamp at the right end, all on the floor plane.
    for (engine::GameObject* o : g.find("Furniture")->children()) {
        const engine::Vec3 p = o->world_position();
        if (o->name().rfind("Bed", 0) == 0) {
            EXPECT_LT(p.x, -2.5f) << o->name();
        }
        if (o->name() == "Lamp2") {
            EXPECT_NEAR(p.x, 4.8f + 2.4f, 0.06f);
        }
        EXPECT_EQ(p.z, 0.0f) << o->name();
    }
    // The bin is hidden again and the grids are back.
    EXPECT_NE(g.find("MainGrid"), nullptr);

    testing_support::press_next(g);
    EXPECT_TRUE(testing_support::through_loading_to(g, 5, "LastScene", 5.5));
}

TEST_F(RoomPlay, HoldingLeftStopsAtTheFirstStepPastTheLimitAndTheSoundEndsWithTheFinger) {
    rp::settle(g);
    const Vec2 arrow = g.where("ArrowLeft");
    g.press(arrow.x, arrow.y);
    g.seconds(0.5);
    EXPECT_TRUE(drag_sound_playing());
    g.seconds(2.0);
    // 96 steps of 0.05 from 0: the first x not above -4.79, and no further.
    const engine::Vec3 end = g.find("Main Camera")->world_position();
    EXPECT_NEAR(end.x, -4.80f, 1e-3f);
    EXPECT_EQ(end.y, 0.0f);
    EXPECT_EQ(end.z, -10.0f);
    g.seconds(0.5);
    EXPECT_EQ(g.find("Main Camera")->world_position().x, end.x);
    g.lift();
    EXPECT_FALSE(drag_sound_playing());
}

TEST_F(RoomPlay, AFingerThatSlidesOffAnArrowStillStopsTheViewWhenLifted) {
    rp::settle(g);
    const Vec2 arrow = g.where("ArrowRight");
    g.press(arrow.x, arrow.y);
    g.seconds(0.3);
    g.move(0, 1.5f);  // off the arrow, over the room
    g.seconds(0.3);
    g.lift();
    const float x = rp::view_x(g);
    EXPECT_GT(x, 0.5f);
    g.seconds(0.5);
    EXPECT_EQ(rp::view_x(g), x);
    EXPECT_FALSE(drag_sound_playing());
}

// Two fingers on a touch screen, one on each arrow.
TEST_F(RoomPlay, BothArrowsHeldCancelAndLiftingOneStopsTheSoundWhileTheViewMoves) {
    rp::settle(g);
    auto finger = [&](engine::ScriptedEvent::Kind kind, int id, Vec2 at) {
        g.backend().add_events({{kind, g.world().time().time, at, id}});
        g.frames(1);
    };
    finger(engine::ScriptedEvent::TouchBegin, 0, g.where("ArrowLeft"));
    g.seconds(0.3);
    const float x = rp::view_x(g);
    EXPECT_LT(x, -0.5f);
    finger(engine::ScriptedEvent::TouchBegin, 1, g.where("ArrowRight"));
    g.seconds(0.5);
    EXPECT_NEAR(rp::view_x(g), x, 1e-4f);
    finger(engine::ScriptedEvent::TouchEnd, 0, {});
    EXPECT_FALSE(drag_sound_playing());
    g.seconds(0.5);
    EXPECT_GT(rp::view_x(g), x + 1.0f);
    finger(engine::ScriptedEvent::TouchEnd, 1, {});
    const float stopped = rp::view_x(g);
    g.seconds(0.3);
    EXPECT_EQ(rp::view_x(g), stopped);
}

TEST_F(RoomPlay, TheSameBedTwiceMakesTwoBedsInTheMiddleOfTheScrolledView) {
    rp::settle(g);
    rp::hold_arrow(g, "ArrowRight", 0.5);
    const float x = rp::view_x(g);
    ASSERT_GT(x, 1.0f);
    rp::open_category(g, 3);
    rp::choose(g, "BedCell_2");
    rp::choose(g, "BedCell_2");
    ASSERT_EQ(pieces("Bed2"), 2);
    for (engine::GameObject* o : g.find("Furniture")->children())
        EXPECT_EQ(o->world_position(), (engine::Vec3{x, 0, 0}));
}

TEST_F(RoomPlay, ATapOnAPieceRestingAsLowAsItMayNeverPutsItInTheBinAlsoAfterScrolling) {
    rp::settle(g);
    rp::open_category(g, 8);
    rp::choose(g, "RugCell_1");
    // Pushed down into the tray beside the bin (the bin shows in the tray's middle) and let
    // go: the rug comes back up to the lowest place a piece may rest.
    const float x0 = rp::view_x(g);
    g.child_drag({{x0, 0}, {x0 + 3.5f, 0}, {x0 + 3.5f, -2.9f}});
    ASSERT_EQ(pieces("Rug"), 1);
    const Vec2 rest = g.where("Rug1");
    // The view scrolls until the bin's place is right under the rug, then the rug is tapped.
    rp::hold_arrow(g, "ArrowRight", 1.15);  // 3 units a second
    ASSERT_NEAR(rp::view_x(g), rest.x, 0.06f);
    g.press(rest.x, rest.y);
    // Held: the bin takes the grids' place in the tray.
    EXPECT_NE(g.find("Bin"), nullptr);
    EXPECT_EQ(g.find("GridCanvas"), nullptr);
    g.seconds(0.1);
    g.lift();
    g.seconds(1.0);
    ASSERT_EQ(pieces("Rug"), 1);
    EXPECT_EQ(g.find("Bin"), nullptr);
    EXPECT_NE(g.find("RugCell_1"), nullptr);
    EXPECT_EQ(g.where("Rug1").y, rest.y);
    EXPECT_EQ(g.find("Rug1")->local_scale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(RoomPlay, TheBackKeyReturnsToTheMainMenu) {
    rp::settle(g);
    g.escape();
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    g.seconds(5.5);
    EXPECT_EQ(g.world().scene_name(), "MainScene");
}

namespace {
// The order a piece is drawn at: the highest of its shown renderers (itself or its picture).
int drawn_order(engine::GameObject& piece) {
    int order = INT32_MIN;
    std::vector<engine::GameObject*> tree{&piece};
    for (engine::GameObject* child : piece.children()) tree.push_back(child);
    for (engine::GameObject* o : tree)
        for (auto* sr : o->get_components<engine::SpriteRenderer>())
            if (sr->enabled()) order = std::max(order, sr->sorting_order);
    return order;
}
float arrow_opacity(TestGame& g, const char* arrow) {
    return g.find(arrow)->get_component<engine::SpriteRenderer>()->color.a;
}
}  // namespace

// A rug lies on the floor and a frame hangs on the wall: however recently they were
// touched, a lamp standing in the room is drawn in front of them.
TEST_F(RoomPlay, FloorAndWallPiecesStayBehindStandingPiecesWhateverWasTouchedLast) {
    rp::settle(g);
    rp::open_category(g, 6);
    rp::choose(g, "LampCell_1");
    rp::drag_in_view(g, {0, 0}, {1.5f, 0.3f});
    rp::back_to_categories(g);
    rp::open_category(g, 8);
    rp::choose(g, "RugCell_1");
    rp::drag_in_view(g, {0, 0}, {-1.0f, -1.0f});
    rp::back_to_categories(g);
    rp::open_category(g, 5);
    rp::choose(g, "FrameCell_1");
    rp::drag_in_view(g, {0, 0}, {-1.5f, 1.8f});
    // The rug, touched last, is moved under the lamp's foot.
    rp::drag_in_view(g, {-1.6f, -1.0f}, {0.9f, -1.0f});
    ASSERT_EQ(pieces("Lamp"), 1);
    ASSERT_EQ(pieces("Rug"), 1);
    ASSERT_EQ(pieces("Frame"), 1);
    engine::GameObject& lamp = *g.find("Lamp1");
    EXPECT_GT(drawn_order(lamp), drawn_order(*g.find("Rug1")));
    EXPECT_GT(drawn_order(lamp), drawn_order(*g.find("Frame1")));
    EXPECT_NEAR(g.where("Rug1").x, rp::view_x(g) + 1.5f, 0.05f) << "the rug was moved by the drag";
}

// Before any choice a hint bounces over the categories; the first choice sends it away.
// An arrow fades while the view stands at its end of the room, and comes back with room.
TEST_F(RoomPlay, TheHintGoesAtTheFirstChoiceAndAnArrowFadesAtItsEnd) {
    rp::settle(g);
    ASSERT_TRUE(g.find("Hint"));
    const float y0 = g.where("Hint").y;
    g.seconds(0.25);
    EXPECT_NE(g.where("Hint").y, y0) << "it bounces";
    rp::open_category(g, 3);
    EXPECT_FALSE(g.find("Hint"));
    rp::back_to_categories(g);
    EXPECT_FALSE(g.find("Hint")) << "and does not come back";

    EXPECT_EQ(arrow_opacity(g, "ArrowLeft"), 1.0f);
    rp::hold_arrow(g, "ArrowLeft", 2.5);
    EXPECT_LT(arrow_opacity(g, "ArrowLeft"), 0.5f) << "the room ends on the left";
    EXPECT_EQ(arrow_opacity(g, "ArrowRight"), 1.0f);
    rp::hold_arrow(g, "ArrowRight", 0.5);
    EXPECT_EQ(arrow_opacity(g, "ArrowLeft"), 1.0f);
}

// With the gallery open, back closes it and the child stays in the room; the next back
// press leads home.
TEST_F(RoomPlay, BackInTheGalleryClosesItAndStaysInTheRoom) {
    rp::settle(g);
    testing_support::tap_on(g, "GalleryButton");
    ASSERT_TRUE(g.find("GalleryCanvas")) << "the gallery opens";
    g.seconds(0.5);
    g.escape();
    g.seconds(0.2);
    EXPECT_FALSE(g.find("GalleryCanvas"));
    EXPECT_TRUE(g.find("GalleryButton"));
    EXPECT_EQ(g.world().scene_name(), "RoomDecorationSCene");
    EXPECT_TRUE(g.world().pending_scene().empty());
    g.escape();
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
}

}  // namespace
