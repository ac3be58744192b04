// Scenes whose camera letterboxes the play area draw their backdrop out to the window's
// edges at every shape from 4:3 to 21:9, and the play area keeps its place: the canvas
// and the world's scale are those of the letterboxed view.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/backdrop_fit.h"
#include "support/real_frame.h"
#include "support/touch_point.h"
#include "support/window_fill.h"

using namespace testing_support;


TEST(WindowShapes, LetterboxedScenesReachEveryEdgeAndKeepTheirPlayArea) {
    const WindowSize shapes[] = {{1024, 768}, {1280, 720}, {1280, 800}, {1920, 1080}, {2400, 1080}, {2560, 1080}};
    for (const char* scene : {"TitleScene", "MainScene", "LoadingScene", "HandSpaScene", "Nail_Art_Scene", "GoodbyeScene"})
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

namespace {

// Pixels of the outermost two columns and rows in a strong colour (channels far apart), as
// the art's bottles, tools and buttons are and the backdrops' pastel walls are not: something
// cut by the window's edge.
int strong_edge_pixels(const engine::Image& f) {
    int strong = 0;
    auto at = [&](int x, int y) {
        const auto* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
        strong += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90;
    };
    for (int k = 0; k < 2; ++k) {
        for (int x = 0; x < f.width; ++x) at(x, k), at(x, f.height - 1 - k);
        for (int y = 0; y < f.height; ++y) at(k, y), at(f.width - 1 - k, y);
    }
    return strong;
}

}  // namespace

TEST(WindowShapes, TheLoadingScreensBottlesStayWholeInsideEveryWindow) {
    for (const WindowSize s : {WindowSize{1024, 768}, WindowSize{1280, 800}, WindowSize{1920, 1080}, WindowSize{2560, 1080}}) {
        SCOPED_TRACE(s.text());
        TestGame g(window_of(s));
        ASSERT_TRUE(g.load("LoadingScene"));
        g.seconds(0.5);
        std::string why;
        auto f = real_frame(g, why);
        if (!f) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        EXPECT_EQ(strong_edge_pixels(*f), 0);
    }
}

// On a window taller than the view (4:3) the hands of the spa and of the nail art overview
// run on past the bottom edge in a lilac sleeve, instead of ending above it.
TEST(WindowShapes, OnATallWindowTheHandsGoOnIntoTheirSleevesAtTheBottomEdge) {
    struct Case { const char* scene; const char* hand; float dx; };
    const Case cases[] = {{"HandSpaScene", "Hand", 0.2f}, {"Nail_Art_Scene", "palm", 0.0f}};
    const Rgb lilac{0xD6, 0xC2, 0xFF};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TestGame g(window_of({1024, 768}));
        ASSERT_TRUE(g.load(c.scene));
        g.seconds(1.0);
        std::string why;
        auto f = real_frame(g, why);
        if (!f) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        const auto vp = g.world().viewport();
        const engine::Vec2 under{g.where(c.hand).x + c.dx, vp.center.y - vp.half_height + 0.02f};
        const Rgb got = pixel_at(g, *f, under);
        EXPECT_NEAR(got.r, lilac.r, 12);
        EXPECT_NEAR(got.g, lilac.g, 12);
        EXPECT_NEAR(got.b, lilac.b, 12);
    }
}
