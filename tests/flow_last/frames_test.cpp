// The last scene drawn by the real renderer after several bites, in three window shapes.
// Set NAILSPA_FRAMES_DIR to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cmath>

#include "support/real_frame.h"
#include "support/window_fill.h"

using namespace testing_support;

TEST(LastFrames, BitesShowOnTheCakeInEveryWindowShape) {
    for (const WindowSize s : {WindowSize{1280, 800}, WindowSize{1280, 720}, WindowSize{1024, 768}}) {
        TestGame g(window_of(s));
        ASSERT_TRUE(g.load("LastScene"));
        g.seconds(0.5);
        std::string why;
        auto before = real_frame(g, why);
        if (!before) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        const engine::Vec2 bites[] = {{-1.6f, -0.5f}, {-0.4f, -1.1f}, {0.9f, -0.35f}, {1.7f, -1.3f}, {0.2f, -1.6f}};
        for (auto b : bites) g.child_tap(b.x, b.y);
        g.seconds(0.5);
        auto after = real_frame(g, why);
        ASSERT_TRUE(after) << why;
        keep_frame(*after, "last_bites_" + s.text());
        for (auto b : bites) {
            const Rgb was = pixel_at(g, *before, b), now = pixel_at(g, *after, b);
            EXPECT_GT(std::abs(was.r - now.r) + std::abs(was.g - now.g) + std::abs(was.b - now.b), 24)
                << "a bite shows at " << b.x << ", " << b.y << " in " << s.text();
        }
        // The corners are the party room, not bars.
        for (engine::Vec2 px : {engine::Vec2{0, 0}, engine::Vec2{float(s.w - 1), float(s.h - 1)}}) {
            const auto* p = &after->rgba[(static_cast<std::size_t>(px.y) * after->width + static_cast<int>(px.x)) * 4];
            EXPECT_GT(p[0] + p[1] + p[2], 60) << s.text();
        }
    }
}
