#!/usr/bin/env python3
"""Builds content/sprites/spa/: the hand, its nail layers (one table, see hand.py),
nail_layout.json, the washing and trimming tools, their buttons and effects."""

import json
import math
import os
import random

from hand import HAND_H, HAND_W, LAYERS, film_svg, hand_svg, layer_svg, layout, nails
from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, SKIN, WHITE
from svgkit import (Svg, button, clean_group, darker, drop_path, heart_path, lighter, mix, num,
                    rounded_poly_path, sparkle_path)

LW = OUTLINE_WIDTH


def o(c):
    return dict(stroke=darker(c, 0.5), stroke_width=LW, stroke_linejoin="round")


# -- tools: each draws in its own px box ------------------------------------

def soap(svg):  # 160 x 110
    c = PASTEL["pink"]
    svg.rect(14, 30, 132, 70, 30, fill=darker(c, 0.15), **o(c))
    svg.rect(14, 24, 132, 66, 30, fill=svg.soft(c, 0.5), **o(c))
    svg.path(heart_path(80, 57, 16), fill=lighter(c, 0.5), opacity=0.9)
    for x, y, r in ((40, 22, 14), (62, 12, 10), (112, 20, 12), (128, 8, 7)):
        svg.circle(x, y, r, fill=WHITE, stroke=PASTEL["aqua"], stroke_width=3)
        svg.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=PASTEL["aqua"])


def shower(svg):  # 180 x 200
    c = PASTEL["sky"]
    # the handle's round end stays inside the sprite's box
    svg.path("M124 180 L104 110", fill="none", stroke=darker(c, 0.5), stroke_width=34, stroke_linecap="round")
    svg.path("M124 180 L104 110", fill="none", stroke=lighter(c, 0.3), stroke_width=26, stroke_linecap="round")
    svg.open("rotate(-35 72 72)")
    svg.ellipse(72, 60, 60, 44, fill=svg.soft(c, 0.5), **o(c))
    svg.ellipse(72, 80, 52, 20, fill=darker(c, 0.15), **o(c))
    for i in range(5):
        svg.circle(44 + i * 14, 81, 3.5, fill=ACCENT["ocean"])
    svg.ellipse(56, 42, 22, 9, fill=WHITE, opacity=0.45)
    svg.close()
    for x, y in ((38, 150), (58, 172), (20, 128)):
        svg.path(drop_path(x, y, 8), fill=PASTEL["aqua"], stroke=ACCENT["ocean"], stroke_width=2)


def towel(svg):  # 200 x 140
    c = PASTEL["mint"]
    svg.rect(12, 38, 176, 92, 24, fill=darker(c, 0.15), **o(c))
    svg.rect(12, 14, 176, 96, 24, fill=svg.soft(c, 0.5), **o(c))
    for y in (40, 52):
        svg.rect(14, y, 172, 6, 3, fill=WHITE, opacity=0.8)
    svg.path("M40 84 Q100 70 160 84", fill="none", stroke=darker(c, 0.3), stroke_width=3, stroke_linecap="round")
    svg.path(heart_path(100, 96, 8), fill=PASTEL["pink"])


def bottle(svg, cx, cy):
    """Polish-remover bottle centred on (cx, cy), 100 x 180, neck up."""
    c = PASTEL["lavender"]
    liquid = PASTEL["pink"]
    svg.rect(cx - 22, cy - 90, 44, 40, 12, fill=svg.soft(ACCENT["violet"], 0.3), **o(ACCENT["violet"]))
    svg.rect(cx - 14, cy - 56, 28, 18, 4, fill=lighter(c, 0.4), **o(c))
    svg.rect(cx - 46, cy - 42, 92, 132, 30, fill=lighter(c, 0.5), **o(c))
    svg.rect(cx - 38, cy - 4, 76, 86, 24, fill=svg.lin([(0, lighter(liquid, 0.3)), (1, liquid)]))
    svg.circle(cx, cy + 36, 18, fill=WHITE, opacity=0.85)
    svg.path(heart_path(cx, cy + 36, 10), fill=ACCENT["magenta"])
    svg.rect(cx - 32, cy - 30, 10, 70, 5, fill=WHITE, opacity=0.6)


