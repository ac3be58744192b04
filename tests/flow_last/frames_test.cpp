// The last scene drawn by the real renderer after several bites, in three window shapes.
// Set NAILSPA_FRAMES_DIR to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cmath>

#include "support/real_frame.h"

using namespace testing_support;

TEST(LastFrames, BitesShowOnTheCakeInEveryWindowShape) {
    struct Shape { int w, h; const char* tag; };
    for (const Shape s : {Shape{1280, 800, "16x10"}, Shape{1280, 720, "16x9"}, Shape{1024, 768, "4x3"}}) {
        app::Options o;
        o.width = s.w;
        o.height = s.h;
        TestGame g(o);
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
        keep_frame(*after, std::string("last_bites_") + s.tag);
        for (auto b : bites) {
            const Rgb was = pixel_at(g, *before, b), now = pixel_at(g, *after, b);
            EXPECT_GT(std::abs(was.r - now.r) + std::abs(was.g - now.g) + std::abs(was.b - now.b), 24)
                << "a bite shows at " << b.x << ", " << b.y << " in " << s.tag;
        }
        // The corners are the party room, not bars.
        for (engine::Vec2 px : {engine::Vec2{0, 0}, engine::Vec2{float(s.w - 1), float(s.h - 1)}}) {
            const auto* p = &after->rgba[(static_cast<std::size_t>(px.y) * after->width + static_cast<int>(px.x)) * 4];
            EXPECT_GT(p[0] + p[1] + p[2], 60) << s.tag;
        }
    }
}
