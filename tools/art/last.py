#!/usr/bin/env python3
"""Builds content/sprites/last/: the party room, the treat, its bite mark and the home button.

Run: python3 tools/art/last.py
"""

import math
import os
import random

from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, WHITE
from svgkit import Svg, button, clean_group, darker, lighter, mix, num, rounded_poly_path, sparkle_path

LW = OUTLINE_WIDTH

# The room is 16 x 6.4 units so that any landscape screen, however wide, is filled.
BG_W, BG_H = 1600, 640
# The treat: its sprite size and where its centre sits in the world (units, y up).
TREAT_W, TREAT_H = 540, 260
TREAT_CENTER = (0.0, -1.2)
# The cake body in treat-sprite px (x0, y0, x1, y1); this is the part that can be bitten.
CAKE = (50, 40, 490, 192)


def o(c, t=0.5, w=LW):
    return dict(stroke=darker(c, t), stroke_width=w, stroke_linejoin="round")


def balloon(s, x, y, col):
    s.path(f"M{x} {y + 60} Q{x - 14} {y + 110} {x + 6} {y + 170}", fill="none", stroke=darker(col, 0.4), stroke_width=3)
    s.ellipse(x, y, 44, 54, fill=s.soft(col, 0.4), **o(col))
    s.path(rounded_poly_path([(x - 8, y + 62), (x + 8, y + 62), (x, y + 52)], 2), fill=col, **o(col, 0.5, 3))
    s.ellipse(x - 16, y - 20, 10, 16, fill=WHITE, opacity=0.5, transform=f"rotate(25 {x - 16} {y - 20})")


def present(s, x, y, w, h, col, ribbon):
    s.rect(x, y, w, h, 8, fill=s.soft(col, 0.3), **o(col, 0.45, 3))
    s.rect(x + w / 2 - 7, y, 14, h, 3, fill=ribbon)
    s.path(f"M{x + w / 2} {y} Q{x + w / 2 - 26} {y - 24} {x + w / 2 - 10} {y - 4} Z "
           f"M{x + w / 2} {y} Q{x + w / 2 + 26} {y - 24} {x + w / 2 + 10} {y - 4} Z", fill=ribbon, **o(ribbon, 0.45, 2.5))


