"""Writes the nail art scene (content/scenes/Nail_Art_Scene.json) and its item templates
(sticker_k, diamond_k, msk_1) from the hand geometry in nailart_hand.py.

Run after nailart.py: python3 tools/art/nailart_scene.py. Never edit the JSON by hand.

Screen plan (world units, the view is 9.6 x 6.4 around the origin; the interface canvas is
960 x 640 canvas units, 100 to a world unit):
- close-up: the decorated nail stands in the middle, about 1.9 x 3 units;
- grids sit in side panels left and right of x +-1.4, never over the nail;
- step buttons slide in at x 3.98, y -2.6 (bottom right); zoom controls sit bottom left;
- main controls: a column each side; the next button at the top in the middle, above the nail.
"""

import json
import os

import nailart_hand as H

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
S = "nailart/"
SCRIPT = "ScriptObject"
LAYOUT = json.load(open(os.path.join(ROOT, "sprites", "nailart", "layout.json")))
ART = {f["name"]: f for f in LAYOUT["fingers"]}
ORDER = ["index", "middle", "ring", "little", "thumb"]  # game fingers 1..5
OVERVIEW = (1.025964, -1.5561, 0.0, 0.2)
RING_SCALE = 0.5  # focus rings, drawn round the nail with a little room

# sorting orders, back to front
# (paint tiles: 6 blank, 7 once painted; see msk_1.json)
# (the palm lies over the fingers' roots, so each finger grows out of it without a seam)
Z_BG, Z_FINGER, Z_PALM, Z_GLOVE, Z_NAIL, Z_SHADE, Z_TEX, Z_EDGE, Z_WHITE, Z_RING, Z_FOCUS, Z_ITEM, Z_STEP, Z_BRUSH = (
    -20, 0, 1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 40, 45)


