// The renderer's pure pieces: projection matrices, fill shapes, SVG sizes, asset names.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/sdl/asset_files.h"
#include "platform/render/render_geometry.h"

namespace engine::sdl {
namespace {

// A camera with a wider limit shows more at the sides of wider windows and letterboxes
// only beyond that limit; narrower windows still get bars top and bottom.
TEST(RenderGeometry, WiderWindowsSeeMoreUpToTheCamerasLimit) {
    struct Case {
        float w, h;
        float view_w, view_h, half_width;
    };
    // The half width is the fixed half height of 3.2 times the view's aspect. 2000x1000 has aspect
    // 2, above the limit of 1.75, so the view is 1000 * 1.75 = 1750 wide. 960x800 has aspect 1.2,
    // so the view keeps its full width at aspect 1.5 and is 960 / 1.5 = 640 high.
    const Case cases[] = {
        {1280, 800, 1280, 800, 3.2f * 1.6f},   // within the limit: no bars
        {2000, 1000, 1750, 1000, 3.2f * 1.75f},  // beyond it: bars left and right
        {960, 800, 960, 640, 3.2f * 1.5f},     // narrower than the design: bars top and bottom
    };
    CameraView cam;
    cam.max_aspect = 1.75f;
    for (const Case& c : cases) {
        const Viewport vp = Viewport::fit(cam, c.w, c.h);
        EXPECT_NEAR(vp.w, c.view_w, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.h, c.view_h, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.half_width, c.half_width, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(vp.half_height, 3.2f, 1e-6f);
        // The world point at the view's right edge lands on its last pixel column.
        EXPECT_NEAR(vp.world_to_screen({c.half_width, 0}).x, vp.x + vp.w, 0.01f);
    }
}

TEST(RenderGeometry, WorldAndCanvasMatricesAgreeWithTheViewport) {
    struct Case {
        CameraView cam;
        float w, h;
    };
    std::vector<Case> cases;
    // Each push_back copies the camera as it stands, and the changes add up: the stretched case
    // also keeps the moved centre, the 17 degree turn and the size of 5.
    CameraView cam;
    cases.push_back({cam, 1280, 800});
    cam.center = {3, -2};
    cam.rotation_deg = 17;
    cam.ortho_size = 5;
    cases.push_back({cam, 1024, 768});  // bars top and bottom
    cam.stretch = true;
    cases.push_back({cam, 800, 1280});
    for (const Case& c : cases) {
        const Viewport vp = Viewport::fit(c.cam, c.w, c.h);
        const Affine2 world = world_to_screen_affine(vp);
        const Affine2 canvas = canvas_to_screen_affine(vp);
        for (Vec2 p : {Vec2{0, 0}, Vec2{1.5f, -2}, Vec2{-7, 4}}) {
            const Vec2 a = world.apply(p), b = vp.world_to_screen(p);
            EXPECT_NEAR(a.x, b.x, 1e-3f);
            EXPECT_NEAR(a.y, b.y, 1e-3f);
            const Vec2 q = p * 100;
            const Vec2 ca = canvas.apply(q), cb = vp.canvas_to_screen(q);
            EXPECT_NEAR(ca.x, cb.x, 1e-3f);
            EXPECT_NEAR(ca.y, cb.y, 1e-3f);
        }
    }
}

TEST(RenderGeometry, PlacedQuadScalesThenTurnsCounterClockwise) {
    // The quad is a unit square about the origin. Its point (0.5, 0) scales to (2, 0), turns to
    // (0, 2) and moves to (10, 22); turning before scaling would give y = 21 instead.
    const Affine2 m = placed_quad({10, 20}, {4, 2}, 90);
    const Vec2 right = m.apply({0.5f, 0});  // the +x edge's middle, turned up
    EXPECT_NEAR(right.x, 10, 1e-5f);
    EXPECT_NEAR(right.y, 22, 1e-5f);
}

// Adds the signed areas of a fan of triangles from the first point. The sign is dropped only at
// the end, so either winding works, and fewer than three points give 0, as an empty fill needs.
double polygon_area(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        a += 0.5 * ((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y));
    }
    return std::abs(a);
}

TEST(RenderGeometry, FillPolygonsCoverTheirShareOfTheQuad) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f, 1.0f, 1.5f}) {
            // A pie's share of a square's area equals its share of the turn only at eighths.
            if (m == FillMethod::Radial360 && std::fmod(amount * 8, 1.0f) != 0) continue;
            const auto poly = fill_polygon(m, amount);
            // Amounts above 1 count as a full quad, so 1.5 must give area 1, and 0 must give area
            // 0.
            EXPECT_NEAR(polygon_area(poly), std::clamp(amount, 0.0f, 1.0f), 1e-4)
                << "method " << int(m) << " amount " << amount;
            for (Vec2 p : poly) {
                EXPECT_LE(std::abs(p.x), 0.5f + 1e-6f);
                EXPECT_LE(std::abs(p.y), 0.5f + 1e-6f);
            }
        }
    }
    // Without a fill method the amount is ignored and the whole unit quad comes back. A negative
    // amount must give no points at all, which is stricter than a polygon of zero area.
    EXPECT_NEAR(polygon_area(fill_polygon(FillMethod::None, 0.2f)), 1.0, 1e-6);
    EXPECT_TRUE(fill_polygon(FillMethod::Horizontal, -1).empty());
}

