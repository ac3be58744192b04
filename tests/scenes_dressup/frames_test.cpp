// The dress-up scene drawn by the real renderer, in three window shapes: each panel open,
// dress 10 with its back layer, and no bars at the window's edges. Set NAILSPA_FRAMES_DIR
// to keep the frames as PNG files.
#include <gtest/gtest.h>

#include "support/play_dressup.h"
#include "support/real_frame.h"
#include "support/window_fill.h"

using namespace testing_support;

namespace {

constexpr WindowSize kShapes[] = {{1280, 800}, {1280, 720}, {1024, 768}};

// The window's outermost rows and columns are drawn, not left black.
void expect_no_bars(const engine::Image& f, const std::string& what) {
    EXPECT_EQ(dark_edge_pixels(f, 8), 0) << what;
}

}  // namespace

TEST(DressUpFrames, PanelsAndDressTenWithItsBackFillEveryWindowShape) {
    for (const WindowSize s : kShapes) {
        TestGame g(window_of(s));
        ASSERT_TRUE(g.load("DressUpScenes"));
        g.seconds(0.5);
        std::string why;
        auto start = real_frame(g, why);
        if (!start) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        keep_frame(*start, std::string("dressup_start_") + s.text());
        expect_no_bars(*start, std::string("start ") + s.text());

        tap_on(g, "DressesButton");
        tap_on(g, "DressCell_10");
        g.seconds(1.2);
        auto dresses = real_frame(g, why);
        ASSERT_TRUE(dresses) << why;
        keep_frame(*dresses, std::string("dressup_dress10_") + s.text());
        expect_no_bars(*dresses, std::string("dress 10 ") + s.text());
        // Beside her shoes only the long back of dress 10 can be seen: rose, not the floor.
        const Rgb back = pixel_at(g, *dresses, {-0.35f - 1.0f, -2.7f});
        const Rgb floor = pixel_at(g, *start, {-0.35f - 1.0f, -2.7f});
        EXPECT_GT(back.r - back.g, floor.r - floor.g + 20) << s.text();

        tap_on(g, "NecklacesButton");
        tap_on(g, "NecklaceCell_5");
        g.seconds(0.5);
        auto necklaces = real_frame(g, why);
        ASSERT_TRUE(necklaces) << why;
        keep_frame(*necklaces, std::string("dressup_necklaces_") + s.text());
        const Rgb still = pixel_at(g, *necklaces, {-0.35f - 1.0f, -2.7f});
        EXPECT_EQ(still.r, back.r) << "the back stays with a necklace, " << s.text();
    }
}