def sr(sprite, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": sprite, "sorting_order": order}
    d.update(kw)
    return d


def bind(op, arg=None, target=SCRIPT):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def ui_button(name, pos, sprite, binds, size=(100, 100), active=True, extra=None, children=None, interactable=True):
    o = {"name": name, "position": list(pos),
         "components": [{"type": "UiImage", "sprite": sprite, "size": list(size)},
                        {"type": "UiButton", "interactable": interactable, "on_click": binds}]}
    if extra:
        o["components"] += extra
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def locked(name, pos, sprite, binds, size):
    """A grid cell behind a rewarded video: dimmed with a lock until a video unlocks it."""
    icon = name + "_lock"
    return ui_button(name, pos, sprite, binds, size=size, interactable=False,
                     extra=[{"type": "Tovrin_Canvas", "videoIcon": icon, "lockIcon": "ads/icon_lock"}],
                     children=[{"name": icon, "position": [size[0] * 0.32, size[1] * 0.32],
                                "components": [{"type": "UiImage", "sprite": "ads/icon_video", "size": [44, 44],
                                                "raycast_target": False}]}])


def panel(x0, y0, cols, rows, step):
    """Centres of a cols x rows block of cells, row by row from the top left."""
    return [(x0 + c * step, y0 - r * step) for r in range(rows) for c in range(cols)]


PAD = 14  # panel border around a block of cells, canvas units


def block(name, cols, rows, step, cell_size, inner, top):
    """A cols x rows block of cells beside the nail: `inner` is the x of the cell edge nearest
    the nail (negative: a block on the left), `top` the y of the first row's centre. Returns
    the cell centres, row by row from the nail's far side, and the panel behind them, sized
    to hold every cell."""
    half = cell_size / 2.0
    if inner < 0:
        x0 = inner - half - (cols - 1) * step
    else:
        x0 = inner + half
    cells = panel(x0, top, cols, rows, step)
    w = (cols - 1) * step + cell_size + 2 * PAD
    h = (rows - 1) * step + cell_size + 2 * PAD
    cx = x0 + (cols - 1) * step / 2.0
    cy = top - (rows - 1) * step / 2.0
    back = {"name": name, "position": [round(cx, 2), round(cy, 2)],
            "components": [{"type": "UiImage", "sprite": S + "grid_panel", "size": [round(w, 2), round(h, 2)],
                            "raycast_target": False}]}
    return cells, back


# Every block keeps clear of the nail (|x| < 1.37 world) and of the step button, which slides
# in at the bottom right (x 3.31 to 4.65, y below -1.93); the zoom controls sit under the nail.
NAIL_CLEAR = 142
ZOOM_Y = -275
ZOOM_SIZE = (90, 90)


def grid_canvas(name, children):
    return {"name": name, "active": False, "components": [{"type": "Canvas", "sort_order": 4}],
            "children": children}


def cell(name, pos, icon, binds, size=(95, 95), icon_size=None, lock=False, back_color=None):
    children = []
    back_image = {"type": "UiImage", "sprite": S + "grid_cell", "size": list(size), "raycast_target": False}
    if back_color:
        back_image["color"] = back_color
    back = {"name": name + "_back", "position": list(pos), "components": [back_image]}
    make = locked if lock else (lambda n, p, s, b, size: ui_button(n, p, s, b, size=size))
    btn = make(name, pos, icon, binds, tuple(icon_size or (size[0] * 0.8, size[1] * 0.8)))
    return [back, btn] + children


def hand():
    """The hand under "Hand": the drawing at HAND_SCALE in "HandArt", with every layer."""
    art = []
    back = 1.0 / H.HAND_PX  # the hand's sprites are declared HAND_PX times their size
    art.append({"name": "palm", "scale": back, "components": [sr(S + "palm", Z_PALM)]})
    for i, f in enumerate(LAYOUT["fingers"], 1):
        art.append({"name": "finger_" + f["name"], "position": f["pivot"], "rotation": [0, 0, f["rest_angle"]],
                    "scale": back, "components": [sr(S + f["sprite"], Z_FINGER)]})
    art.append({"name": "glove", "scale": back, "components": [sr(None, Z_GLOVE)]})
    # the sleeve's cuff, over the palm and any glove; below the view except on 4:3 windows
    art.append({"name": "cuff", "position": [round(v, 4) for v in H.cuff_centre()], "scale": back,
                "components": [sr(S + "cuff", Z_GLOVE)]})
    for g, nm in enumerate(ORDER, 1):
        f = ART[nm]
        nl = f["nail"]
        pos, ang, sc = nl["centre"], nl["angle"], nl["scale"]
        nail_tf = {"position": pos, "rotation": [0, 0, ang], "scale": sc}
        art.append(dict(name="nail_%d" % g, components=[sr(S + "shape_1_mask", Z_NAIL, color="#FFE9F1")], **nail_tf))
        art.append(dict(name="nail_shade_%d" % g, components=[sr(S + "shape_1_shade", Z_SHADE)], **nail_tf))
        # The mask object: paint tiles, texture and edge of this nail are its descendants,
        # so its mask is the one that clips them.
        art.append(dict(name="appearent_nail_%d" % g,
                        components=[{"type": "SpriteMask", "sprite": S + "shape_1_mask"}],
                        children=[
                            # the tile grid covers the nail's body in every shape
                            {"name": "paint_start_%d" % g, "position": [-0.5, 0.84]},
                            {"name": "paint_end_%d" % g, "position": [0.5, -0.86]},
                            {"name": "texture_%d" % g,
                             "components": [sr(None, Z_TEX, mask_interaction="VisibleInsideMask", size=[1.2, 1.8])]},
                            {"name": "edge_%d" % g,
                             "components": [sr(None, Z_EDGE, mask_interaction="VisibleInsideMask", size=[1.2, 1.8])]},
                        ], **nail_tf))
        art.append(dict(name="nail_white_%d" % g, components=[sr(S + "shape_1_white", Z_WHITE)], **nail_tf))
        # Focus rings, centred on the nail. The outer ring is the finger's tap target: a
        # finger can be chosen while its rings spin in the overview.
        art.append({"name": "focus_%d_outer" % g, "position": pos, "scale": RING_SCALE,
                    "components": [sr(S + "focus_outer", Z_FOCUS),
                                   {"type": "VexaButton", "targetObject": SCRIPT, "ActionUp": "Nail_Selection_Fun",
                                    "itemNumber": g, "targetScale": 1.0,
                                    "buttonDownSprite": "", "buttonUpSprite": "", "buttonPressedSprite": ""}]})
        art.append({"name": "focus_%d_inner" % g, "position": pos, "scale": RING_SCALE,
                    "components": [sr(S + "focus_inner", Z_FOCUS)]})
        # Shown instead of the spinning rings once the finger has been chosen: it can be
        # tapped again to go on decorating that nail. It stands in front of the nail's stickers
        # (nearer the camera), so a tap on a decorated nail reaches it.
        art.append({"name": "focus_%d_done" % g, "active": False, "position": [pos[0], pos[1], -1], "scale": RING_SCALE,
                    "components": [sr(S + "focus_done", Z_FOCUS),
                                   {"type": "VexaButton", "targetObject": SCRIPT, "ActionUp": "Nail_Selection_Fun",
                                    "itemNumber": g, "targetScale": 1.0,
                                    "buttonDownSprite": "", "buttonUpSprite": "", "buttonPressedSprite": ""}]})
    rf = ART["ring"]["ring"]
    art.append({"name": "ring", "position": rf["centre"], "rotation": [0, 0, rf["angle"]], "scale": rf["scale"],
                "components": [sr(None, Z_RING)]})
    x, y, r, s = OVERVIEW
    return {"name": "Hand", "position": [x, y], "rotation": [0, 0, r], "scale": s,
            "children": [{"name": "HandArt", "scale": H.HAND_SCALE, "children": art}]}


def brush():
    cols = []
    for g in range(1, 6):
        cols.append({"name": "brush_col_%d" % g, "active": False, "position": LAYOUT["brush"]["tip"],
                     "components": [{"type": "BoxCollider", "is_trigger": True, "size": [0.3, 0.3, 0.2]},
                                    {"type": "Mask_Script", "start_point": "paint_start_%d" % g,
                                     "end_point": "paint_end_%d" % g, "Tag_String": "msk_1",
                                     "clone_obj": "appearent_nail_%d" % g, "scrpt_obj": SCRIPT}]})
    return {"name": "Brush", "active": False, "position": [10, 0, -1],
            "components": [sr(S + "brush_1", Z_BRUSH), {"type": "Brush_Drag"}], "children": cols}


STEP_ICONS = [("Nail_Paint_Next", "Nail_Paint_Next", "step_texture"), ("Animal_Next", "Animal_Next", "step_edge"),
              ("Pattern_Next", "pattern_Next", "step_white"), ("White_Texture_Next", "White_Texture_Next", "step_sticker"),
              ("Stickers_Next", "Stickers_Next", "next"), ("Gems_Next", "Gems_Next", "next")]


def step_buttons():
    out = []
    for name, op, icon in STEP_ICONS:
        out.append({"name": name, "position": [9, -2.6, -2], "scale": 0.95,
                    "components": [sr(S + icon, Z_STEP), {"type": "BoxCollider", "size": [1.2, 1.2, 0.2]},
                                   {"type": "VexaButton", "targetObject": SCRIPT, "ActionUp": op,
                                    "buttonDownSprite": "", "buttonUpSprite": "", "buttonPressedSprite": ""}]})
    return out


def texture_icon(cell_size):
    """A 2:3 texture icon that stays inside the cell's rounded corners."""
    h = round(cell_size * 0.78)
    return (round(h * 2 / 3.0), h)


def grids():
    out = []
    # paints: 1-16 matte, 17-32 glitter; eight on each side of the nail
    for name, first in (("matte_grid", 1), ("glitter_grid", 17)):
        left, back_l = block(name + "_panel", 2, 4, 105, 95, -NAIL_CLEAR - 60, 222)
        right, back_r = block(name + "_panel_right", 2, 4, 105, 95, NAIL_CLEAR + 60, 222)
        cells = [back_l, back_r]
        for j, pos in enumerate(left + right):
            k = first + j
            cells += cell("%s_%d" % (name, j + 1), pos, S + "paint_%d" % k, [bind("matte_nail_paint_sel_but", k)],
                          icon_size=(62, 80))
        out.append(grid_canvas(name, cells))
    at, back = block("animal_texture_grid_panel", 3, 4, 100, 90, -NAIL_CLEAR, 222)
    cells = [back]
    for k in range(1, 13):
        cells += cell("animal_%d" % k, at[k - 1], S + "texture_%d" % k, [bind("texture_change_fun", k)],
                      size=(90, 90), icon_size=texture_icon(90))
    out.append(grid_canvas("animal_texture_grid", cells))
    at, back = block("pattern_grid_panel", 2, 4, 105, 95, -NAIL_CLEAR - 60, 222)
    cells = [back]
    for k in range(1, 9):
        # the edges are white: a deeper cell shows them
        cells += cell("edge_cell_%d" % k, at[k - 1], S + "edge_%d" % k, [bind("Edge_Change_Fun", k)],
                      icon_size=texture_icon(95), back_color=DEEP_CELL)
    out.append(grid_canvas("pattern_grid", cells))
    # white textures: 40 small cells (28 left, 12 right) above the palette's 12 colours. The
    # patterns are white until a colour is chosen: a deeper cell shows them, and their tint too.
    left, back_l = block("white_texture_grid_panel", 4, 7, 78, 74, -NAIL_CLEAR, 234)
    right, back_r = block("white_texture_grid_panel_right", 4, 6, 78, 74, NAIL_CLEAR, 234)
    small = left + right[:12]
    cells = [back_l, back_r]
    for k in range(1, 41):
        cells.append({"name": "white_cell_%d" % k, "position": list(small[k - 1]),
                      "components": [{"type": "UiImage", "sprite": S + "grid_cell", "size": [74, 74], "color": DEEP_CELL,
                                      "raycast_target": False}]})
        cells.append(ui_button("white_%d" % k, small[k - 1], S + "white_%d" % k, [bind("white_texture_change_fun", k)],
                               size=texture_icon(74)))
    pal = right[12:]
    colours = [{"name": "color_%d" % k, "position": list(pal[k - 1]),
                "components": [{"type": "UiImage", "sprite": S + "color_%d" % k, "size": [70, 70]},
                               {"type": "UiButton", "on_click": [bind("color_function", k)]}]} for k in range(1, 13)]
    out.append({"name": "white_texture_grid", "active": False, "components": [{"type": "Canvas", "sort_order": 4}],
                "children": cells + [{"name": "color_pallet", "children": colours}]})
    # stickers left, gems right; the last row of each is behind a rewarded video
    st, back_l = block("stickers_grid_panel", 3, 4, 100, 90, -NAIL_CLEAR, 222)
    gm, back_r = block("gems_grid_panel", 3, 4, 100, 90, NAIL_CLEAR, 222)
    cells = [back_l, back_r]
    for k in range(1, 13):
        cells += cell("sticker_cell_%d" % k, st[k - 1], S + "sticker_%d" % k, [bind("stickers_but_fun", k)],
                      size=(90, 90), lock=k > 9)
    for k in range(1, 13):
        cells += cell("gem_cell_%d" % k, gm[k - 1], S + "gem_%d" % k, [bind("gems_but_fun", k)],
                      size=(90, 90), icon_size=(60, 60), lock=k > 9)
    out.append(grid_canvas("stickers_grid", cells))
    # The gems are offered inside the sticker step; this grid stays empty and hidden.
    out.append({"name": "gems_grid", "active": False})
    return out


DEEP_CELL = "#9C7CC4"


def main_buttons():
    left = [("shape_btn", "nail_shape_button_fun", S + "step_shape", (100, 100)),
            ("bg_btn", "bgs_Function", S + "bg_2", (84, 48)),
            ("glove_btn", "glove_but_fun", S + "glove_3", (86, 86)),
            ("ring_btn", "ring_but_fun", S + "ring_2", (96, 56))]
    right = [("matte_btn", "matte_grid_active_fun", S + "step_paint", (100, 100)),
             ("glitter_btn", "glitter_grid_active_fun", S + "paint_20", (80, 104))]
    kids = []
    for j, (name, op, icon, size) in enumerate(left):
        kids.append({"name": name + "_back", "position": [-420, 230 - 115 * j],
                     "components": [{"type": "UiImage", "sprite": "common/cell_round", "size": [112, 112], "raycast_target": False}]})
        kids.append(ui_button(name, (-420, 230 - 115 * j), icon, [bind(op)], size=size))
    for j, (name, op, icon, size) in enumerate(right):
        kids.append({"name": name + "_back", "position": [420, 230 - 115 * j],
                     "components": [{"type": "UiImage", "sprite": "common/cell_round", "size": [112, 112], "raycast_target": False}]})
        kids.append(ui_button(name, (420, 230 - 115 * j), icon, [bind(op)], size=size, interactable=False))
    kids.append(ui_button("camera_btn", (420, 0), "common/btn_camera", [bind("TakeAShot", target="ScreenCapture")]))
    kids.append(ui_button("gallery_btn", (420, -115), "common/btn_gallery", [bind("Galley_View")]))
    return {"name": "main_buttons", "components": [{"type": "Canvas", "sort_order": 3}], "children": kids}


def zoom_groups():
    tex = {"name": "zoom_tex", "active": False, "components": [{"type": "Canvas", "sort_order": 5}],
           "children": [ui_button("zoom_tex_in", (-52, ZOOM_Y), S + "zoom_in", [bind("zoom_in")], size=ZOOM_SIZE),
                        ui_button("zoom_tex_out", (52, ZOOM_Y), S + "zoom_out", [bind("zoom_out")], size=ZOOM_SIZE)]}
    ins = {"name": "zoom_ins", "active": False, "components": [{"type": "Canvas", "sort_order": 5}],
           "children": [ui_button("zoom_item_in", (-52, ZOOM_Y), S + "zoom_in", [bind("zoom_in", target="RotationManager")], size=ZOOM_SIZE),
                        ui_button("zoom_item_out", (52, ZOOM_Y), S + "zoom_out", [bind("zoom_out", target="RotationManager")], size=ZOOM_SIZE)]}
    return [tex, ins]


def gallery():
    return {"name": "Gallery_Canvas", "active": False, "components": [{"type": "Canvas", "sort_order": 15}],
            "children": [
                {"name": "GalleryDim", "components": [{"type": "UiImage", "sprite": "common/pixel_white", "color": "#4A2A4AB0",
                                                       "size": [1600, 1000]}]},
                {"name": "GalleryBacking", "position": [0, 1], "components": [{"type": "UiImage", "color": "#FFFFFF", "size": [544, 363]}]},
                {"name": "GalleryPicture", "position": [0, 1], "components": [{"type": "UiImage", "color": "#FFFFFF", "size": [544, 363]}]},
                {"name": "GalleryFrame", "scale": 0.85,
                 "components": [{"type": "UiImage", "sprite": "common/gallery_frame", "raycast_target": False}]},
                ui_button("GalleryPrevious", (-420, 0), "common/gallery_arrow_prev", [bind("PreviousPicture", target="Screen_Shot_OBJ")], size=(100, 100)),
                ui_button("GalleryNext", (420, 0), "common/gallery_arrow_next", [bind("NextPicture", target="Screen_Shot_OBJ")], size=(100, 100)),
                # saves the picture on show to the Pictures folder (behind the grown-ups' question)
                {"name": "GallerySave", "position": [-330, 228],
                 "components": [{"type": "UiImage", "sprite": "parents/btn_save_pictures", "size": [96, 96]},
                                {"type": "AudioSource", "clip": "sfx/click_1"},
                                {"type": "UiButton", "interactable": True,
                                 "on_click": [bind("Play", target="GallerySave"), bind("SaveToPictures", target="Screen_Shot_OBJ")]}]},
                ui_button("GalleryClose", (330, 228), "common/btn_close", [bind("Galley_OFF")], size=(100, 100)),
            ]}


def scene_component():
    per = lambda fmt: [fmt % g for g in range(1, 6)]
    c = {"type": "Nail_Art_Scene",
         "Hand": "Hand",
         "nails": per("nail_%d"), "nails_shades_lst": per("nail_shade_%d"), "nails_w_shades_lst": per("nail_white_%d"),
         "appearent_nails": per("appearent_nail_%d"),
         "nail_shape": [S + "shape_%d_mask" % k for k in range(1, 6)],
         "nail_shades_sp": [S + "shape_%d_shade" % k for k in range(1, 6)],
         "nail_w_shades_sp": [S + "shape_%d_white" % k for k in range(1, 6)],
         "nail_textures": per("texture_%d"),
         "patterns": [S + "texture_%d" % k for k in range(1, 13)],
         "white_textures": [S + "white_%d" % k for k in range(1, 41)],
         "bgs": [S + "bg_%d" % k for k in range(1, 10)],
         "inner_bg": "inner_bg", "outer_bg": "outer_bg"}
    for g in range(1, 6):
        c["focus_%d_outer" % g] = "focus_%d_outer" % g
        c["focus_%d_inner" % g] = "focus_%d_inner" % g
    c.update({
        "outer_focuses": per("focus_%d_outer"), "inner_focuses": per("focus_%d_inner"),
        "done_focuses": per("focus_%d_done"),
        "nail_paint_sprites": [S + "paint_tile_%d" % k for k in range(1, 33)],
        "Brush": "Brush", "brush_col": per("brush_col_%d"),
        "main_buttons": "main_buttons", "matte_grid": "matte_grid", "glitter_grid": "glitter_grid",
        "animal_texture_grid": "animal_texture_grid", "pattern_grid": "pattern_grid",
        "white_texture_grid": "white_texture_grid", "stickers_grid": "stickers_grid", "gems_grid": "gems_grid",
        "glove": "glove", "ring": "ring",
        "gloves": [S + "glove_%d" % k for k in range(1, 11)], "rings": [S + "ring_%d" % k for k in range(1, 11)],
        "matte_btn": "matte_btn", "glitter_btn": "glitter_btn",
        "Gallery_Canvas": "Gallery_Canvas",
        "UI_Elements": ["main_buttons", "Next_canvas"],
        "Next_button": "Next_button",
        "grid_w_textures": ["white_%d" % k for k in range(1, 41)],
        "color_pallet": "color_pallet",
        "clrs": CLRS,
        "brush_sprites": [S + "brush_%d" % b for b in range(1, 9)],
        "Nail_Edges": per("edge_%d"),
        "edges_sprites": [S + "edge_%d" % k for k in range(1, 9)],
        "zoom_ins": "zoom_ins", "zoom_tex": "zoom_tex"})
    return c


# the palette's colours, in the order of its swatches color_1..12
CLRS = ["#F79AC1", "#FF8A80", "#FFB74D", "#FFE082", "#C5E1A5", "#80CBC4", "#81D4FA", "#9FA8DA", "#CE93D8", "#F48FB1",
        "#BCAAA4", "#FFFFFF"]


def scene():
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 3.2, "aspect": 1.5, "max_aspect": 1.75, "fill_window": True, "background": "#FFE8F2"}]},
        {"template": "cues"},
        {"template": "capture_flash"},
        {"name": "bubbles", "components": [{"type": "AudioSource", "clip": "sfx/sparkle"}]},
        {"name": "outer_bg", "position": [0, 0, 5], "scale": 1.1, "components": [sr(S + "bg_1", Z_BG - 1), {"type": "BackdropFit"}]},
        {"name": "inner_bg", "position": [0, 0, 5], "components": [sr(S + "bg_1", Z_BG, color="#FFFFFFD0"), {"type": "BackdropFit"}]},
        {"name": SCRIPT, "components": [scene_component(),
                                         {"type": "Next_Level_Offer", "scene": SCRIPT},
                                         {"type": "Button_Lock_Follower", "leader": "matte_btn", "follower": "glitter_btn"}]},
        {"name": "RotationManager", "components": [{"type": "RotationManager"}]},
        {"name": "empt"},
        {"name": "ScreenCapture", "components": [{"type": "TakeScreenshot", "UI_Elements": ["main_buttons", "Next_canvas"]}]},
        {"name": "Screen_Shot_OBJ", "components": [{"type": "ScreenshotPreview", "canvas": "GalleryPicture"}]},
        hand(),
        brush(),
    ] + step_buttons() + [main_buttons()] + grids() + zoom_groups() + [
        {"name": "Next_canvas", "components": [{"type": "Canvas", "sort_order": 6}],
         "children": [ui_button("Next_button", (0, 268), "common/btn_next", [bind("Next_level")], size=(96, 96),
                                active=False)]},
        gallery(),
    ]
    return {"objects": objs}


