#!/usr/bin/env python3
"""Builds content/sprites/particles/ and content/sprites/last/ (the treat scene)."""

import math
import os
import random

from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, WHITE
from svgkit import (Svg, button, clean_group, darker, drop_path, heart_path, lighter, mix, num,
                    rounded_poly_path, sparkle_path, star_points)

LW = OUTLINE_WIDTH

# The treat: its sprite size and where its centre sits in the world (units, y up).
TREAT_W, TREAT_H = 540, 260
TREAT_CENTER = (0.0, -1.2)
# The cake body in treat-sprite px (x0, y0, x1, y1); this is the part that can be bitten.
CAKE = (50, 40, 490, 192)


def o(c, t=0.5, w=LW):
    return dict(stroke=darker(c, t), stroke_width=w, stroke_linejoin="round")


# -- particles -----------------------------------------------------------------

def build_particles():
    d = clean_group("particles")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    s = Svg(32, 32)
    s.path(sparkle_path(16, 16, 15, 0.3), fill=lighter(ACCENT["sun"], 0.5), stroke=ACCENT["sun"], stroke_width=1.5)
    s.circle(16, 16, 3, fill=WHITE)
    save(s, "sparkle")
    s = Svg(32, 32)
    s.path(rounded_poly_path(star_points(16, 17, 15, 7), 2), fill=ACCENT["sun"], **o(ACCENT["sun"], 0.4, 2))
    s.circle(12, 13, 2.5, fill=WHITE, opacity=0.8)
    save(s, "star")
    s = Svg(28, 28)
    s.circle(14, 14, 12.5, fill=s.rad([(0, WHITE, 0.1), (0.8, PASTEL["aqua"], 0.4), (1, PASTEL["lilac"], 0.8)]),
             stroke=mix(PASTEL["aqua"], ACCENT["ocean"], 0.4), stroke_width=1.5)
    s.ellipse(10, 9, 4, 2.5, fill=WHITE, opacity=0.9, transform="rotate(-35 10 9)")
    save(s, "bubble")
    s = Svg(20, 32)
    s.path(drop_path(10, 22, 8), fill=PASTEL["aqua"], stroke=ACCENT["ocean"], stroke_width=1.5)
    s.ellipse(7, 21, 1.8, 3, fill=WHITE, opacity=0.9)
    save(s, "drop")
    s = Svg(28, 28)
    s.path(heart_path(14, 15, 11), fill=PASTEL["rose"], **o(PASTEL["rose"], 0.4, 1.5))
    save(s, "heart")
    for name, col in ACCENT.items():
        s = Svg(20, 28)
        s.rect(3, 2, 14, 24, 4, fill=lighter(col, 0.2), stroke=darker(col, 0.3), stroke_width=1.5)
        s.rect(6, 5, 3, 14, 1.5, fill=WHITE, opacity=0.5)
        save(s, "confetti_" + name)
        s = Svg(22, 22)
        s.circle(11, 11, 9, fill=lighter(col, 0.2), stroke=darker(col, 0.3), stroke_width=1.5)
        s.circle(8, 8, 2.5, fill=WHITE, opacity=0.6)
        save(s, "confetti_dot_" + name)


# -- last scene -----------------------------------------------------------------------

def balloon(s, x, y, col):
    s.path(f"M{x} {y + 60} Q{x - 14} {y + 110} {x + 6} {y + 170}", fill="none", stroke=darker(col, 0.4), stroke_width=3)
    s.ellipse(x, y, 44, 54, fill=s.soft(col, 0.4), **o(col))
    s.path(rounded_poly_path([(x - 8, y + 62), (x + 8, y + 62), (x, y + 52)], 2), fill=col, **o(col, 0.5, 3))
    s.ellipse(x - 16, y - 20, 10, 16, fill=WHITE, opacity=0.5, transform=f"rotate(25 {x - 16} {y - 20})")


