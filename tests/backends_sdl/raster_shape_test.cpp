// What of a raster is worth drawing: the bounds of its visible pixels and its opaque core,
// gathered strip by strip as it is uploaded (no GL needed).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/sdl/gl_objects.h"

namespace engine::sdl {
namespace {

// A w x h raster, transparent but for `alpha` over the pixel rectangle [x0, x1) x [y0, y1)
// (rows top first).
struct Raster {
    int w, h;
    std::vector<std::uint8_t> rgba;
    Raster(int w_, int h_) : w(w_), h(h_), rgba(static_cast<std::size_t>(w_) * h_ * 4, 0) {}
    Raster& fill(int x0, int y0, int x1, int y1, std::uint8_t alpha) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = alpha;
        return *this;
    }
    Texture shape(int strip_rows) const {
        RasterShape s(w);
        for (int y = 0; y < h; y += strip_rows)
            s.add_rows(rgba.data() + static_cast<std::size_t>(y) * w * 4, std::min(strip_rows, h - y), w);
        Texture t;
        t.width = w;
        t.height = h;
        s.apply(t);
        return t;
    }
};

// Pixel edges of a 100 x 100 raster in its unit quad: column c at x c/100 - 0.5, row r
// (from the top) at y 0.5 - r/100.
float col(int c) { return static_cast<float>(c) / 100 - 0.5f; }
float row(int r) { return 0.5f - static_cast<float>(r) / 100; }

void expect_rect(const UnitRect& got, float x0, float y0, float x1, float y1, const char* what) {
    EXPECT_NEAR(got.x0, x0, 1e-5) << what;
    EXPECT_NEAR(got.y0, y0, 1e-5) << what;
    EXPECT_NEAR(got.x1, x1, 1e-5) << what;
    EXPECT_NEAR(got.y1, y1, 1e-5) << what;
}

TEST(RasterShape, VisibleBoundsKeepAPixelsMarginAndTheCoreLosesOne) {
    // A soft square (alpha 128) from (10, 20) to (90, 70), opaque from (20, 30) to (80, 60).
    Raster r(100, 100);
    r.fill(10, 20, 90, 70, 128).fill(20, 30, 80, 60, 255);
    for (int strip : {1, 7, 128}) {  // strips of any height give the same shape
        const Texture t = r.shape(strip);
        EXPECT_FALSE(t.opaque);
        expect_rect(t.drawn, col(9), row(71), col(91), row(19), "drawn");
        expect_rect(t.core, col(21), row(59), col(79), row(31), "core");
    }
}

TEST(RasterShape, WhatHasNoCoreOrNothingToDraw) {
    struct Case {
        const char* what;
        Raster raster;
        bool opaque, drawn_empty, core_empty;
    };
    const Case cases[] = {
        {"fully opaque", Raster(64, 64).fill(0, 0, 64, 64, 255), true, false, true},
        {"fully transparent", Raster(64, 64), false, true, true},
        {"soft all over", Raster(64, 64).fill(0, 0, 64, 64, 254), false, false, true},
        {"opaque but small (20 x 20)", Raster(100, 100).fill(40, 40, 60, 60, 255), false, false, true},
        {"opaque but a thin share (a 2-pixel ring)",
         Raster(200, 200).fill(0, 0, 200, 2, 255).fill(0, 198, 200, 200, 255).fill(0, 0, 2, 200, 255).fill(198, 0, 200, 200, 255),
         false, false, true},
        {"opaque over most of it", Raster(100, 100).fill(0, 0, 100, 100, 100).fill(5, 5, 95, 95, 255), false, false, false},
    };
    for (const Case& c : cases) {
        const Texture t = c.raster.shape(16);
        EXPECT_EQ(t.opaque, c.opaque) << c.what;
        EXPECT_EQ(t.drawn.empty(), c.drawn_empty) << c.what;
        EXPECT_EQ(t.core.empty(), c.core_empty) << c.what;
    }
}

TEST(RasterShape, TheCoreIsTheLargestOpaqueRectangleNotTheFirst) {
    // A wide short bar on top and a larger block below it, joined by a narrow neck.
    Raster r(100, 100);
    r.fill(0, 0, 100, 100, 50).fill(0, 2, 100, 12, 255).fill(45, 12, 55, 40, 255).fill(10, 40, 90, 98, 255);
    const Texture t = r.shape(8);
    expect_rect(t.core, col(11), row(97), col(89), row(41), "core");
}

}  // namespace
}  // namespace engine::sdl
