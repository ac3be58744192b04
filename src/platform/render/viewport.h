// Where the camera's view lands in the window, and conversions between window pixels and
// world units. Shared by the core (pointer to world) and the renderers (world to pixels).
#pragma once
#include <algorithm>
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace engine {

struct Viewport {
    // Pixel rectangle of the view inside the window (letterbox bars outside it).
    float x = 0, y = 0, w = 1, h = 1;
    float half_width = 4.8f, half_height = 3.2f;  // visible world extent around the centre
    Vec2 center;
    float rotation_deg = 0;
    // The rectangle the interface canvas is laid out in: the view itself, or for a camera
    // that fills the window, the letterboxed view its rules make.
    struct Rect { float x = 0, y = 0, w = 1, h = 1; };
    Rect canvas_rect;

    static Viewport fit(const CameraView& cam, float window_w, float window_h) {
        Viewport v;
        v.center = cam.center;
        v.rotation_deg = cam.rotation_deg;
        v.half_height = cam.ortho_size;
        if (cam.stretch || window_w <= 0 || window_h <= 0) {
            v.w = window_w > 0 ? window_w : 1;
            v.h = window_h > 0 ? window_h : 1;
            v.half_width = cam.ortho_size * v.w / v.h;
            v.canvas_rect = {v.x, v.y, v.w, v.h};
            return v;
        }
        const float window_aspect = window_w / window_h;
        // A wider window may show more at the sides, up to max_aspect; beyond it, bars.
        const float aspect = cam.max_aspect > cam.aspect ? std::clamp(window_aspect, cam.aspect, cam.max_aspect)
                                                         : cam.aspect;
        if (window_aspect > aspect) {  // bars left and right
            v.h = window_h;
            v.w = window_h * aspect;
        } else {  // bars top and bottom
            v.w = window_w;
            v.h = window_w / aspect;
        }
        v.x = (window_w - v.w) * 0.5f;
        v.y = (window_h - v.h) * 0.5f;
        v.half_width = cam.ortho_size * aspect;
        v.canvas_rect = {v.x, v.y, v.w, v.h};
        if (cam.fill_window) {
            // Same scale and centre, drawn edge to edge: the bars show the world beyond the
            // view, and the canvas stays where the letterboxed view put it.
            v.half_width *= window_w / v.w;
            v.half_height *= window_h / v.h;
            v.x = v.y = 0;
            v.w = window_w;
            v.h = window_h;
        }
        return v;
    }

    // Window pixel (y down) to world point at depth 0.
    Vec2 screen_to_world(Vec2 px) const {
        const float nx = (px.x - x) / w * 2 - 1;
        const float ny = 1 - (px.y - y) / h * 2;
        return center + unrotate({nx * half_width, ny * half_height}, -rotation_deg);
    }
    Vec2 world_to_screen(Vec2 p) const {
        const Vec2 local = unrotate(p - center, rotation_deg);
        return {x + (local.x / half_width + 1) * 0.5f * w, y + (1 - local.y / half_height) * 0.5f * h};
    }

    // Canvas (960 x 640 reference, centred, y up) to window pixels: uniform fit like the camera.
    float canvas_scale() const { return std::min(canvas_rect.w / 960.0f, canvas_rect.h / 640.0f); }
    Vec2 canvas_to_screen(Vec2 c) const {
        const float s = canvas_scale();
        const Rect& r = canvas_rect;
        return {r.x + r.w * 0.5f + c.x * s, r.y + r.h * 0.5f - c.y * s};
    }
    Vec2 screen_to_canvas(Vec2 px) const {
        const float s = canvas_scale();
        const Rect& r = canvas_rect;
        return {(px.x - r.x - r.w * 0.5f) / s, (r.y + r.h * 0.5f - px.y) / s};
    }

private:
    static Vec2 unrotate(Vec2 v, float deg) {
        const float r = -deg * kDegToRad;
        const float c = std::cos(r), s = std::sin(r);
        return {c * v.x - s * v.y, s * v.x + c * v.y};
    }
};

}  // namespace engine