def bg_last():
    s = Svg(1120, 640)
    s.rect(0, 0, 1120, 640, fill=s.lin([(0, PASTEL["sky"]), (1, lighter(PASTEL["lavender"], 0.2))]))
    for x in range(0, 1120, 140):
        s.rect(x, 0, 70, 440, fill=WHITE, opacity=0.25)
    # bunting
    s.path("M-10 40 Q280 120 560 60 Q840 120 1130 40", fill="none", stroke=OUTLINE, stroke_width=3)
    cols = [ACCENT["magenta"], ACCENT["sun"], ACCENT["leaf"], ACCENT["ocean"], ACCENT["violet"], ACCENT["coral"]]
    for i in range(14):
        t = (i + 0.5) / 14
        x = -10 + t * 1140
        seg = t * 2 % 1
        y = 40 + 4 * seg * (1 - seg) * 50 + (20 if t < 1 else 0) * 0
        col = lighter(cols[i % 6], 0.25)
        s.path(rounded_poly_path([(x - 26, y - 4), (x + 26, y - 4), (x, y + 46)], 5), fill=col, **o(col, 0.45, 3))
    balloon(s, 110, 200, PASTEL["rose"])
    balloon(s, 200, 250, PASTEL["lemon"])
    balloon(s, 1010, 200, PASTEL["mint"])
    balloon(s, 920, 260, PASTEL["lilac"])
    # party table with a scalloped cloth
    t = PASTEL["pink"]
    s.rect(-10, 430, 1140, 220, fill=s.lin([(0, lighter(t, 0.4)), (1, t)]), **o(t))
    for x in range(0, 1140, 70):
        s.circle(x + 35, 440, 35, fill=lighter(t, 0.55), opacity=0.9)
    s.rect(-10, 418, 1140, 26, 10, fill=WHITE, **o(t, 0.4, 3))
    for x in range(40, 1120, 80):
        s.circle(x, 540 + (x // 80 % 2) * 40, 8, fill=WHITE, opacity=0.6)
    for x, y, r in ((330, 150, 16), (790, 160, 18), (560, 200, 12), (470, 120, 10), (660, 120, 10)):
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
    s = Svg(120, 120)
    cr = PASTEL["cream"]
    edge = mix(PASTEL["peach"], OUTLINE, 0.15)
    # a round bite with a scalloped tooth edge
    pts = []
    n = 10
    for i in range(n):
        a = math.radians(i * 360 / n)
        pts.append((60 + 44 * math.cos(a), 60 + 44 * math.sin(a)))
    d = f"M{num(pts[0][0])} {num(pts[0][1])} "
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
        d += f"Q{num(60 + (mx - 60) * 1.22)} {num(60 + (my - 60) * 1.22)} {num(q[0])} {num(q[1])} "
    s.path(d + "Z", fill=cr, stroke=edge, stroke_width=5, stroke_linejoin="round")
    s.circle(60, 60, 30, fill=lighter(PASTEL["peach"], 0.6), opacity=0.6)
    rnd = random.Random(5)
    for i in range(9):
        a = rnd.random() * 6.283
        r = 12 + rnd.random() * 22
        s.circle(60 + r * math.cos(a), 60 + r * math.sin(a), 2 + rnd.random() * 2, fill=PASTEL["peach"], opacity=0.9)
    for i in range(8):
        a = math.radians(i * 45 + 20)
        s.circle(60 + 54 * math.cos(a), 60 + 54 * math.sin(a), 3 + (i % 3), fill=PASTEL["peach"], stroke=edge, stroke_width=1.5)
    return s


def build_last():
    d = clean_group("last")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    save(bg_last(), "bg_last")
    save(treat(), "treat")
    save(bite(), "bite")
    save(button("btn_home", "home", ACCENT["ocean"]), "btn_home")


def cake_world_box():
    """The bitable cake body in world units: (x0, y0, x1, y1), y up."""
    cx, cy = TREAT_CENTER
    x0, y0, x1, y1 = CAKE
    wx = lambda px: round(cx + (px - TREAT_W / 2) / 100, 2)
    wy = lambda py: round(cy + (TREAT_H / 2 - py) / 100, 2)
    return wx(x0), wy(y1), wx(x1), wy(y0 - 26)


def main():
    build_particles()
    build_last()
    x0, y0, x1, y1 = cake_world_box()
    assert -2.4 < x0 and x1 < 2.4 and -1.91 < y0 and y1 < 0, (x0, y0, x1, y1)


if __name__ == "__main__":
    main()