def remover(svg):  # 120 x 200
    bottle(svg, 60, 104)


def remover_pour(svg, k):  # 220 x 220, frames 1..3 tip the bottle further
    ang = (-40, -75, -105)[k - 1]
    svg.open(f"rotate({ang} 130 110)")
    bottle(svg, 130, 110)
    svg.close()
    # the neck after rotation: where the liquid comes out
    r = math.radians(ang)
    nx, ny = 130 + 95 * math.sin(r), 110 - 95 * math.cos(r)
    for i in range(k + 1):
        svg.path(drop_path(nx - 4 - i * 3, ny + 22 + i * 26, 6 + k), fill=PASTEL["pink"],
                 stroke=ACCENT["magenta"], stroke_width=2)


def cotton(svg):  # 120 x 100
    pts = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        pts.append((60 + 48 * math.cos(a), 52 + 38 * math.sin(a)))
    d = f"M{num(pts[0][0])} {num(pts[0][1])} "
    for i in range(14):
        p, q = pts[i], pts[(i + 1) % 14]
        mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
        ox, oy = (mx - 60) * 0.18, (my - 52) * 0.18
        d += f"Q{num(mx + ox)} {num(my + oy)} {num(q[0])} {num(q[1])} "
    svg.path(d + "Z", fill=svg.soft("#F4F0FA", 0.6), **o(PASTEL["lavender"]))
    svg.ellipse(60, 52, 30, 22, fill=WHITE, opacity=0.9)
    for x, y in ((44, 44), (72, 60), (64, 40)):
        svg.circle(x, y, 3, fill=PASTEL["lavender"])


CUTTER_BOX = (270, 130)


def cutter(svg, press=0):  # 270 x 130; press 0..2 closes the lever
    # Drawn at 1.3 times about the cutting edge, which stays 82 px left of the sprite's
    # middle, where the scene puts the blades' trigger volume.
    svg.open("translate(29.6 -4.6) scale(1.3)")
    _cutter(svg, press)
    svg.close()


def _cutter(svg, press):
    c = PASTEL["aqua"]
    steel = "#DDE4F0"
    # lower jaw and body
    svg.path(rounded_poly_path([(20, 62), (170, 56), (186, 66), (170, 80), (20, 82)], 10),
             fill=svg.soft(steel, 0.6), **o(steel))
    # upper jaw meets the lower one at the cutting edge (left)
    jaw = (46, 40, 52)[press]
    svg.path(rounded_poly_path([(18, 60), (22, jaw), (170, 52), (184, 62)], 8), fill=svg.soft(steel, 0.6), **o(steel))
    # lever on top, pivot at the right-hand rivet
    lift = (-18, -9, 0)[press]
    svg.open(f"rotate({lift} 150 40)")
    svg.path(rounded_poly_path([(30, 32), (160, 30), (172, 40), (160, 46), (30, 42)], 6), fill=svg.soft(c, 0.4), **o(c))
    svg.path(heart_path(60, 38, 5), fill=ACCENT["magenta"])
    svg.close()
    svg.circle(150, 46, 9, fill=ACCENT["ocean"], **o(ACCENT["ocean"]))
    svg.circle(147, 43, 3, fill=WHITE, opacity=0.8)


def filer(svg):  # 240 x 60
    c = PASTEL["rose"]
    svg.rect(8, 10, 224, 40, 20, fill=svg.soft(c, 0.45), **o(c))
    svg.rect(60, 14, 168, 32, 16, fill=lighter(c, 0.25))
    rnd = random.Random(7)
    for i in range(38):
        svg.circle(70 + rnd.random() * 148, 19 + rnd.random() * 22, 1.8, fill=darker(c, 0.25), opacity=0.7)
    svg.rect(20, 18, 30, 8, 4, fill=WHITE, opacity=0.55)