TEST(RenderGeometry, RadialFillStartsAtTheTopAndRunsClockwise) {
    const auto quarter = fill_polygon(FillMethod::Radial360, 0.25f);
    for (Vec2 p : quarter) {  // the top-right quadrant only
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_GE(p.y, -1e-6f);
    }
    for (float amount : {0.1f, 0.3f, 0.62f, 0.99f}) {  // the pie ends at amount of a turn, on the edge
        // This relies on the order of the points: the last one must be where the sweep ends.
        const Vec2 end = fill_polygon(FillMethod::Radial360, amount).back();
        // With x passed before y, atan2 measures clockwise from the top: (0.5, 0) gives a quarter
        // turn. The left half comes out negative, so 0.62 of a turn reads as -0.38 until 1 is
        // added.
        float turn = std::atan2(end.x, end.y) / (2 * 3.14159265f);
        if (turn < 0) turn += 1;
        EXPECT_NEAR(turn, amount, 1e-5f);
        // The larger coordinate being 0.5 puts the end on the square's border, not on a circle
        // inside it.
        EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.y)), 0.5f, 1e-5f);
    }
}

TEST(SvgSize, ReadsTheRootElementsDeclaredSize) {
    struct Case {
        const char* svg;
        std::optional<SvgSize> want;
    };
    // Width and height win when both are usable, in either order and with either quote;
    // percentages fall back to the last two viewBox numbers, so "-5,-5,10,12" gives 10 by 12.
    // Neither stroke-width nor an svgfoo element may be taken for the real thing, and a zero width
    // gives no size.
    const Case cases[] = {
        {R"(<svg width="100" height="50">)", SvgSize{100, 50}},
        {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" height='20.5px' width = "64px" >)",
         SvgSize{64, 20.5f}},
        {R"(<svg stroke-width="3" viewBox="0 0 30 40">)", SvgSize{30, 40}},
        {R"(<svg width="50%" height="50%" viewBox="-5,-5,10,12">)", SvgSize{10, 12}},
        {R"(<svgfoo width="9" height="9"/><svg viewBox="0 0 7 8">)", SvgSize{7, 8}},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg>)", std::nullopt},
        {"not an svg", std::nullopt},
        {R"(<svg width="10" height="10")", std::nullopt},  // never closed
    };
    for (const Case& c : cases) {
        const auto got = svg_declared_size(c.svg);
        // Stopping here on a mismatch keeps the reads of c.want below from touching an empty
        // optional.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.svg;
        if (got) {
            EXPECT_FLOAT_EQ(got->width, c.want->width) << c.svg;
            EXPECT_FLOAT_EQ(got->height, c.want->height) << c.svg;
        }
    }
}

TEST(SvgSize, RasterSizeRoundsAndCapsKeepingAspect) {
    // 50 * 1.25 = 62.5 rounds up to 63. In the next case the longer side is capped at 2048, a
    // factor of 0.512, which takes 1000 down to 512. In the last, 0.2 would round to 0 and is
    // raised to one pixel.
    EXPECT_EQ(svg_raster_size({100, 50}, 1.25f, 2048), (PixelSize{125, 63}));
    EXPECT_EQ(svg_raster_size({4000, 1000}, 1, 2048), (PixelSize{2048, 512}));
    EXPECT_EQ(svg_raster_size({0.2f, 300}, 1, 2048), (PixelSize{1, 300}));
}

TEST(AssetNames, PathsThatLeaveTheRootAreRefused) {
    // Two dots are refused only as a whole path segment, so "a..b" and "x/..y" pass while "spa/.."
    // does not.
    for (const char* ok : {"spa/hand", "sfx/click_1", "a..b", "x/..y"}) EXPECT_TRUE(is_safe_asset_name(ok)) << ok;
    for (const char* bad : {"", "/etc/passwd", "../secret", "spa/../../x", "spa/..", "a\\b"}) {
        EXPECT_FALSE(is_safe_asset_name(bad)) << bad;
    }
}

// A 100 x 80 pixel view at (10, 20); quads given by centre, size and turn.
TEST(RenderGeometry, QuadsTouchingAndCoveringTheView) {
    // The four numbers are left, top, right and bottom edges, not a position and a size: 10 + 100
    // = 110 and 20 + 80 = 100.
    const PixelRect view{10, 20, 110, 100};
    struct Case {
        const char* what;
        Vec2 center, size;
        float deg;
        bool touches, covers;
    };
    // Sharing only an edge is not touching: the quad at y = 10, 20 high, ends at 20, just where
    // the view begins. The diagonal reaches about 10.6 along each axis from (0, 10), so its tip
    // passes the corner (10, 20) by less than a pixel and does touch.
    const Case cases[] = {
        {"exactly the view", {60, 60}, {100, 80}, 0, true, true},
        {"a pixel short on the right", {59.5f, 60}, {99, 80}, 0, true, false},
        {"larger, turned a little", {60, 60}, {160, 140}, 10, true, true},
        {"the view's size turned: corners left bare", {60, 60}, {100, 80}, 10, true, false},
        {"inside, small", {30, 30}, {4, 4}, 45, true, false},
        {"wholly left of it", {5, 60}, {8, 8}, 0, false, false},
        {"edge to edge with its top", {60, 10}, {50, 20}, 0, false, false},
        {"a thin diagonal past a corner", {0, 10}, {30, 1}, 45, true, false},
    };
    for (const Case& c : cases) {
        const Affine2 m = placed_quad(c.center, c.size, c.deg);
        EXPECT_EQ(quad_touches(m, view), c.touches) << c.what;
        EXPECT_EQ(quad_covers(m, view), c.covers) << c.what;
    }
    // All four scale and turn terms are zero, so the matrix cannot be inverted; the answer must
    // still be no, even though the point lies at the view's centre.
    EXPECT_FALSE(quad_covers(Affine2{0, 0, 0, 0, 60, 60}, view));  // squashed to a point
}

}  // namespace
}  // namespace engine::sdl
