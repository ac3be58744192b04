#!/usr/bin/env python3
"""Builds every sprite under content/sprites/room/ plus its layout.json.

The room backdrop is 2560 x 640 px (25.6 x 6.4 world units): the view pans across it from
x -4.84 to 4.84, and at either end a window as wide as 2.4:1 still sees only room.
Wallpapers cover the wall area and floors the floor area exactly (see layout.json). The
controls' tray covers the bottom 1.3 units of the view; the floor starts high enough to
show above it.
Run: python3 tools/art/room.py
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
from nailart_svg import (OL, OW, n, svg, write, write_json, rect, circle, ellipse, path, poly,  # noqa: E402
                         line, polyline, g, lgrad, rgrad, mix, light, dark, star_path, heart_path, flower,
                         round_button, next_button)

G = "room"
A, PA, WH = P.ACCENT, P.PASTEL, P.WHITE
RW, RH = 2560, 640
WALL_H = 340
FLOOR_H = RH - WALL_H
WOOD = mix(A["sun"], P.PASTEL["peach"], 0.4)
INK = mix(OL, "#000000", 0.35)


# ---- backdrop, wallpapers, floors ------------------------------------------------

# The room's corners stand this far from its middle (px): a 4:3 view scrolled to either
# limit sees its corner, and what lies beyond is the side wall, in shade, seen from inside.
CORNER_X = 860
END_W = RW // 2 - CORNER_X


def backdrop():
    """The bare room before anything is chosen: a papered wall with a picture rail and a
    skirting board, a plank floor with a soft shadow along the wall, and shade under the
    ceiling, so the first view already reads as a room."""
    defs = [lgrad("wall", [(0, light(PA["cream"], 0.1)), (0.6, light(PA["cream"], 0.35)), (1, PA["cream"])]),
            lgrad("fl", [(0, dark(WOOD, 0.06)), (1, light(WOOD, 0.12))])]
    b = [rect(0, 0, RW, WALL_H, "url(#wall)")]
    # faint paper stripes
    for x in range(0, RW, 64):
        b.append(rect(x, 0, 22, WALL_H, light(PA["peach"], 0.55), 0, fill_opacity=0.35))
    # picture rail and the shade under the ceiling
    b.append(rect(0, 0, RW, 26, light(PA["lilac"], 0.25)))
    b.append(rect(0, 26, RW, 16, "#000000", 0, fill_opacity=0.05))
    b.append(rect(0, 96, RW, 8, WH, 0, light(OL, 0.6), 2))
    # the floor: planks of two tones, staggered joints
    b.append(rect(0, WALL_H, RW, FLOOR_H, "url(#fl)"))
    rnd = random.Random(11)
    for r, y in enumerate(range(WALL_H + 6, RH, 46)):
        b.append(line(0, y, RW, y, dark(WOOD, 0.18), 3, stroke_opacity=0.55))
        for x in range(-rnd.randrange(0, 200), RW, 260):
            b.append(line(x, y, x, y + 46, dark(WOOD, 0.18), 3, stroke_opacity=0.45))
            if (x // 260 + r) % 3 == 0:
                b.append(rect(max(0, x + 4), y + 4, 250, 38, light(WOOD, 0.25), 4, fill_opacity=0.35))
    b.append(rect(0, WALL_H + 6, RW, 22, "#000000", 0, fill_opacity=0.06))
    # the skirting board
    b.append(rect(0, WALL_H - 18, RW, 24, WH, 0, light(OL, 0.5), 3))
    b.append(line(0, WALL_H - 10, RW, WALL_H - 10, light(OL, 0.75), 2))
    return svg(RW, RH, b, defs)


def room_end():
    """The right end of the room, from its corner outward (the left end is its mirror): the
    side wall in shade over whatever paper the wall has, the skirting and the rail turning
    along it, and the corner's edge. Drawn over wallpapers and floors."""
    w, h = END_W, RH
    fall = 150  # how far the floor line drops towards the viewer across the side wall
    b = [poly([(0, 0), (w, 0), (w, WALL_H + fall), (0, WALL_H)], "#5A3A60", fill_opacity=0.22)]
    b.append(poly([(0, 0), (w, 0), (w, 40), (0, 26)], light(PA["lilac"], 0.25)))
    b.append(poly([(0, WALL_H - 18), (w, WALL_H - 18 + fall), (w, WALL_H + 10 + fall), (0, WALL_H + 6)], WH,
                  light(OL, 0.5), 3))
    b.append(poly([(0, WALL_H + 6), (w, WALL_H + 10 + fall), (w, WALL_H + 40 + fall), (0, WALL_H + 28)], "#000000",
                  fill_opacity=0.07))
    # the corner itself: a soft shadow and a clear edge
    b.append(rect(0, 0, 14, WALL_H, "#000000", 0, fill_opacity=0.08))
    b.append(line(1.5, 0, 1.5, WALL_H + 6, light(OL, 0.35), 3))
    return svg(w, h, b)


