// Pure geometry for the renderers (the GL one and the headless flat one): the affine maps
// from world and canvas units to window pixels, and the part of a unit quad an image fill
// shows.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/viewport.h"

namespace engine {

// World point to window pixel (y down); equal to Viewport::world_to_screen as a matrix.
Affine2 world_to_screen_affine(const Viewport& v);
// Canvas point (y up, centred) to window pixel; equal to Viewport::canvas_to_screen.
Affine2 canvas_to_screen_affine(const Viewport& v);
// The unit quad placed at `center` with `size`, turned counter-clockwise by `rotation_deg`.
Affine2 placed_quad(Vec2 center, Vec2 size, float rotation_deg);

// The filled region of the unit quad [-0.5,0.5]^2 as a convex polygon (counter-clockwise
// or fan order around its first point); empty when nothing shows.
// Horizontal: the left part; Vertical: the bottom part; Radial360: a pie from the top,
// clockwise, fanned around the centre.
std::vector<Vec2> fill_polygon(FillMethod method, float amount);

// An axis-aligned rectangle of window pixels.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The bounding box of the unit quad placed by `m`.
PixelRect quad_bounds(const Affine2& m);
// Whether two rectangles share any area (touching edges do not count: no pixel centre can
// lie inside both).
bool overlap(const PixelRect& a, const PixelRect& b);
// Whether the unit quad placed by `m` reaches into `r` (by its bounding box: a thin rotated
// quad passing near a corner counts as reaching in).
bool quad_touches(const Affine2& m, const PixelRect& r);
// Whether the unit quad placed by `m` covers all of `r`.
bool quad_covers(const Affine2& m, const PixelRect& r);

}  // namespace engine
