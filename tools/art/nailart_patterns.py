"""Nail art backgrounds, animal textures, tip (edge) patterns and white patterns.

Textures, edges and white patterns fill the whole 120 x 180 nail sprite; the scene
stencils them with the chosen shape's mask, so they need no outline of their own.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import nailart_hand as H  # noqa: E402
from nailart_svg import (OL, OW, n, svg, write, rect, circle, ellipse, path, poly,  # noqa: E402
                         line, polyline, g, lgrad, rgrad, mix, light, dark, star_path, heart_path, flower)

G = "nailart"
W, HT = H.NAIL_W, H.NAIL_H
WH = P.WHITE
INK = mix(OL, "#000000", 0.35)             # the darkest marking colour, still soft purple
BROWN = mix(P.ACCENT["sun"], OL, 0.62)
TAN = mix(P.ACCENT["sun"], P.PASTEL["peach"], 0.5)


def blob(cx, cy, r, rnd, pts=7, wobble=0.3, sx=1.0, sy=1.0):
    """A smooth random blob as path data."""
    p = []
    for i in range(pts):
        a = 2 * math.pi * i / pts + rnd.random() * 0.3
        rr = r * (1 - wobble / 2 + rnd.random() * wobble)
        p.append((cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr * sy))
    segs = H.smooth_closed(p)
    d = "M%s %s" % (n(segs[0][0][0]), n(segs[0][0][1]))
    for _, c1, c2, p1 in segs:
        d += "C%s %s %s %s %s %s" % tuple(n(v) for v in (c1[0], c1[1], c2[0], c2[1], p1[0], p1[1]))
    return d + "Z"


def jitter_grid(sx, sy, rnd, jit=0.3, w=W, h=HT, offset=True):
    out = []
    row = 0
    y = -sy / 2
    while y < h + sy:
        x = (sx / 2 if (offset and row % 2) else 0) - sx / 2
        while x < w + sx:
            out.append((x + (rnd.random() - 0.5) * sx * jit, y + (rnd.random() - 0.5) * sy * jit))
            x += sx
        y += sy
        row += 1
    return out


# ---- animal textures ---------------------------------------------------------

def rosettes(base, ring, centre, seed):
    rnd = random.Random(seed)
    body = [rect(0, 0, W, HT, base)]
    for x, y in jitter_grid(44, 40, rnd, 0.35):
        body.append(path(blob(x, y, 9, rnd, 6, 0.4), centre))
        for k in range(4):
            a = rnd.random() * 0.5 + k * math.pi / 2
            body.append(ellipse(0, 0, 7, 4, ring, transform="translate(%s %s) rotate(%s)" % (
                n(x + math.cos(a) * 12), n(y + math.sin(a) * 12), n(math.degrees(a) + 90))))
    return body


def stripes_texture(base, ink, seed, tapered):
    rnd = random.Random(seed)
    body = [rect(0, 0, W, HT, base)]
    y = 6
    while y < HT + 10:
        t = 5 + rnd.random() * 6
        if tapered:
            side = rnd.choice((0, 1))
            reach = 60 + rnd.random() * 50
            x0 = -4 if side == 0 else W + 4
            x1 = x0 + reach if side == 0 else x0 - reach
            d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
                x0, y - t, (x0 + x1) / 2, y - t * 0.4 + 6, x1, y + 4,
                (x0 + x1) / 2, y + t * 0.6 + 8, x0, y + t))
            body.append(path(d, ink))
            y += 12 + rnd.random() * 10
        else:
            a1, a2 = rnd.random() * 6, rnd.random() * 6
            top = [(x, y + 7 * math.sin(x / 22.0 + a1)) for x in range(-5, W + 10, 8)]
            bot = [(x, y + t + 3 * math.sin(x / 15.0 + a2) + 4 * math.sin(x / 40.0)) for x in range(W + 5, -10, -8)]
            body.append(poly(top + bot, ink))
            y += t + 9 + rnd.random() * 6
    return body


def spots(base, ink, seed, rmin, rmax, sx, sy, wob=0.3):
    rnd = random.Random(seed)
    body = [rect(0, 0, W, HT, base)]
    for x, y in jitter_grid(sx, sy, rnd, 0.6):
        body.append(path(blob(x, y, rmin + rnd.random() * (rmax - rmin), rnd, 6, wob), ink))
    return body


def giraffe(seed):
    rnd = random.Random(seed)
    body = [rect(0, 0, W, HT, light(TAN, 0.55))]
    for x, y in jitter_grid(40, 36, rnd, 0.15):
        pts = []
        for k in range(6):
            a = math.pi / 3 * k + rnd.random() * 0.3
            rr = 15 + rnd.random() * 4
            pts.append((x + math.cos(a) * rr * 1.05, y + math.sin(a) * rr))
        body.append(poly(pts, mix(BROWN, P.ACCENT["sun"], 0.35), mix(BROWN, P.ACCENT["sun"], 0.35), 6))
    return body


def scales(base, edge, hi, seed, r=14):
    body = [rect(0, 0, W, HT, edge)]
    row = 0
    y = HT + r
    while y > -r * 2:
        x0 = (r if row % 2 else 0) - r
        x = x0
        while x < W + r:
            d = "M%s %s A%s %s 0 0 1 %s %s L%s %s Z" % tuple(n(v) for v in (x - r, y, r, r, x + r, y, x + r, y + r * 0.8))
            body.append(path("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
                x - r, y, r, r, x + r, y, x, y + r * 0.5, x - r, y)), base, edge, 2))
            body.append(path("M%s %s A%s %s 0 0 1 %s %s" % tuple(n(v) for v in (
                x - r * 0.55, y - r * 0.35, r * 0.6, r * 0.6, x + r * 0.2, y - r * 0.8)), "none", hi, 2.5, stroke_opacity=0.7))
            x += 2 * r
        y -= r * 0.9
        row += 1
    return body


def peacock(seed):
    rnd = random.Random(seed)
    body = [rect(0, 0, W, HT, mix(P.ACCENT["leaf"], P.ACCENT["ocean"], 0.5))]
    for x, y in jitter_grid(40, 44, rnd, 0.1):
        for k in range(-3, 4):
            body.append(line(x, y + 4, x + k * 7, y - 22, light(P.ACCENT["leaf"], 0.4), 2, stroke_opacity=0.6))
        body.append(ellipse(x, y, 14, 17, P.ACCENT["leaf"]))
        body.append(ellipse(x, y + 1, 10, 12, P.ACCENT["sun"]))
        body.append(ellipse(x, y + 2, 7, 8, P.ACCENT["ocean"]))
        body.append(ellipse(x, y + 3, 4, 4.5, mix(P.ACCENT["violet"], INK, 0.4)))
    return body


def textures():
    t = [
        rosettes(TAN, BROWN, mix(TAN, BROWN, 0.3), 1),                                  # leopard
        stripes_texture(WH, INK, 2, False),                                                # zebra
        stripes_texture(mix(P.ACCENT["coral"], P.ACCENT["sun"], 0.5), INK, 3, True),      # tiger
        spots(WH, INK, 4, 16, 26, 58, 60, 0.55),                                           # cow
        giraffe(5),                                                                        # giraffe
        spots(WH, INK, 6, 4, 8, 26, 26, 0.35),                                             # dalmatian
        scales(P.ACCENT["leaf"], dark(P.ACCENT["leaf"], 0.4), P.PASTEL["mint"], 7),       # snake
        spots(light(TAN, 0.2), BROWN, 8, 3, 5, 18, 18, 0.3),                              # cheetah
        rosettes(P.PASTEL["pink"], P.ACCENT["magenta"], P.PASTEL["rose"], 9),             # pink leopard
        scales(P.PASTEL["aqua"], P.ACCENT["violet"], WH, 10, 16),                         # mermaid scales
        spots(P.ACCENT["coral"], INK, 11, 7, 11, 40, 40, 0.2),                             # ladybug
        peacock(12),                                                                       # peacock
    ]
    for i, body in enumerate(t, 1):
        write(G, "texture_%d" % i, svg(W, HT, body))


# ---- tip (edge) patterns -----------------------------------------------------

EDGE_LINE = light(OL, 0.55)


def above(boundary):
    """White region from the top of the nail down to a boundary given as points left to right."""
    pts = [(-4, -4), (W + 4, -4)] + [(x, y) for x, y in reversed(boundary)]
    return poly(pts, WH, EDGE_LINE, 2.5)


def edges():
    xs = [x * 4 for x in range(0, 31)]
    e = []
    e.append([above([(x, 48 + 20 * ((x - 60) / 60.0) ** 2) for x in xs])])                           # french
    e.append([above([(x, 60 - 16 * abs(((x / 20.0) % 2) - 1)) for x in range(0, 121, 10)])])       # zigzag
    e.append([rect(-4, -4, W + 8, 30, WH, 0, EDGE_LINE, 2.5)] +
             [circle(x, 44, 7, WH, EDGE_LINE, 2) for x in (18, 42, 66, 90, 114)] +
             [circle(x, 62, 4, WH, EDGE_LINE, 2) for x in (30, 54, 78, 102)])                       # dots
    e.append([above([(x, 54 + 8 * math.sin(x / 120.0 * 4 * math.pi)) for x in range(0, 121, 3)])])  # waves
    e.append([rect(-4, -4, W + 8, 28, WH, 0, EDGE_LINE, 2.5)] +
             [path(heart_path(x, 46, 10), WH, EDGE_LINE, 2) for x in (17, 46, 75, 104)])            # hearts
    e.append([rect(-4, -4, W + 8, 26, WH, 0, EDGE_LINE, 2.5)] +
             [path(star_path(x, 46, 13), WH, EDGE_LINE, 2) for x in (16, 45, 74, 103)])             # stars
    e.append([rect(-4, -4, W + 8, 30, WH, 0, EDGE_LINE, 2.5), rect(-4, 38, W + 8, 9, WH, 0, EDGE_LINE, 2),
              rect(-4, 55, W + 8, 5, WH, 0, EDGE_LINE, 2)])                                          # stripes
    sc = []
    for i in range(6):
        x0 = i * 20
        for k in range(0, 11):
            a = math.pi * k / 10.0
            sc.append((x0 + 10 - 10 * math.cos(a), 48 + 10 * math.sin(a)))
    e.append([above(sc)])                                                                             # scallops
    for i, body in enumerate(e, 1):
        write(G, "edge_%d" % i, svg(W, HT, body))


# ---- white patterns ----------------------------------------------------------

def m_dot(x, y, s, r):
    return circle(x, y, s, WH)


def m_ring(x, y, s, r):
    return circle(x, y, s, "none", WH, max(2, s * 0.3))


def m_star(x, y, s, r):
    return path(star_path(x, y, s, rot=-90 + r), WH)


def m_heart(x, y, s, r):
    return g(path(heart_path(0, 0, s), WH), "translate(%s %s) rotate(%s)" % (n(x), n(y), n(r)))


def m_flower(x, y, s, r):
    return g(flower(0, 0, s, WH, WH, 5, r), "translate(%s %s)" % (n(x), n(y)))


def m_daisy(x, y, s, r):
    return g([ellipse(0, -s * 0.6, s * 0.2, s * 0.45, WH, transform="rotate(%d)" % (a + r)) for a in range(0, 360, 45)] +
             [circle(0, 0, s * 0.25, "none", WH, 2)], "translate(%s %s)" % (n(x), n(y)))


def m_snow(x, y, s, r):
    out = []
    for a in range(0, 360, 60):
        rad = math.radians(a + r)
        ex, ey = x + math.cos(rad) * s, y + math.sin(rad) * s
        out.append(line(x, y, ex, ey, WH, max(1.8, s * 0.16)))
        for side in (-1, 1):
            bx, by = x + math.cos(rad) * s * 0.6, y + math.sin(rad) * s * 0.6
            b2 = rad + side * 0.7
            out.append(line(bx, by, bx + math.cos(b2) * s * 0.35, by + math.sin(b2) * s * 0.35, WH, max(1.5, s * 0.12)))
    return "".join(out)


def m_sparkle(x, y, s, r):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
        x, y - s, x + s * 0.15, y - s * 0.15, x + s, y, x + s * 0.15, y + s * 0.15, x, y + s,
        x - s * 0.15, y + s * 0.15, x - s, y, x - s * 0.15, y - s * 0.15, x, y - s))
    return path(d, WH)


def m_moon(x, y, s, r):
    d = "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 1 %s %s Z" % tuple(n(v) for v in (
        x + s * 0.3, y - s * 0.95, s, s, x + s * 0.3, y + s * 0.95, s * 0.8, s * 0.8, x + s * 0.3, y - s * 0.95))
    return g(path(d, WH), "rotate(%s %s %s)" % (n(r), n(x), n(y)))


def m_cloud(x, y, s, r):
    return "".join([circle(x - s * 0.5, y + s * 0.1, s * 0.42, WH), circle(x, y - s * 0.2, s * 0.55, WH),
                    circle(x + s * 0.55, y + s * 0.1, s * 0.4, WH), rect(x - s * 0.9, y, s * 1.8, s * 0.5, WH, s * 0.25)])


def m_leaf(x, y, s, r):
    return g([path("M0 %s Q%s 0 0 %s Q%s 0 0 %s Z" % (n(-s), n(s * 0.7), n(s), n(-s * 0.7), n(-s)), WH)],
             "translate(%s %s) rotate(%s)" % (n(x), n(y), n(r)))


def m_diamond(x, y, s, r):
    return poly([(x, y - s), (x + s * 0.7, y), (x, y + s), (x - s * 0.7, y)], WH)


def m_tri(x, y, s, r):
    return g(poly([(0, -s), (s * 0.87, s * 0.5), (-s * 0.87, s * 0.5)], WH, WH, 3), "translate(%s %s) rotate(%s)" % (n(x), n(y), n(r)))


def m_drop(x, y, s, r):
    return path("M%s %s C%s %s %s %s %s %s A%s %s 0 0 1 %s %s C%s %s %s %s %s %s Z" % tuple(n(v) for v in (
        x, y - s, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.1, x + s * 0.6, y + s * 0.3,
        s * 0.6, s * 0.6, x - s * 0.6, y + s * 0.3,
        x - s * 0.6, y - s * 0.1, x - s * 0.2, y - s * 0.5, x, y - s)), WH)


def m_bow(x, y, s, r):
    return "".join([path("M%s %s L%s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
        x, y, x - s, y - s * 0.6, x - s * 1.2, y, x - s, y + s * 0.6)), WH),
        path("M%s %s L%s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
            x, y, x + s, y - s * 0.6, x + s * 1.2, y, x + s, y + s * 0.6)), WH),
        circle(x, y, s * 0.3, WH)])


def m_butterfly(x, y, s, r):
    return g([ellipse(-s * 0.45, -s * 0.3, s * 0.5, s * 0.4, WH, transform="rotate(-30 %s %s)" % (n(-s * 0.45), n(-s * 0.3))),
              ellipse(s * 0.45, -s * 0.3, s * 0.5, s * 0.4, WH, transform="rotate(30 %s %s)" % (n(s * 0.45), n(-s * 0.3))),
              ellipse(-s * 0.35, s * 0.35, s * 0.32, s * 0.28, WH), ellipse(s * 0.35, s * 0.35, s * 0.32, s * 0.28, WH),
              line(0, -s * 0.5, 0, s * 0.6, WH, 3)], "translate(%s %s) rotate(%s)" % (n(x), n(y), n(r)))


def m_confetti(x, y, s, r):
    return rect(-s, -s * 0.35, s * 2, s * 0.7, WH, s * 0.3, transform="translate(%s %s) rotate(%s)" % (n(x), n(y), n(r)))


def m_swirl(x, y, s, r):
    pts = []
    for i in range(40):
        a = i * 0.32 + math.radians(r)
        rr = s * i / 40.0
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return polyline(pts, WH, max(2.2, s * 0.16))


def layout_grid(motif, sx, sy, size, offset=True, rot=0, seed=0, vary=0.0):
    rnd = random.Random(seed)
    out = []
    row = 0
    y = sy / 2
    while y < HT + sy:
        x = (sx / 2 if (offset and row % 2) else 0) + sx / 4
        while x < W + sx:
            s = size * (1 - vary / 2 + rnd.random() * vary)
            out.append(motif(x, y, s, rot + (rnd.random() - 0.5) * 2 * (40 if vary else 0)))
            x += sx
        y += sy
        row += 1
    return out


def layout_scatter(motif, count, smin, smax, seed, spin=True):
    rnd = random.Random(seed)
    return [motif(rnd.random() * W, rnd.random() * HT, smin + rnd.random() * (smax - smin),
                  rnd.random() * 360 if spin else 0) for _ in range(count)]


def lines(kind):
    out = []
    if kind == "h":
        out = [rect(-4, y, W + 8, 8, WH) for y in range(6, HT, 24)]
    elif kind == "v":
        out = [rect(x, -4, 9, HT + 8, WH) for x in range(6, W, 24)]
    elif kind == "d":
        out = [poly([(x, -4), (x + 10, -4), (x + 10 - 190, HT + 4), (x - 190, HT + 4)], WH) for x in range(0, W + 200, 26)]
    elif kind == "pin":
        out = [rect(x, -4, 2.5, HT + 8, WH) for x in range(5, W, 12)]
    elif kind == "double":
        for y in range(10, HT, 40):
            out += [rect(-4, y, W + 8, 10, WH), rect(-4, y + 15, W + 8, 4, WH)]
    elif kind == "check":
        for r in range(0, 9):
            for c in range(0, 6):
                if (r + c) % 2 == 0:
                    out.append(rect(c * 20, r * 20, 20, 20, WH))
    elif kind == "gingham":
        out = [rect(x, -4, 12, HT + 8, WH, fill_opacity=0.55) for x in range(4, W, 24)]
        out += [rect(-4, y, W + 8, 12, WH, fill_opacity=0.55) for y in range(4, HT, 24)]
    elif kind == "zig":
        for y in range(10, HT + 10, 22):
            out.append(polyline([(x, y + (8 if (x // 12) % 2 else 0)) for x in range(-12, W + 24, 12)], WH, 4))
    elif kind == "wave":
        for y in range(10, HT + 10, 20):
            out.append(polyline([(x, y + 5 * math.sin(x / 9.0)) for x in range(-4, W + 8, 4)], WH, 3.5))
    elif kind == "lattice":
        for x in range(-HT, W + HT, 22):
            out.append(line(x, 0, x + HT, HT, WH, 2.5))
            out.append(line(x, HT, x + HT, 0, WH, 2.5))
    elif kind == "lace":
        for y in range(16, HT + 16, 26):
            for x in range(0, W + 20, 20):
                out.append(path("M%s %s A10 10 0 0 0 %s %s" % (x - 10, y, x + 10, y), "none", WH, 3))
                out.append(circle(x, y + 6, 2.5, WH))
    elif kind == "plaid":
        out = [rect(x, -4, 3, HT + 8, WH) for x in range(10, W, 30)] + [rect(-4, y, W + 8, 3, WH) for y in range(10, HT, 30)]
        out += [rect(x + 8, -4, 1.5, HT + 8, WH) for x in range(10, W, 30)] + [rect(-4, y + 8, W + 8, 1.5, WH) for y in range(10, HT, 30)]
    return out


def whites():
    specs = [
        layout_grid(m_dot, 20, 20, 4),                       # small dots
        layout_grid(m_dot, 40, 36, 10),                      # polka dots
        layout_scatter(m_dot, 40, 2, 9, 3),                  # scattered dots
        layout_grid(m_dot, 12, 12, 2),                       # tiny dots
        layout_scatter(m_star, 24, 5, 9, 5),                 # small stars
        layout_grid(m_star, 44, 40, 14),                     # big stars
        layout_scatter(m_star, 10, 7, 12, 7) + layout_scatter(m_sparkle, 14, 3, 6, 77),  # starry night
        layout_grid(m_heart, 28, 28, 7),                     # small hearts
        layout_grid(m_heart, 48, 44, 15),                    # big hearts
        layout_scatter(m_heart, 18, 6, 11, 10),              # tossed hearts
        layout_grid(m_flower, 30, 30, 11),                   # small flowers
        layout_grid(m_flower, 52, 50, 22),                   # big flowers
        layout_scatter(m_daisy, 10, 10, 16, 13),             # daisies
        lines("h"), lines("v"), lines("d"), lines("pin"), lines("double"),
        layout_grid(m_swirl, 40, 40, 16, vary=0.3, seed=19),  # swirls
        layout_scatter(m_swirl, 12, 8, 14, 20),              # curls
        layout_grid(m_snow, 48, 48, 16, rot=0),              # big snowflakes
        layout_scatter(m_snow, 16, 5, 9, 22),                # flurries
        lines("check"), lines("gingham"), lines("zig"), lines("wave"),
        layout_grid(m_moon, 44, 44, 13, seed=27) + layout_grid(m_sparkle, 44, 44, 5, rot=0, offset=False),  # moons
        layout_grid(m_cloud, 50, 44, 14),                    # clouds
        layout_scatter(m_ring, 22, 3, 10, 29),               # bubbles
        layout_grid(m_leaf, 30, 30, 10, rot=30, vary=0.2, seed=30),  # leaves
        layout_scatter(m_sparkle, 22, 4, 10, 31),            # sparkles
        layout_grid(m_diamond, 30, 30, 10),                  # diamonds
        layout_grid(m_tri, 32, 30, 9, rot=0),                # triangles
        layout_grid(m_drop, 30, 32, 9),                      # raindrops
        lines("lattice"), lines("lace"),
        layout_grid(m_bow, 44, 40, 11),                      # bows
        layout_grid(m_butterfly, 48, 48, 14, vary=0.2, seed=38),  # butterflies
        layout_scatter(m_confetti, 40, 5, 8, 39),            # confetti
        lines("plaid"),
    ]
    assert len(specs) == 40, len(specs)
    for i, body in enumerate(specs, 1):
        write(G, "white_%d" % i, svg(W, HT, body))


# ---- backgrounds -------------------------------------------------------------

def backgrounds():
    BW, BH = 1120, 640
    pairs = [("pink", "lavender"), ("sky", "aqua"), ("peach", "pink"), ("lilac", "sky"), ("mint", "lemon"),
             ("lavender", "rose"), ("aqua", "mint"), ("lemon", "peach"), ("rose", "lilac")]
    for i, (a, b) in enumerate(pairs, 1):
        top, bot = light(P.PASTEL[a], 0.25), P.PASTEL[b]
        defs = [lgrad("bg", [(0, top), (1, bot)])]
        body = [rect(0, 0, BW, BH, "url(#bg)")]
        rnd = random.Random(200 + i)
        op = 0.35
        motif = [m_dot, None, m_heart, m_star, m_ring, None, None, m_cloud, m_flower][i - 1]
        if i == 2:      # soft diagonal stripes
            body += [poly([(x, 0), (x + 50, 0), (x - 590, BH), (x - 640, BH)], WH, fill_opacity=0.22) for x in range(0, BW + 700, 120)]
        elif i == 6:    # waves
            for y in range(40, BH, 80):
                body.append(polyline([(x, y + 14 * math.sin(x / 60.0)) for x in range(-10, BW + 20, 10)], WH, 14, stroke_opacity=0.3))
        elif i == 7:    # soft checks
            for r in range(0, 9):
                for c in range(0, 15):
                    if (r + c) % 2 == 0:
                        body.append(rect(c * 80, r * 80, 80, 80, WH, 0, fill_opacity=0.2))
        else:
            for x, y in jitter_grid(120, 110, rnd, 0.25, BW, BH):
                s = 16 + rnd.random() * 14 if motif is not m_dot else 12 + rnd.random() * 10
                if motif is m_cloud:
                    s *= 2.2
                el = motif(x, y, s, (rnd.random() - 0.5) * 40)
                body.append(g(el).replace("<g>", '<g>').replace('fill="#FFFFFF"', 'fill="#FFFFFF" fill-opacity="%s"' % op)
                            .replace('stroke="#FFFFFF"', 'stroke="#FFFFFF" stroke-opacity="%s"' % op))
        # a soft light pool where the hand sits
        defs.append(rgrad("glow", [(0, WH, 0.55), (1, WH, 0)]))
        body.append(ellipse(BW / 2, BH / 2 + 40, 380, 300, "url(#glow)"))
        write(G, "bg_%d" % i, svg(BW, BH, body, defs))


def build():
    textures()
    edges()
    whites()
    backgrounds()