def hint():
    """The first-choice hint: a plump arrow pointing down at the categories."""
    col = A["coral"]
    body = [path("M30 6 H70 Q78 6 78 14 V46 H92 Q100 46 94 53 L56 92 Q50 98 44 92 L6 53 Q0 46 8 46 H22 V14 Q22 6 30 6 Z",
                 light(col, 0.15), dark(col, 0.35), 5, stroke_linejoin="round"),
            path("M32 16 V40", "none", WH, 5, stroke_linecap="round", stroke_opacity=0.7)]
    return svg(100, 100, body)


def diagonal(x, h, w, down):
    """A 45-degree line from the bottom (x, h) rising to the right, or from the top falling,
    cut to the box 0..w x 0..h so that small swatches keep inside their square."""
    t0, t1 = max(0, -x), min(h, w - x)
    if t1 <= t0:
        return None
    if down:
        return (x + t0, t0, x + t1, t1)
    return (x + t0, h - t0, x + t1, h - t1)


def wallpaper(i, w=RW):
    """Wallpaper i, w px wide; shapes stay inside the width (whole sprites and swatches alike)."""
    base, ink = [(PA["pink"], WH), (PA["sky"], WH), (PA["mint"], light(A["leaf"], 0.3)),
                 (PA["lavender"], PA["lilac"]), (PA["lemon"], WH), (PA["peach"], PA["rose"])][i - 1]
    b = [rect(0, 0, w, WALL_H, light(base, 0.3))]
    if i == 1:    # hearts
        for r, y in enumerate(range(40, WALL_H, 80)):
            for x in range(40 + (40 if r % 2 else 0), w - 14, 80):
                b.append(path(heart_path(x, y, 14), ink, fill_opacity=0.8))
    elif i == 2:  # clouds
        for r, y in enumerate(range(50, WALL_H, 110)):
            for x in range(60 + (80 if r % 2 else 0), w - 40, 160):
                b += [circle(x - 22, y + 6, 18, ink), circle(x, y - 6, 24, ink), circle(x + 24, y + 6, 17, ink),
                      rect(x - 40, y + 4, 80, 20, ink, 10)]
    elif i == 3:  # stripes
        for x in range(0, w, 80):
            b.append(rect(x, 0, min(36, w - x), WALL_H, ink, 0, fill_opacity=0.6))
    elif i == 4:  # stars
        for r, y in enumerate(range(40, WALL_H, 70)):
            for x in range(40 + (35 if r % 2 else 0), w - 13, 70):
                b.append(path(star_path(x, y, 13 if (x + y) % 3 else 9), ink))
    elif i == 5:  # polka dots
        for r, y in enumerate(range(30, WALL_H, 50)):
            for x in range(30 + (25 if r % 2 else 0), w - 9, 50):
                b.append(circle(x, y, 9, ink))
    else:         # flowers on trellis
        for x in range(-WALL_H, w, 90):
            for down in (False, True):
                seg = diagonal(x, WALL_H, w, down)
                if seg:
                    b.append(line(*seg, ink, 3, stroke_opacity=0.6))
        for r, y in enumerate(range(45, WALL_H, 90)):
            for x in range(45 + (45 if r % 2 else 0), w - 18, 90):
                b.append(flower(x, y, 18, WH, A["sun"]))
    return svg(w, WALL_H, b)