TOOLS = [  # sprite name, box, draw function, colour of its button cell
    ("soap", (160, 110), soap, PASTEL["pink"]),
    ("shower", (180, 200), shower, PASTEL["sky"]),
    ("towel", (200, 140), towel, PASTEL["mint"]),
    ("remover", (120, 200), remover, PASTEL["lavender"]),
    ("cotton", (120, 100), cotton, PASTEL["lavender"]),
    ("cutter", CUTTER_BOX, cutter, PASTEL["aqua"]),
    ("filer", (240, 60), filer, PASTEL["rose"]),
]
BUTTON_TOOLS = ["soap", "shower", "towel", "remover", "cutter", "filer"]


def tool_button(name, resting=False):
    """The round button of a tool. The resting form is the same button faded to its light colour:
    the scene lays it, opaque, under the button, so a button that is not yet due (drawn dimmed
    and half see-through) shows a soft, solid picture of its tool instead of the table behind."""
    size, (w, h), fn, col = 150, *[(t[1], t[2], t[3]) for t in TOOLS if t[0] == name][0]
    svg = Svg(size, size)
    line = darker(col, 0.55)
    svg.circle(75, 79, 68, fill=darker(col, 0.4))
    svg.circle(75, 74, 66, fill=svg.lin([(0, WHITE), (1, lighter(col, 0.35))]), stroke=line, stroke_width=LW)
    svg.circle(75, 74, 56, fill="none", stroke=col, stroke_width=5, opacity=0.8)
    s = min(96 / w, 96 / h)
    svg.open(f"translate({num(75 - w * s / 2)} {num(74 - h * s / 2)}) scale({num(s)})")
    fn(svg)
    svg.close()
    if resting:
        svg.circle(75, 79, 68, fill=lighter(col, 0.7), opacity=0.6)
        svg.circle(75, 74, 66, fill="none", stroke=WHITE, stroke_width=6, opacity=0.7)
    return svg


# -- effects -----------------------------------------------------------------

def bubble(d):
    svg = Svg(d, d)
    r = d / 2 - 2
    svg.circle(d / 2, d / 2, r, fill=svg.rad([(0, WHITE, 0.1), (0.75, PASTEL["aqua"], 0.35), (1, PASTEL["lilac"], 0.8)]),
               stroke=mix(PASTEL["aqua"], ACCENT["ocean"], 0.4), stroke_width=max(2, d * 0.04))
    svg.ellipse(d * 0.36, d * 0.32, r * 0.28, r * 0.18, fill=WHITE, opacity=0.9, transform=f"rotate(-35 {num(d * 0.36)} {num(d * 0.32)})")
    svg.circle(d * 0.66, d * 0.7, r * 0.08, fill=WHITE, opacity=0.8)
    return svg


def drop(w, h):
    svg = Svg(w, h)
    r = w / 2 - 3
    svg.path(drop_path(w / 2, h - r - 3, r), fill=svg.lin([(0, lighter(PASTEL["aqua"], 0.4)), (1, PASTEL["aqua"])]),
             stroke=ACCENT["ocean"], stroke_width=3, stroke_linejoin="round")
    svg.ellipse(w / 2 - r * 0.35, h - r * 1.2, r * 0.2, r * 0.35, fill=WHITE, opacity=0.9)
    return svg


def dust():
    svg = Svg(90, 60)
    rnd = random.Random(3)
    for i in range(22):
        # kept in an ellipse well inside the box, so that behind the hand none shows past its edge
        dx, dy = rnd.gauss(0, 16), rnd.gauss(0, 9)
        k = min(1.0, 1.0 / max(1e-6, ((dx / 32) ** 2 + (dy / 18) ** 2) ** 0.5))
        x, y = 45 + dx * k, 30 + dy * k
        r = 2 + rnd.random() * 5
        svg.circle(x, y, r, fill=(PASTEL["cream"], NAIL_DUST, "#FFFFFF")[i % 3], opacity=0.85,
                   stroke=darker(NAIL_DUST, 0.2), stroke_width=1)
    return svg