def bg_last():
    s = Svg(BG_W, BG_H)
    s.rect(0, 0, BG_W, BG_H, fill=s.lin([(0, PASTEL["sky"]), (1, lighter(PASTEL["lavender"], 0.2))]))
    for x in range(0, BG_W, 140):
        s.rect(x, 0, 70, 440, fill=WHITE, opacity=0.25)
    # bunting in two swags
    cols = [ACCENT["magenta"], ACCENT["sun"], ACCENT["leaf"], ACCENT["ocean"], ACCENT["violet"], ACCENT["coral"]]
    for sx in (0, BG_W / 2):
        s.path(f"M{sx - 10} 40 Q{sx + BG_W / 4} 150 {sx + BG_W / 2 + 10} 40", fill="none", stroke=OUTLINE, stroke_width=3)
        for i in range(10):
            t = (i + 0.5) / 10
            x = sx - 10 + t * (BG_W / 2 + 20)
            y = 40 + 4 * t * (1 - t) * 55
            col = lighter(cols[i % 6], 0.25)
            s.path(rounded_poly_path([(x - 26, y - 4), (x + 26, y - 4), (x, y + 46)], 5), fill=col, **o(col, 0.45, 3))
    for x, y, col in ((130, 210, PASTEL["lilac"]), (350, 200, PASTEL["rose"]), (440, 250, PASTEL["lemon"]),
                      (1250, 200, PASTEL["mint"]), (1160, 260, PASTEL["lilac"]), (1470, 220, PASTEL["rose"])):
        balloon(s, x, y, col)
    # party table with a scalloped cloth
    t = PASTEL["pink"]
    s.rect(-10, 430, BG_W + 20, 220, fill=s.lin([(0, lighter(t, 0.4)), (1, t)]), **o(t))
    for x in range(0, BG_W + 20, 70):
        s.circle(x + 35, 440, 35, fill=lighter(t, 0.55), opacity=0.9)
    s.rect(-10, 418, BG_W + 20, 26, 10, fill=WHITE, **o(t, 0.4, 3))
    for x in range(40, BG_W, 80):
        s.circle(x, 540 + (x // 80 % 2) * 40, 8, fill=WHITE, opacity=0.6)
    # presents and cups on the table, away from the treat
    present(s, 70, 360, 90, 70, PASTEL["mint"], ACCENT["magenta"])
    present(s, 190, 380, 64, 50, PASTEL["lemon"], ACCENT["ocean"])
    present(s, 1360, 366, 84, 64, PASTEL["lilac"], ACCENT["sun"])
    present(s, 1470, 384, 60, 46, PASTEL["rose"], ACCENT["leaf"])
    for x, col in ((330, ACCENT["ocean"]), (1250, ACCENT["magenta"])):
        s.path(f"M{x - 24} 372 L{x + 24} 372 L{x + 16} 430 L{x - 16} 430 Z", fill=lighter(col, 0.5), **o(col, 0.4, 3))
        s.path(f"M{x + 6} 372 L{x + 18} 330", fill="none", stroke=ACCENT["sun"], stroke_width=5, stroke_linecap="round")
    for x, y, r in ((570, 150, 16), (1030, 160, 18), (800, 200, 12), (710, 120, 10), (900, 120, 10)):
        s.path(sparkle_path(x, y, r), fill=WHITE, opacity=0.9)
    return s


def treat():
    s = Svg(TREAT_W, TREAT_H)
    x0, y0, x1, y1 = CAKE
    # the plate
    p = "#F4F0FA"
    s.ellipse(270, 206, 262, 34, fill=darker(p, 0.25))
    s.ellipse(270, 200, 262, 32, fill=s.soft(p, 0.6), **o(p, 0.4))
    s.ellipse(270, 198, 220, 20, fill=WHITE, opacity=0.8)
    # sponge with a cream filling
    sp = PASTEL["peach"]
    s.rect(x0, y0 + 50, x1 - x0, y1 - y0 - 50, 26, fill=s.soft(sp, 0.3), **o(sp))
    s.rect(x0 + 4, 130, x1 - x0 - 8, 16, 8, fill=PASTEL["cream"])
    s.rect(x0 + 4, 127, x1 - x0 - 8, 4, 2, fill=PASTEL["rose"], opacity=0.7)
    # frosting on top, dripping down the sides
    f = PASTEL["pink"]
    d = f"M{x0} {y0 + 40} Q{x0} {y0 + 14} {x0 + 30} {y0 + 14} L{x1 - 30} {y0 + 14} Q{x1} {y0 + 14} {x1} {y0 + 40} L{x1} {y0 + 70} "
    xs = list(range(x1, x0, -55))
    for i, x in enumerate(xs):
        drip = 96 if i % 2 == 0 else 80
        d += f"Q{x - 14} {y0 + drip + 14} {x - 27} {y0 + drip} Q{x - 40} {y0 + 60} {x - 55} {y0 + 72} "
    d += f"L{x0} {y0 + 70} Z"
    s.path(d, fill=s.soft(f, 0.45), **o(f))
    s.path(f"M{x0 + 30} {y0 + 28} L{x1 - 120} {y0 + 28}", fill="none", stroke=WHITE, stroke_width=7,
           stroke_linecap="round", opacity=0.6)
    # sprinkles
    rnd = random.Random(11)
    cols = [ACCENT["sun"], ACCENT["leaf"], ACCENT["ocean"], ACCENT["violet"], WHITE]
    for i in range(26):
        x, y = x0 + 30 + rnd.random() * (x1 - x0 - 60), y0 + 36 + rnd.random() * 30
        s.rect(x - 6, y - 2, 12, 5, 2.5, fill=cols[i % 5], transform=f"rotate({rnd.randint(-60, 60)} {num(x)} {num(y)})")
    # strawberries and cream swirls sitting on the top edge
    for x in (130, 270, 410):
        cr = PASTEL["cream"]
        s.ellipse(x, y0 + 12, 30, 14, fill=cr, **o(cr, 0.3, 3))
        s.ellipse(x, y0 + 2, 18, 10, fill=cr, **o(cr, 0.3, 3))
        st = ACCENT["coral"]
        s.path(f"M{x - 14} {y0 - 14} Q{x} {y0 - 24} {x + 14} {y0 - 14} Q{x + 12} {y0 + 6} {x} {y0 + 10} Q{x - 12} {y0 + 6} {x - 14} {y0 - 14} Z",
               fill=st, **o(st, 0.4, 3))
        s.path(f"M{x - 10} {y0 - 16} L{x} {y0 - 26} L{x + 10} {y0 - 16} Z", fill=ACCENT["leaf"])
        for dx, dy in ((-5, -8), (5, -4), (-2, 2)):
            s.circle(x + dx, y0 + dy, 1.6, fill=PASTEL["lemon"])
    return s


def bite():
    """A bite out of the cake, as a child draws one: a round hole whose rim is a row of big
    tooth scallops, cut through the pink icing so that the pale sponge and its cream and jam
    layers show inside, deep in shade under the top edge; a few crumbs fall below."""
    s = Svg(120, 120)
    cx, cy, r = 60, 56, 36
    sponge = "#FFE7AE"
    cream, jam = "#FFFBF0", PASTEL["pink"]
    cut = "#E98FB0"  # the cut edge of the icing
    rnd = random.Random(7)
    # The hole: six tooth scallops, each an arc bulging out of the hole, meeting in sharp
    # points that stand into it, as teeth leave them.
    n = 6
    pts = [(cx + r * math.cos(math.radians(i * 360 / n - 90 + 30)), cy + r * 0.9 * math.sin(math.radians(i * 360 / n - 90 + 30)))
           for i in range(n)]

    def outline(grow):
        q = [(cx + (x - cx) * grow, cy + (y - cy) * grow) for x, y in pts]
        d = f"M{num(q[0][0])} {num(q[0][1])} "
        for i in range(n):
            p0, p1 = q[i], q[(i + 1) % n]
            mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
            d += f"Q{num(cx + (mx - cx) * 1.7)} {num(cy + (my - cy) * 1.7)} {num(p1[0])} {num(p1[1])} "
        return d + "Z"

    # the icing's cut edge, a little wider than the hole
    s.path(outline(1.12), fill=cut, stroke=darker(cut, 0.45), stroke_width=3.5, stroke_linejoin="round")
    # the sponge inside, lit from below
    s.path(outline(1.0), fill=s.lin([(0, darker(sponge, 0.25)), (0.5, sponge), (1, lighter(sponge, 0.35))]),
           stroke=darker(sponge, 0.45), stroke_width=2, stroke_linejoin="round")
    # the cake's layers seen in the cut: a cream band and a jam band across the hole
    s.path(f"M{cx - 33} {cy + 6} Q{cx} {cy + 14} {cx + 33} {cy + 6} L{cx + 31} {cy + 13} Q{cx} {cy + 21} {cx - 31} {cy + 13} Z",
           fill=cream, opacity=0.95)
    s.path(f"M{cx - 29} {cy + 20} Q{cx} {cy + 28} {cx + 29} {cy + 20} L{cx + 25} {cy + 25} Q{cx} {cy + 32} {cx - 25} {cy + 25} Z",
           fill=jam, opacity=0.9)
    # the top edge overhangs: deep shade just under it
    s.path(f"M{cx - 36} {cy - 6} Q{cx} {cy - 52} {cx + 36} {cy - 6} Q{cx} {cy - 26} {cx - 36} {cy - 6} Z",
           fill="#B0677F", opacity=0.55)
    # a glint along the lower rim
    s.path(f"M{cx - 22} {cy + 34} Q{cx} {cy + 42} {cx + 22} {cy + 34}", fill="none", stroke=WHITE,
           stroke_width=3, stroke_linecap="round", opacity=0.75)
    # crumbs: sponge and icing bits just below the bite
    for i in range(6):
        a = math.radians(50 + i * 80 / 5)
        rr = 50 + rnd.random() * 8
        x, y = cx + rr * math.cos(a), cy + rr * 0.95 * math.sin(a)
        k = 2.6 + rnd.random() * 2
        col = sponge if i % 2 else cut
        s.path(rounded_poly_path([(x - k, y), (x, y - k * 0.9), (x + k, y - k * 0.2), (x + k * 0.4, y + k)], 1),
               fill=col, stroke=darker(col, 0.4), stroke_width=1)
    return s


def cake_world_box():
    """The bitable cake body in world units: (x0, y0, x1, y1), y up."""
    cx, cy = TREAT_CENTER
    x0, y0, x1, y1 = CAKE
    wx = lambda px: round(cx + (px - TREAT_W / 2) / 100, 2)
    wy = lambda py: round(cy + (TREAT_H / 2 - py) / 100, 2)
    return wx(x0), wy(y1), wx(x1), wy(y0 - 26)


def main():
    d = clean_group("last")
    save = lambda s, name: s.save(os.path.join(d, name + ".svg"))
    save(bg_last(), "bg_last")
    save(treat(), "treat")
    save(bite(), "bite")
    save(button("btn_home", "home", ACCENT["ocean"]), "btn_home")
    x0, y0, x1, y1 = cake_world_box()
    assert -2.4 < x0 and x1 < 2.4 and -1.91 < y0 and y1 < 0, (x0, y0, x1, y1)


if __name__ == "__main__":
    main()