def floor(i, w=RW):
    b = []
    if i == 1:    # honey boards
        b.append(rect(0, 0, w, FLOOR_H, WOOD))
        for y in range(0, FLOOR_H, 38):
            b.append(line(0, y, w, y, dark(WOOD, 0.25), 3))
            off = 0 if (y // 38) % 2 else 120
            for x in range(off, w, 240):
                b.append(line(x, y, x, y + 38, dark(WOOD, 0.25), 3))
    elif i == 2:  # checker tiles
        b.append(rect(0, 0, w, FLOOR_H, WH))
        for r in range(0, 5):
            for c in range(0, (w + 47) // 48):
                if (r + c) % 2 == 0:
                    b.append(rect(c * 48, r * 48, min(48, w - c * 48), 48, PA["pink"]))
    elif i == 3:  # soft carpet
        b.append(rect(0, 0, w, FLOOR_H, PA["lilac"]))
        rnd = random.Random(3)
        for _ in range(260):
            b.append(circle(4 + rnd.random() * (w - 8), rnd.random() * FLOOR_H, 2 + rnd.random() * 2, light(PA["lilac"], 0.4)))
    elif i == 4:  # mint tiles
        b.append(rect(0, 0, w, FLOOR_H, PA["mint"]))
        for x in range(0, w, 64):
            b.append(line(x, 0, x, FLOOR_H, WH, 3))
        for y in range(0, FLOOR_H, 64):
            b.append(line(0, y, w, y, WH, 3))
    elif i == 5:  # herringbone-ish diagonal boards
        c = mix(WOOD, PA["peach"], 0.5)
        b.append(rect(0, 0, w, FLOOR_H, c))
        for x in range(-FLOOR_H, w, 40):
            seg = diagonal(x, FLOOR_H, w, False)
            if seg:
                b.append(line(*seg, dark(c, 0.25), 3))
    else:         # sky blue with stars
        b.append(rect(0, 0, w, FLOOR_H, PA["sky"]))
        for r, y in enumerate(range(30, FLOOR_H, 60)):
            for x in range(30 + (40 if r % 2 else 0), w - 10, 80):
                b.append(path(star_path(x, y, 10), WH, fill_opacity=0.8))
    b.append(rect(0, 0, w, 10, dark(WOOD, 0.2), 0, fill_opacity=0.25))
    return svg(w, FLOOR_H, b)


# ---- furniture -----------------------------------------------------------------

def bed(i):
    frame = [PA["pink"], PA["sky"], PA["lilac"], PA["mint"]][i - 1]
    blanket = [A["magenta"], A["ocean"], A["violet"], A["leaf"]][i - 1]
    b = [ellipse(180, 232, 170, 8, OL, fill_opacity=0.15)]
    if i % 2:
        b.append(path("M20 230 L20 70 Q20 20 80 20 Q110 20 120 50 Q150 10 180 10 Q210 10 240 50 Q250 20 280 20 Q340 20 340 70 L340 230 Z"[:0] or
                      "M20 230 L20 60 Q20 14 70 14 Q100 14 110 44 Q140 4 180 4 Q220 4 250 44 Q260 14 290 14 Q340 14 340 60 L340 230 Z",
                      frame, dark(frame, 0.4), OW))
    else:
        b.append(rect(20, 20, 320, 210, frame, 40, dark(frame, 0.4), OW))
        b.append(path(heart_path(180, 70, 26), light(frame, 0.5), dark(frame, 0.3), 3))
    b.append(rect(14, 120, 332, 70, WH, 20, light(OL, 0.3), OW))
    b.append(rect(34, 96, 90, 44, WH, 20, light(OL, 0.3), OW))
    b.append(path("M120 110 L346 110 L346 190 Q346 206 330 206 L136 206 Q120 206 120 190 Z", blanket, dark(blanket, 0.4), OW))
    for x in range(150, 340, 36):
        b.append(circle(x, 158, 6, light(blanket, 0.5)))
    b.append(path("M124 124 L346 124", "none", light(blanket, 0.4), 6))
    b += [rect(24, 200, 20, 34, dark(frame, 0.2), 6, dark(frame, 0.5), 3), rect(316, 200, 20, 34, dark(frame, 0.2), 6, dark(frame, 0.5), 3)]
    return svg(360, 240, b)


def window(i):
    cur = [PA["pink"], PA["lemon"], PA["mint"], PA["lilac"]][i - 1]
    defs = [lgrad("sky", [(0, PA["sky"]), (1, light(PA["aqua"], 0.4))])]
    b = []
    if i == 4:   # round window
        b += [circle(120, 120, 96, WH, light(OL, 0.2), OW), circle(120, 120, 80, "url(#sky)"),
              line(120, 40, 120, 200, WH, 8), line(40, 120, 200, 120, WH, 8)]
    else:
        top = "M30 50 Q30 20 60 20 L180 20 Q210 20 210 50 L210 220 L30 220 Z" if i != 2 else \
              "M30 110 Q30 20 120 20 Q210 20 210 110 L210 220 L30 220 Z"
        b += [path(top, WH, light(OL, 0.2), OW),
              path(top.replace("30 ", "44 ", 1), "url(#sky)")]
        b += [rect(44, 40 if i != 2 else 60, 152, 170, "url(#sky)", 8) if i != 2 else "",
              line(120, 30, 120, 214, WH, 8), line(40, 120, 200, 120, WH, 8)]
    b += [circle(160 if i != 4 else 150, 70, 18, A["sun"]) if i in (1, 3) else circle(160, 80, 14, PA["lemon"]),
          ellipse(80, 160, 30, 12, WH, fill_opacity=0.9), ellipse(100, 152, 20, 12, WH, fill_opacity=0.9)]
    # curtains and sill
    b += [path("M10 14 Q50 14 60 120 Q56 200 24 246 L10 246 Z", cur, dark(cur, 0.4), OW),
          path("M230 14 Q190 14 180 120 Q184 200 216 246 L230 246 Z", cur, dark(cur, 0.4), OW),
          rect(4, 6, 232, 16, dark(cur, 0.2), 8, dark(cur, 0.5), 3),
          rect(20, 224, 200, 18, WH, 8, light(OL, 0.2), 3)]
    return svg(240, 260, b, defs)


def frame(i):
    col = [A["sun"], A["magenta"], A["ocean"], A["leaf"]][i - 1]
    b = [rect(6, 6, 148, 128, col, 14, dark(col, 0.45), OW), rect(24, 24, 112, 92, light(PA["sky"], 0.3), 6, dark(col, 0.3), 3)]
    if i == 1:   # sun over hills
        b += [circle(100, 50, 14, A["sun"]), path("M24 116 L24 90 Q60 60 96 92 Q116 76 136 86 L136 116 Z", A["leaf"])]
    elif i == 2:
        b += [path(heart_path(80, 72, 28), A["magenta"], dark(A["magenta"], 0.4), 3)]
    elif i == 3:
        b += [path("M40 100 Q80 30 120 100 Z", PA["lilac"]), path("M50 102 L110 102 L100 112 L60 112 Z", A["coral"]),
              line(80, 100, 80, 40, INK, 3), path("M80 42 L104 64 L80 64 Z", WH)]
    else:
        b += [flower(80, 66, 44, PA["pink"], A["sun"]), line(80, 88, 80, 116, A["leaf"], 5)]
    return svg(160, 140, b)


def lamp(i):
    shade = [PA["pink"], PA["lemon"], PA["aqua"], PA["lilac"]][i - 1]
    b = []
    if i % 2:    # floor lamp
        b += [ellipse(60, 252, 40, 7, OL, fill_opacity=0.15), rect(30, 236, 60, 16, dark(shade, 0.3), 8, dark(shade, 0.5), 3),
              rect(55, 90, 10, 150, light(OL, 0.5), 4, OL, 3),
              path("M24 96 L38 20 L82 20 L96 96 Z", shade, dark(shade, 0.45), OW)]
    else:        # table lamp on a little table
        b += [rect(14, 170, 92, 14, WOOD, 6, dark(WOOD, 0.45), 3), rect(26, 184, 10, 70, WOOD, 4, dark(WOOD, 0.45), 3),
              rect(84, 184, 10, 70, WOOD, 4, dark(WOOD, 0.45), 3),
              ellipse(60, 146, 24, 26, light(shade, 0.2), dark(shade, 0.45), OW),
              path("M22 112 L36 56 L84 56 L98 112 Z", shade, dark(shade, 0.45), OW)]
    top = 20 if i % 2 else 56
    bot = 96 if i % 2 else 112
    b += [path("M%s %s L%s %s" % (40, top + 14, 34, bot - 10), "none", WH, 5, stroke_opacity=0.6)]
    b += [circle(x, (top + bot) / 2 + 8, 4, WH, fill_opacity=0.8) for x in (50, 64, 78)]
    return svg(120, 260, b)


def plant(i):
    pot = [A["coral"], A["ocean"], A["sun"], A["magenta"]][i - 1]
    leaf = A["leaf"]
    b = []
    if i == 1:   # leafy
        for a in (-50, -25, 0, 25, 50):
            b.append(ellipse(60, 70, 16, 46, leaf, dark(leaf, 0.4), 3, transform="rotate(%d 60 120)" % a))
    elif i == 2:  # cactus
        b += [rect(44, 30, 32, 110, leaf, 16, dark(leaf, 0.4), OW), rect(18, 60, 22, 50, leaf, 11, dark(leaf, 0.4), OW),
              rect(82, 50, 22, 46, leaf, 11, dark(leaf, 0.4), OW), flower(60, 30, 22, PA["pink"], A["sun"])]
    elif i == 3:  # sunflower
        b += [line(60, 60, 60, 140, leaf, 7), ellipse(40, 110, 18, 8, leaf, transform="rotate(-30 40 110)"),
              ellipse(80, 100, 18, 8, leaf, transform="rotate(30 80 100)"), flower(60, 54, 48, A["sun"], mix(A["sun"], OL, 0.4), 10)]
    else:         # tulips
        for x, c in ((38, A["magenta"]), (60, A["coral"]), (82, A["violet"])):
            b += [line(x, 70, 60, 140, leaf, 5),
                  path("M%s 50 L%s 78 Q%s 92 %s 78 L%s 50 L%s 62 Z" % (x - 12, x - 12, x, x + 12, x + 12, x), c, dark(c, 0.4), 3)]
    b += [path("M28 136 L92 136 L84 192 Q60 198 36 192 Z", pot, dark(pot, 0.45), OW),
          rect(22, 128, 76, 16, light(pot, 0.3), 7, dark(pot, 0.45), 3)]
    return svg(120, 200, b)


def rug(i):
    col = [PA["pink"], PA["sky"], PA["lemon"], PA["lilac"]][i - 1]
    b = []
    if i in (1, 3):
        b += [ellipse(200, 62, 190, 52, col, dark(col, 0.4), OW), ellipse(200, 62, 150, 38, "none", WH, 6),
              ellipse(200, 62, 100, 24, light(col, 0.4))]
    elif i == 2:
        b += [rect(14, 14, 372, 92, col, 20, dark(col, 0.4), OW)]
        b += [rect(x, 14, 26, 92, light(col, 0.5)) for x in range(44, 370, 60)]
        b += [rect(14, 14, 372, 92, "none", 20, dark(col, 0.4), OW)]
        b += [line(x, 106, x, 116, dark(col, 0.3), 4) for x in range(24, 380, 16)]
    else:
        b += [path(star_path(200, 66, 56, 0.55), col, dark(col, 0.4), OW, transform="scale(1 1)")]
        b = [ellipse(200, 62, 190, 50, light(col, 0.3), dark(col, 0.4), OW)]
        b += [path(heart_path(x, 60, 18), A["magenta"], fill_opacity=0.5) for x in (100, 200, 300)]
    return svg(400, 120, b)


def shelf(i):
    wood = [WOOD, PA["pink"], PA["mint"], PA["sky"]][i - 1]
    e = dark(wood, 0.45)
    b = [rect(10, 10, 240, 182, wood, 14, e, OW), rect(24, 24, 212, 70, light(wood, 0.4), 6), rect(24, 108, 212, 70, light(wood, 0.4), 6),
         rect(14, 94, 232, 14, wood, 5, e, 3)]
    books = [A["magenta"], A["ocean"], A["sun"], A["leaf"], A["violet"], A["coral"]]
    rnd = random.Random(i)
    x = 30
    for k in range(5 + i % 2):
        c = books[(k + i) % 6]
        h = 48 + rnd.random() * 18
        b.append(rect(x, 94 - h, 18, h, c, 3, dark(c, 0.4), 2.5))
        b.append(line(x + 4, 94 - h + 10, x + 14, 94 - h + 10, WH, 3))
        x += 22
    # a toy on the right and a toy bottom shelf
    toys = [lambda: [circle(190, 70, 20, A["coral"], dark(A["coral"], 0.4), 3), path("M176 62 Q190 56 204 62", "none", WH, 3)],
            lambda: [path(star_path(190, 68, 22), A["sun"], dark(A["sun"], 0.45), 3)],
            lambda: [path(heart_path(190, 66, 20), A["magenta"], dark(A["magenta"], 0.4), 3)],
            lambda: [rect(170, 52, 40, 40, PA["lilac"], 6, OL, 3), circle(190, 72, 8, WH)]]
    b += toys[i - 1]()
    b += [circle(70, 158, 18, PA["peach"], OL, 3), circle(58, 142, 7, PA["peach"], OL, 3), circle(82, 142, 7, PA["peach"], OL, 3),
          circle(64, 156, 2.5, INK), circle(76, 156, 2.5, INK), ellipse(70, 164, 4, 3, A["magenta"])]
    b += [rect(130, 136, 40, 40, A["ocean"], 6, dark(A["ocean"], 0.4), 3), rect(176, 146, 40, 30, A["sun"], 6, dark(A["sun"], 0.4), 3)]
    return svg(260, 200, b)


# ---- buttons ---------------------------------------------------------------------

def inline(text, x, y, scale):
    """Another sprite's drawing, placed inside a cell."""
    import re
    w, h = [float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups()]
    body = text.split(">", 1)[1].rsplit("</svg>", 1)[0]
    body = re.sub(r'id="([^"]+)"', r'id="c_\1"', body)
    body = re.sub(r'url\(#([^)]+)\)', r'url(#c_\1)', body)
    defs = ""
    if "<defs>" in body:
        defs = body[body.index("<defs>") + 6:body.index("</defs>")]
        body = body.replace("<defs>" + defs + "</defs>", "")
    s = scale / max(w, h)
    return defs, '<g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>' % (
        n(x), n(y), n(s), n(-w / 2), n(-h / 2), body.strip())


def cells(samples):
    for i, txt in enumerate(samples, 1):
        d, icon = inline(txt, 60, 60, 88)
        text = svg(120, 120, [rect(5, 7, 110, 110, dark(PA["lavender"], 0.2), 22, fill_opacity=0.4),
                              rect(5, 5, 110, 110, WH, 22, light(OL, 0.45), 3), icon], [d] if d else ())
        write(G, "cat_%d" % i, text)


def cell(name, icon_text, scale=92):
    """A rounded white cell with another sprite's drawing inside."""
    d, icon = inline(icon_text, 60, 60, scale)
    text = svg(120, 120, [rect(5, 7, 110, 110, dark(PA["lavender"], 0.2), 22, fill_opacity=0.4),
                          rect(5, 5, 110, 110, WH, 22, light(OL, 0.45), 3), icon], [d] if d else ())
    write(G, name, text)


def tray():
    """The strip the grids and the bin sit on: a soft panel wider than the widest view."""
    w, h = 1600, 140
    defs = [lgrad("tray", [(0, light(PA["lavender"], 0.55)), (1, light(PA["lavender"], 0.2))])]
    b = [rect(0, 6, w, h - 6, dark(PA["lavender"], 0.25), 0, fill_opacity=0.35),
         rect(0, 10, w, h - 10, "url(#tray)", 0, dark(PA["lavender"], 0.35), 4)]
    for x in range(40, w, 80):
        b.append(circle(x, 24, 4, WH, fill_opacity=0.7))
    return svg(w, h, b, defs)


def wall_icon():
    b = [rect(10, 10, 80, 80, light(PA["pink"], 0.3), 10, light(OL, 0.2), 3)]
    b += [path(heart_path(x, y, 9), WH) for x, y in ((30, 32), (70, 32), (50, 54), (30, 74), (70, 74))]
    return svg(100, 100, b)


def floor_icon():
    b = [rect(10, 10, 80, 80, WOOD, 10, dark(WOOD, 0.4), 3)]
    b += [line(12, y, 88, y, dark(WOOD, 0.3), 3) for y in (30, 50, 70)]
    b += [line(x, y, x, y + 20, dark(WOOD, 0.3), 3) for x, y in ((40, 10), (66, 30), (30, 50), (58, 70))]
    return svg(100, 100, b)


def buttons():
    for nm, pts in (("arrow_left", "M78 34 L40 60 L78 86 Z"), ("arrow_right", "M42 34 L80 60 L42 86 Z")):
        d, body = round_button(120, A["ocean"], path(pts, WH, dark(A["ocean"], 0.4), 5), nm)
        write(G, nm, svg(120, 120, body, d))
    can = g([rect(38, 40, 44, 52, WH, 8, OL, 4), rect(32, 32, 56, 10, WH, 5, OL, 4), rect(50, 24, 20, 10, WH, 4, OL, 4),
             line(50, 52, 50, 82, light(OL, 0.3), 4), line(60, 52, 60, 82, light(OL, 0.3), 4), line(70, 52, 70, 82, light(OL, 0.3), 4)])
    d, body = round_button(120, A["coral"], can, "bin")
    write(G, "bin", svg(120, 120, body, d))
    write(G, "next", next_button())


def main():
    write(G, "backdrop", backdrop())
    write(G, "room_end", room_end())
    write(G, "hint", hint())
    for i in range(1, 7):
        write(G, "wallpaper_%d" % i, wallpaper(i))
        write(G, "floor_%d" % i, floor(i))
    makers = [bed, window, frame, lamp, plant, rug, shelf]
    names = ["bed", "window", "frame", "lamp", "plant", "rug", "shelf"]
    firsts = []
    for nm, mk in zip(names, makers):
        for i in range(1, 5):
            t = mk(i)
            write(G, "%s_%d" % (nm, i), t)
            if i == 1:
                firsts.append(t)
    cells([wall_icon(), floor_icon()] + firsts)
    # One cell per sub-grid choice: a swatch for wallpapers and floors, the piece itself for furniture.
    for i in range(1, 7):
        cell("cell_wallpaper_%d" % i, wallpaper(i, WALL_H), 96)
        cell("cell_floor_%d" % i, floor(i, FLOOR_H), 96)
    for nm, mk in zip(names, makers):
        for i in range(1, 5):
            cell("cell_%s_%d" % (nm, i), mk(i))
    write(G, "tray", tray())
    buttons()
    sizes = {"bed": [3.6, 2.4], "window": [2.4, 2.6], "frame": [1.6, 1.4], "lamp": [1.2, 2.6], "plant": [1.2, 2.0],
             "rug": [4.0, 1.2], "shelf": [2.6, 2.0]}
    wall_cy = (RH / 2.0 - WALL_H / 2.0) / 100.0
    floor_cy = (RH / 2.0 - (WALL_H + FLOOR_H / 2.0)) / 100.0
    write_json(G, "layout.json", {
        "units": "world units, y up, relative to the backdrop's centre",
        "backdrop": {"sprite": "backdrop", "size": [RW / 100.0, RH / 100.0], "pan_x": [-4.84, 4.84],
                     "widest_aspect": 2.4},
        "room_ends": {"sprite": "room_end", "corner_x": CORNER_X / 100.0, "size": [END_W / 100.0, RH / 100.0],
                      "centre_x": (CORNER_X + END_W / 2.0) / 100.0, "left": "the same, mirrored"},
        "wall": {"centre": [0, wall_cy], "size": [RW / 100.0, WALL_H / 100.0], "sprites": "wallpaper_1..6"},
        "floor": {"centre": [0, floor_cy], "size": [RW / 100.0, FLOOR_H / 100.0], "sprites": "floor_1..6",
                  "line_y": round((RH / 2.0 - WALL_H) / 100.0, 2)},
        "tray": {"centre_in_view": [0, -2.55], "size": [16.0, 1.4], "top_in_view": -1.9},
        "categories": ["wallpaper", "floor", "bed", "window", "frame", "lamp", "plant", "rug", "shelf"],
        "item_sizes": sizes,
        "placement": {"bed": "stands on the floor", "window": "on the wall", "frame": "on the wall", "lamp": "stands on the floor",
                      "plant": "stands on the floor", "rug": "lies on the floor", "shelf": "on the wall"},
    })


if __name__ == "__main__":
    main()