NAIL_DUST = "#F6D9D3"


def arrow():
    svg = Svg(90, 110)
    c = ACCENT["magenta"]
    svg.path(rounded_poly_path([(27, 6), (63, 6), (63, 52), (84, 52), (45, 104), (6, 52), (27, 52)], 9),
             fill=svg.soft(c, 0.45), stroke=darker(c, 0.5), stroke_width=LW, stroke_linejoin="round")
    svg.rect(34, 12, 9, 36, 4.5, fill=WHITE, opacity=0.5)
    return svg


# The backdrop is drawn taller and wider than the 11.2 x 6.4 view it was laid out for, so that
# a 4:3 window (7.2 units high) sees more wall and table, and a wide one meets the side
# curtains with wall behind their folds. Its middle 1120 x 640 is the view's.
BG_W, BG_H = 1120, 640
BG_DX, BG_DY = 60, 60


def backdrop():
    svg = Svg(BG_W + 2 * BG_DX, BG_H + 2 * BG_DY)
    svg.open(f"translate({BG_DX} {BG_DY})")
    left, right, top, bottom = -BG_DX, BG_W + BG_DX, -BG_DY, BG_H + BG_DY
    # wall with soft tiles
    # (the view's band keeps its own gradient; the strips above and below carry its end colours)
    svg.rect(left, 0, right - left, BG_H, fill=svg.lin([(0, lighter(PASTEL["aqua"], 0.3)), (1, PASTEL["aqua"])]))
    svg.rect(left, top, right - left, -top, fill=lighter(PASTEL["aqua"], 0.3))
    svg.rect(left, BG_H, right - left, bottom - BG_H, fill=PASTEL["aqua"])
    for i in range(-1, 16):
        svg.line(i * 80, top, i * 80, 190, stroke=WHITE, stroke_width=3, opacity=0.5)
    for y in (-10, 60, 130):
        svg.line(left, y, right, y, stroke=WHITE, stroke_width=3, opacity=0.5)
    # a small shelf with jars on the wall, clear of the tool buttons and their arrows
    shelf = PASTEL["peach"]
    svg.rect(338, 138, 150, 14, 7, fill=svg.soft(shelf, 0.4), **o(shelf))
    for x, h, col in ((362, 40, PASTEL["mint"]), (410, 54, PASTEL["pink"]), (456, 34, PASTEL["lemon"])):
        svg.rect(x - 15, 138 - h, 30, h, 9, fill=svg.soft(col, 0.4), **o(col))
        svg.rect(x - 11, 132 - h, 22, 10, 4, fill=svg.soft(ACCENT["violet"], 0.3), **o(ACCENT["violet"]))
    # the spa table: a wide top seen at an angle
    wood = PASTEL["peach"]
    # (the same curve as the view's table top, carried on past its sides; below the view's
    # bottom the table goes on in its end colour, over the top's outline there)
    svg.path(f"M{left - 20} 233.8 Q560 191.2 {right + 20} 233.8 L{right + 20} 660 L{left - 20} 660 Z",
             fill=svg.lin([(0, lighter(wood, 0.35)), (1, wood)]), stroke=darker(wood, 0.45), stroke_width=6)
    svg.rect(left - 20, 655, right - left + 40, bottom - 635, fill=wood)
    svg.path(f"M{left - 20} 249.7 Q560 208.3 {right + 20} 249.7", fill="none", stroke=WHITE, stroke_width=6, opacity=0.6)
    # a towel laid under the hand, running on below the view's bottom edge
    t = PASTEL["lavender"]
    # (its sides keep the slope they have in the view: 50 px out over 350 down)
    low = bottom + 40
    out = 50 * (low - 300) / 350
    svg.path(rounded_poly_path([(330, 300), (790, 300), (790 + out, low), (330 - out, low)], 40),
             fill=svg.soft(t, 0.4), stroke=darker(t, 0.4), stroke_width=LW)
    for x in (380, 740):
        d = 30 * (bottom + 10 - 305) / 335
        svg.line(x, 305, x - d if x < 500 else x + d, bottom + 10, stroke=WHITE, stroke_width=8, opacity=0.6)
    # left: candles and stones
    for x, h, col in ((70, 90, PASTEL["pink"]), (130, 66, PASTEL["lemon"])):
        svg.rect(x - 24, 420 - h, 48, h + 20, 14, fill=svg.soft(col, 0.4), **o(col))
        svg.path(drop_path(x, 404 - h, 8), fill=ACCENT["sun"], stroke=ACCENT["coral"], stroke_width=2)
    for x, y, rx, ry, col in ((80, 520, 58, 30, "#D9D4E6"), (170, 560, 46, 24, "#E6E0EE"), (60, 585, 38, 20, PASTEL["mint"])):
        svg.ellipse(x, y, rx, ry, fill=svg.soft(col, 0.4), **o(col))
    # right: a flower bowl and a pot plant
    svg.ellipse(980, 520, 100, 38, fill=svg.soft(PASTEL["sky"], 0.4), **o(PASTEL["sky"]))
    svg.ellipse(980, 512, 84, 24, fill=PASTEL["aqua"])
    for x, col in ((940, PASTEL["pink"]), (1000, PASTEL["lemon"]), (1030, PASTEL["rose"])):
        for k in range(5):
            a = math.radians(k * 72)
            svg.circle(x + 13 * math.cos(a), 508 + 7 * math.sin(a), 10, fill=col, stroke=darker(col, 0.4), stroke_width=2)
        svg.circle(x, 508, 6, fill=ACCENT["sun"])
    g = ACCENT["leaf"]
    for a in (-40, -15, 10, 35):
        svg.ellipse(1010, 300, 16, 50, fill=svg.soft(g, 0.3), stroke=darker(g, 0.4), stroke_width=3,
                    transform=f"rotate({a} 1010 350)")
    svg.path("M960 330 L1060 330 L1048 420 L972 420 Z", fill=svg.soft(PASTEL["pink"], 0.3), **o(PASTEL["pink"]))
    for x, y in ((560, 40), (760, 90), (262, 175)):
        svg.path(sparkle_path(x, y, 16), fill=WHITE, opacity=0.8)
    svg.close()
    return svg


