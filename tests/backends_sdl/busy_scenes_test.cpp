// The busiest states of the scenes, reached by a child's input, drawn by the real renderer
// as the game draws them (opaque sprites and cores first with depth, blended sprites only
// where they show) and by the plain path (every sprite whole and blended, in list order):
// the two pictures must agree pixel for pixel, and the game's way must really skip work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "render_fixture.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_nailart.h"
#include "support/play_room.h"
#include "support/play_spa.h"
#include "support/touch_point.h"
#include "support/window_fill.h"

using namespace testing_support;
using engine::sdl::test::differing;

namespace {

struct Drawn {
    engine::Image fast, plain;
    engine::sdl::FrameStats fast_stats, plain_stats;
};

class BusyScenes : public ::testing::Test {
protected:
    BusyScenes() : game_(window_of({1280, 800})) {}
    TestGame& g() { return game_; }

    // The frame on show drawn both ways by one hidden window, each once its sprites are the
    // size they want; null when no window can be opened.
    std::optional<Drawn> draw_both(const engine::DrawList& frame, std::string& why) {
        try {
            engine::SdlBackend window(engine::sdl::test::hidden_window(g().world().content().root(), 1280, 800));
            auto settled = [&](bool plain) {
                window.renderer().set_plain_path(plain);
                for (int i = 0; i < 60 && (i < 2 || window.sprite_store().pending_count() > 0); ++i) window.render(frame);
                window.render(frame);
                return window.read_frame();
            };
            Drawn d;
            auto fast = settled(false);
            d.fast_stats = window.last_frame_stats();
            auto plain = settled(true);
            d.plain_stats = window.last_frame_stats();
            if (!fast || !plain) {
                why = "no frame read back";
                return std::nullopt;
            }
            d.fast = std::move(*fast);
            d.plain = std::move(*plain);
            return d;
        } catch (const std::exception& e) {
            why = e.what();
            return std::nullopt;
        }
    }

    // The frame on show: both ways agree, and the game's way draws fewer blended pixels.
    void check(const std::string& state) {
        SCOPED_TRACE(state);
        std::string why;
        const engine::DrawList frame = g().world().build_draw_list();
        auto d = draw_both(frame, why);
        if (!d) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        EXPECT_EQ(differing(d->fast, d->plain), 0) << state << ": the game's drawing differs from the plain path's";
        EXPECT_LT(d->fast_stats.blended_views, d->plain_stats.blended_views) << state;
        // What the reversed list draws differs: the comparison can tell an order apart.
        engine::DrawList reversed = frame;
        std::reverse(reversed.sprites.begin(), reversed.sprites.end());
        auto r = draw_both(reversed, why);
        ASSERT_TRUE(r);
        EXPECT_GT(differing(r->fast, d->plain), 1000) << state << ": the order of its sprites shows";
    }

    TestGame game_;
};

TEST_F(BusyScenes, RoomWithItsPieces) {
    ASSERT_TRUE(g().load("RoomDecorationSCene"));
    ASSERT_TRUE(furnish_room(g()));
    g().seconds(0.5);
    check("room");
}

TEST_F(BusyScenes, NailArtOverviewAndACloseUpBrushed) {
    ASSERT_TRUE(g().load("Nail_Art_Scene"));
    g().seconds(0.5);
    nailart_tap_ui(g(), "shape_btn");
    g().seconds(1.0);
    check("nail art overview");
    nailart_choose_finger(g(), 2);
    nailart_tap_ui(g(), "matte_btn");
    g().seconds(1.1);
    nailart_tap_ui(g(), "matte_grid_5");
    g().seconds(0.2);
    nailart_brush(g(), 1.0f);
    check("nail art brushed");
}

TEST_F(BusyScenes, SpaSoapedAndTheMenu) {
    ASSERT_TRUE(g().load("HandSpaScene"));
    g().seconds(1.5);
    ASSERT_TRUE(press_spa_button(g(), 1));
    ASSERT_TRUE(finish_spa_stage(g(), 1));
    check("spa soaped");
    ASSERT_TRUE(g().load("MainScene"));
    g().seconds(1.5);
    check("menu");
}

}  // namespace
