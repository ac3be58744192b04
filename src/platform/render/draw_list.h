// What one frame shows, flattened from the scene: the backend draws exactly this.
// Built by the engine core every frame (backend-neutral), consumed by a renderer.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// How a sprite interacts with sprite masks. Sprites marked InsideMask show only inside
// the mask that clips them (see DrawSprite::mask_index).
enum class MaskMode { None, InsideMask };

struct DrawSprite {
    std::string sprite;   // asset name, e.g. "spa/hand" for content/sprites/spa/hand.svg
    Affine2 world;        // maps the unit quad [-0.5,0.5]^2 to world units (size already folded in)
    float depth = 0;      // world z; larger z is further from the camera
    Color color;          // tint multiplied with the texture
    int sorting_order = 0;
    MaskMode mask = MaskMode::None;
    // For InsideMask: the index in DrawList::masks of the one mask that clips this sprite,
    // or kAllMasks to show wherever any mask of the frame covers the screen.
    int mask_index = kAllMasks;
    static constexpr int kAllMasks = -1;
};

// A sprite mask: its sprite's opaque pixels define where InsideMask sprites show.
struct DrawMask {
    std::string sprite;
    Affine2 world;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

// User-interface element in canvas units: a reference canvas of 960 x 640 units centred on
// the screen centre, y up, scaled uniformly to fit the screen (like the camera's letterbox).
struct DrawUi {
    Vec2 center;           // canvas units
    Vec2 size;             // canvas units
    float rotation_deg = 0;
    std::string sprite;    // empty: a plain colour rectangle
    Color color;
    float fill_amount = 1; // 0..1, with fill_method
    FillMethod fill_method = FillMethod::None;
    std::string text;      // non-empty: draw text instead of an image
    float font_size = 32;  // canvas units
    TextAlign align = TextAlign::Center;
};

// An overlay drawn above everything in normalised screen space (0,0 top-left .. 1,1
// bottom-right): the simulated ad network's test ads.
struct DrawOverlay {
    float x = 0, y = 0, w = 0, h = 0;
    Color color;
    std::string text;
    float font_px = 24;    // text height in window pixels
};

struct CameraView {
    Vec2 center;               // world position the camera looks at (shake already applied)
    float rotation_deg = 0;    // camera roll (shake)
    float ortho_size = 3.2f;   // half the visible height in world units
    float aspect = 1.5f;       // design width / height; the view is letterboxed to it
    float max_aspect = 0;      // above `aspect`: wider windows show more at the sides, up to this
    bool stretch = false;      // fill the whole window instead of letterboxing
    bool fill_window = false;  // letterboxed, but the bars show the world beyond the view
    Color background{0, 0, 0, 1};
};

struct DrawList {
    CameraView camera;
    std::vector<DrawMask> masks;
    std::vector<DrawSprite> sprites;  // already in draw order (back to front)
    std::vector<DrawUi> ui;           // in draw order, drawn after the sprites
    std::vector<DrawOverlay> overlays;
};

}  // namespace engine