# A curtain at the right edge (the scene mirrors it for the left): on a window wider than the
# view's 1.75:1 it hides where the tools wait and where they go once used, so they come out
# from behind it. Its inner edge sweeps out to a tie-back and in again; the rest is cloth.
CURTAIN_W, CURTAIN_H = 300, 760
CURTAIN_TIE_Y = 440


def curtain():
    svg = Svg(CURTAIN_W, CURTAIN_H)
    c = PASTEL["pink"]
    line = darker(c, 0.45)
    top, tie, bottom = 34, CURTAIN_TIE_Y, CURTAIN_H + 10
    inner = (f"M14 {top} C20 200 78 360 74 {tie} C70 520 24 640 18 {bottom} "
             f"L{CURTAIN_W + 10} {bottom} L{CURTAIN_W + 10} {top} Z")
    svg.path(inner, fill=svg.lin([(0, lighter(c, 0.35)), (0.5, c), (1, darker(c, 0.12))], x2=1, y2=0),
             stroke=line, stroke_width=LW, stroke_linejoin="round")
    # folds: soft light and shade running down the cloth, gathered at the tie-back
    for k, x in enumerate(range(120, CURTAIN_W, 52)):
        col, op = (WHITE, 0.35) if k % 2 == 0 else (darker(c, 0.3), 0.25)
        svg.path(f"M{x} {top + 10} C{x} 200 {x * 0.55 + 60} 360 {x * 0.5 + 78} {tie} "
                 f"C{x * 0.5 + 78} 520 {x} 640 {x} {bottom}", fill="none", stroke=col, stroke_width=10,
                 stroke_linecap="round", opacity=op)
    # the tie-back: a ribbon band with a bow at the inner edge
    band = ACCENT["magenta"]
    svg.path(f"M70 {tie - 14} Q190 {tie - 4} {CURTAIN_W + 10} {tie - 18} L{CURTAIN_W + 10} {tie + 6} Q190 {tie + 20} 70 {tie + 12} Z",
             fill=svg.soft(band, 0.3), stroke=darker(band, 0.45), stroke_width=3)
    svg.path(heart_path(80, tie - 12, 22), fill=svg.soft(band, 0.3), stroke=darker(band, 0.45), stroke_width=3)
    # the rod with its rings
    rod = ACCENT["violet"]
    svg.rect(-10, 14, CURTAIN_W + 20, 16, 8, fill=svg.soft(rod, 0.35), stroke=darker(rod, 0.45), stroke_width=3)
    for x in range(30, CURTAIN_W, 50):
        svg.circle(x, 34, 9, fill="none", stroke=darker(rod, 0.3), stroke_width=4)
    return svg


