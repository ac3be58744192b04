// Scenes whose camera letterboxes the play area draw their backdrop out to the window's
// edges at every shape from 4:3 to 21:9, and the play area keeps its place: the canvas
// and the world's scale are those of the letterboxed view.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/backdrop_fit.h"
#include "support/real_frame.h"
#include "support/window_fill.h"

using namespace testing_support;


TEST(WindowShapes, LetterboxedScenesReachEveryEdgeAndKeepTheirPlayArea) {
    const WindowSize shapes[] = {{1024, 768}, {1280, 720}, {1280, 800}, {1920, 1080}, {2400, 1080}, {2560, 1080}};
    for (const char* scene : {"TitleScene", "MainScene", "LoadingScene", "Nail_Art_Scene", "GoodbyeScene"})
        for (const WindowSize s : shapes) {
            SCOPED_TRACE(std::string(scene) + " " + s.text());
            TestGame g(window_of(s));
            ASSERT_TRUE(g.load(scene));
            g.seconds(scene == std::string("TitleScene") ? 2.6 : 1.0);
            std::string why;
            auto f = real_frame(g, why);
            if (!f) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
            EXPECT_EQ(dark_edge_pixels(*f, 40), 0);
            // The world keeps the letterboxed scale (the view's 6.4 units high, or 9.6 wide
            // on a narrower window), and the canvas sits in the letterboxed view.
            const auto vp = g.world().viewport();
            const float pixels_per_unit = std::min(s.h / 6.4f, s.w / 9.6f);
            EXPECT_NEAR(vp.w / (2 * vp.half_width), pixels_per_unit, 0.01f);
            EXPECT_NEAR(vp.canvas_scale(), pixels_per_unit / 100, 1e-4f);
        }
}

TEST(WindowShapes, ABackdropGrowsOnlyAsFarAsTheWindowNeeds) {
    struct Case { engine::Vec2 size, at, view_half; float want; };
    const Case cases[] = {
        {{11.2f, 6.4f}, {0, 0}, {4.8f, 3.2f}, 1.0f},       // the art covers the view
        {{11.2f, 6.4f}, {0, 0}, {4.8f, 3.6f}, 7.2f / 6.4f}, // a 4:3 window: taller
        {{11.2f, 6.4f}, {0, 0}, {7.2f, 3.2f}, 14.4f / 11.2f}, // 2.25:1: wider
        {{11.2f, 6.4f}, {1, 0}, {5.6f, 3.2f}, 13.2f / 11.2f}, // off centre, it must reach the far edge
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::BackdropFit::cover_factor(c.size, c.at, {0, 0}, c.view_half), c.want, 1e-4f);
}