def write_compact(path, doc, heading):
    """One object per line at the top level, so the file reads section by section."""
    lines = ["// " + h for h in heading.splitlines()]
    lines.append("{")
    lines.append('  "objects": [')
    objs = doc["objects"]
    for i, o in enumerate(objs):
        lines.append("    " + json.dumps(o, separators=(", ", ": ")) + ("," if i + 1 < len(objs) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# Where a held sticker or gem may go in the close-up: over the hand between the side panels,
# above the zoom controls, and inside the view at every window shape.
ITEM_AREA = {"min_x": -1.1, "max_x": 1.1, "min_y": -1.8, "max_y": 2.8}


def templates():
    tdir = os.path.join(ROOT, "templates")
    for k in range(1, 13):
        for kind, sprite, scale, size in (("sticker", "sticker_%d", 0.55, 1.2), ("diamond", "gem_%d", 0.8, 0.64)):
            doc = {"name": "%s_%d" % (kind, k), "scale": scale,
                   "components": [sr(S + sprite % k, Z_ITEM),
                                  {"type": "BoxCollider", "size": [size, size, 0.2], "center": [0, 0, -0.1]},
                                  dict({"type": "Items_Drag"}, **ITEM_AREA)]}
            with open(os.path.join(tdir, "%s_%d.json" % (kind, k)), "w") as f:
                f.write("// A %s for the nail, placed by the nail art scene; the child drags it until the finger is done.\n"
                        % ("sticker" if kind == "sticker" else "gem"))
                f.write(json.dumps(doc, indent=2) + "\n")


HEADING = """The nail art scene. Written by tools/art/nailart_scene.py from the hand geometry; do not edit.
The hand ("Hand") is posed by Nail_Art_Scene; the drawing sits in "HandArt" at the scale that puts
each nail in the middle of the view at its finger's pose. Each nail's paint tiles, texture and
edge are descendants of its appearent_nail_k, whose mask clips them.
Grids are canvases on the sides; step buttons wait at x 8 and slide to 3.98; the gems are offered
in the sticker step, the last row of stickers and of gems behind rewarded videos."""

if __name__ == "__main__":
    write_compact(os.path.join(ROOT, "scenes", "Nail_Art_Scene.json"), scene(), HEADING)
    templates()