# The sleeve goes on below the hand sprite's frilly cuff, behind it, so that a window taller
# than the view (4:3) shows the arm in its sleeve down to the bottom edge.
SLEEVE_W, SLEEVE_H = 248, 110


def sleeve():
    svg = Svg(SLEEVE_W, SLEEVE_H)
    c = PASTEL["lilac"]
    line = darker(c, 0.5)
    svg.rect(0, -30, SLEEVE_W, SLEEVE_H + 60, 26, fill=c, stroke=line, stroke_width=OUTLINE_WIDTH)
    for i in range(3):
        svg.circle(70 + i * 54, 62, 6, fill=WHITE, opacity=0.8)
    return svg


def main():
    d = clean_group("spa")
    save = lambda svg, name: svg.save(os.path.join(d, name + ".svg"))
    save(backdrop(), "bg_spa")
    save(curtain(), "side_curtain")
    save(sleeve(), "sleeve")
    save(hand_svg(dimples=False), "hand")
    for n in nails():
        for layer in LAYERS:
            save(layer_svg(n, layer), f"nail_{n['index']}_{layer}")
    with open(os.path.join(d, "nail_layout.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(layout(), f, indent=2)
        f.write("\n")
    # The foam's bubbles lie inside the hand's outline: once washed the film goes behind the
    # hand, and none may show past its edge.
    save(film_svg(WHITE, [(160, 300, 16), (250, 360, 22), (200, 200, 12), (280, 250, 14), (152, 405, 12), (296, 420, 10)]), "layer_soap")
    save(film_svg(PASTEL["aqua"], [(180, 330, 6), (260, 280, 5), (140, 220, 4), (300, 380, 5)]), "layer_water")
    for name, dia in (("bubble_small", 40), ("bubble_medium", 70), ("bubble_large", 110)):
        save(bubble(dia), name)
    save(drop(26, 40), "drop_small")
    save(drop(40, 62), "drop_large")
    save(dust(), "dust")
    for name, (w, h), fn, col in TOOLS:
        svg = Svg(w, h)
        fn(svg)
        save(svg, "tool_" + name)
    for k in (1, 2, 3):
        svg = Svg(220, 220)
        remover_pour(svg, k)
        save(svg, f"tool_remover_pour_{k}")
    for k in (1, 2):
        svg = Svg(*CUTTER_BOX)
        cutter(svg, k)
        save(svg, f"tool_cutter_cut_{k}")
    for name in BUTTON_TOOLS:
        save(tool_button(name), "btn_tool_" + name)
        save(tool_button(name, resting=True), "btn_tool_" + name + "_rest")
    save(arrow(), "arrow_bounce")
    save(button("btn_next", "next", ACCENT["leaf"]), "btn_next")


if __name__ == "__main__":
    main()
