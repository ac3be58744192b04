#include "platform/render/render_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 world_to_screen_affine(const Viewport& v) {
    // local = R(-roll) (p - centre); pixel = origin + (local.x * sx, -local.y * sy)
    const float r = -v.rotation_deg * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    const float sx = 0.5f * v.w / v.half_width, sy = -0.5f * v.h / v.half_height;
    Affine2 m{sx * cs, sy * sn, -sx * sn, sy * cs, 0, 0};
    const Vec2 c = m.apply_vector(v.center);
    m.tx = v.x + 0.5f * v.w - c.x;
    m.ty = v.y + 0.5f * v.h - c.y;
    return m;
}

Affine2 canvas_to_screen_affine(const Viewport& v) {
    const float s = v.canvas_scale();
    return {s, 0, 0, -s, v.x + 0.5f * v.w, v.y + 0.5f * v.h};
}

Affine2 placed_quad(Vec2 center, Vec2 size, float rotation_deg) {
    const float r = rotation_deg * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * size.x, sn * size.x, -sn * size.y, cs * size.y, center.x, center.y};
}

namespace {

// Where the ray from the centre at `angle` (radians clockwise from straight up) leaves
// the unit quad.
Vec2 square_edge_point(float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {dx * t, dy * t};
}

}  // namespace

std::vector<Vec2> fill_polygon(FillMethod method, float amount) {
    const std::vector<Vec2> whole{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    if (method == FillMethod::None || amount >= 1) return whole;
    if (!(amount > 0)) return {};
    switch (method) {
        case FillMethod::Horizontal: {
            const float x = -0.5f + amount;
            return {{-0.5f, -0.5f}, {x, -0.5f}, {x, 0.5f}, {-0.5f, 0.5f}};
        }
        case FillMethod::Vertical: {
            const float y = -0.5f + amount;
            return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, y}, {-0.5f, y}};
        }
        case FillMethod::Radial360: {
            // Points on the quad's edge: the top, every corner passed, the end. Between two
            // consecutive points the edge is straight, so the fan covers the pie exactly.
            constexpr float kQuarter = 3.14159265358979323846f / 2;
            const float end = amount * 4 * kQuarter;
            std::vector<Vec2> fan{{0, 0}, {0, 0.5f}};
            for (int corner = 0; corner < 4; ++corner) {
                const float a = (static_cast<float>(corner) + 0.5f) * kQuarter;
                if (a >= end) break;
                fan.push_back(square_edge_point(a));
            }
            fan.push_back(square_edge_point(end));
            return fan;
        }
        case FillMethod::None: break;
    }
    return whole;
}

PixelRect quad_bounds(const Affine2& m) {
    PixelRect r{m.tx, m.ty, m.tx, m.ty};
    for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
        const Vec2 p = m.apply(corner);
        r.x0 = std::min(r.x0, p.x);
        r.x1 = std::max(r.x1, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

bool overlap(const PixelRect& a, const PixelRect& b) { return a.x1 > b.x0 && a.x0 < b.x1 && a.y1 > b.y0 && a.y0 < b.y1; }

bool quad_touches(const Affine2& m, const PixelRect& r) { return overlap(quad_bounds(m), r); }

bool quad_covers(const Affine2& m, const PixelRect& r) {
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::abs(det) > 1e-12f)) return false;
    // GL draws a pixel when its centre lies inside the quad, so the quad covers the
    // rectangle when it holds the centres of its four corner pixels (a convex shape holding
    // the corners of a rectangle holds all of it). Each is taken back into the quad's units.
    const float in = 0.5f;
    for (Vec2 p : {Vec2{r.x0 + in, r.y0 + in}, Vec2{r.x1 - in, r.y0 + in}, Vec2{r.x1 - in, r.y1 - in},
                   Vec2{r.x0 + in, r.y1 - in}}) {
        const float dx = p.x - m.tx, dy = p.y - m.ty;
        const float u = (m.d * dx - m.c * dy) / det;
        const float v = (-m.b * dx + m.a * dy) / det;
        if (!(std::abs(u) <= 0.5f && std::abs(v) <= 0.5f)) return false;
    }
    return true;
}

}  // namespace engine
