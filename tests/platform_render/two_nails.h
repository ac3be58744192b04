// Two round nails side by side, each with its own mask and paint tiles that reach past its
// outline into the other nail. The camera shows 100 pixels per unit in a 1280 x 800 frame,
// so world (x, y) is pixel (640 + 100x, 400 - 100y). Used headless and by the GL render
// tests, whose content root has the "circle" (diameter 1 unit) and "white" sprites.
#pragma once

namespace two_nails {

// Left nail: a circle of radius 1 at x = -1; its green tiles cover x from -2 to 2.
// Right nail: a circle of radius 1 at x = 1.2; its blue tiles cover x from -0.5 to 1.
inline const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic_size": 4, "aspect": 1.6, "background": [0, 0, 0] } ] },
  { "name": "NailLeft", "position": [-1, 0],
    "components": [ { "type": "SpriteMask", "sprite": "circle", "size": [2, 2] } ],
    "children": [
      { "name": "Paint", "position": [1, 0], "children": [
        { "name": "Tile1", "position": [-1.5, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
            "size": [1, 2], "color": [0, 1, 0], "mask_interaction": "VisibleInsideMask" } ] },
        { "name": "Tile2", "position": [-0.5, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
            "size": [1, 2], "color": [0, 1, 0], "mask_interaction": "VisibleInsideMask" } ] },
        { "name": "Tile3", "position": [0.5, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
            "size": [1, 2], "color": [0, 1, 0], "mask_interaction": "VisibleInsideMask" } ] },
        { "name": "Tile4", "position": [1.5, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
            "size": [1, 2], "color": [0, 1, 0], "mask_interaction": "VisibleInsideMask" } ] } ] } ] },
  { "name": "NailRight", "position": [1.2, 0],
    "components": [ { "type": "SpriteMask", "sprite": "circle", "size": [2, 2] } ],
    "children": [
      { "name": "Tile1", "position": [-1.325, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
          "size": [0.75, 2], "color": [0, 0, 1], "mask_interaction": "VisibleInsideMask" } ] },
      { "name": "Tile2", "position": [-0.575, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white",
          "size": [0.75, 2], "color": [0, 0, 1], "mask_interaction": "VisibleInsideMask" } ] } ] }
] })";

struct Probe {
    const char* where;
    float x, y;    // world units
    int r, g, b;   // expected colour
};

// Points that tell per-nail clipping from clipping by the union of the masks.
inline constexpr Probe kProbes[] = {
    {"left nail, its own paint", -1.5f, 0, 0, 255, 0},
    {"left nail under the right nail's later tile", -0.3f, 0, 0, 255, 0},
    {"right nail, its own paint", 0.6f, 0, 0, 0, 255},
    {"right nail under only the left nail's tile", 1.8f, 0, 0, 0, 0},
    {"between the nails", 0.1f, 0, 0, 0, 0},
};

}  // namespace two_nails
