#!/usr/bin/env python3
"""Builds every sprite under content/sprites/dressup/ plus its layout.json.

The girl and all dresses share one 240 x 560 px frame (2.4 x 5.6 world units), so a
dress drawn at the character's position fits her exactly.
Run: python3 tools/art/dressup.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
from nailart_svg import (OL, OW, n, svg, write, write_json, rect, circle, ellipse, path, poly,  # noqa: E402
                         line, polyline, g, lgrad, rgrad, mix, light, dark, star_path, heart_path, flower,
                         round_button, next_button)

G = "dressup"
W, H = 240, 560
A, PA, S, WH = P.ACCENT, P.PASTEL, P.SKIN, P.WHITE
INK = mix(OL, "#000000", 0.35)
HAIR = mix(A["sun"], OL, 0.55)
NECK_Y = 186          # where necklaces hang from
WAIST_Y = 272


# ---- the girl ----------------------------------------------------------------

def limb(x0, y0, x1, y1, w, fill, edge):
    return [line(x0, y0, x1, y1, edge, w + OW), line(x0, y0, x1, y1, fill, w)]


def character():
    defs = [lgrad("sk", [(0, S["light"]), (1, S["shade"])], x2=1, y2=0),
            lgrad("hair", [(0, light(HAIR, 0.25)), (1, HAIR)])]
    b = []
    # long hair behind the shoulders
    b.append(path("M58 100 Q52 190 70 236 Q120 250 170 236 Q188 190 182 100 Z", "url(#hair)", dark(HAIR, 0.4), OW))
    # legs and shoes
    for x in (104, 136):
        b += limb(x, 318, x + (-4 if x < 120 else 4), 526, 24, S["light"], OL)
    for x in (96, 144):
        b.append(path("M%s 522 Q%s 518 %s 522 L%s 540 Q%s 550 %s 548 L%s 548 Q%s 548 %s 540 Z" % (
            x - 16, x, x + 14, x + 18, x + 18, x + 8, x - 14, x - 20, x - 18),
            A["magenta"], dark(A["magenta"], 0.45), 3))
        b.append(ellipse(x - 4, 530, 5, 3, WH, fill_opacity=0.6))
    # arms, a little away from the body so every skirt clears the hands
    b += limb(88, 196, 52, 326, 20, S["light"], OL)
    b += limb(152, 196, 188, 326, 20, S["light"], OL)
    b.append(circle(50, 332, 13, S["light"], OL, OW))
    b.append(circle(190, 332, 13, S["light"], OL, OW))
    # neck and body (the body wears a simple vest and shorts under every dress)
    b.append(rect(108, 150, 24, 44, "url(#sk)", 8, OL, OW))
    torso = "M86 198 Q86 186 100 186 L140 186 Q154 186 154 198 L150 270 Q156 296 154 322 L86 322 Q84 296 90 270 Z"
    b.append(path(torso, "url(#sk)", OL, OW))
    b.append(path("M92 206 Q92 196 102 194 Q120 204 138 194 Q148 196 148 206 L146 262 L94 262 Z", WH, OL, 3))
    b.append(path("M90 262 L150 262 L154 322 L124 322 L120 300 L116 322 L86 322 Z", PA["lavender"], OL, 3))
    # head
    b.append(ellipse(120, 96, 64, 62, "url(#sk)", OL, OW))
    b.append(ellipse(57, 104, 9, 13, S["shade"], OL, 3))
    b.append(ellipse(183, 104, 9, 13, S["shade"], OL, 3))
    # fringe
    b.append(path("M56 100 Q50 36 120 30 Q190 36 184 100 Q172 70 150 62 Q146 78 128 80 Q132 66 122 60 Q104 80 76 76 Q66 84 56 100 Z",
                  "url(#hair)", dark(HAIR, 0.4), OW))
    b.append(path("M84 50 Q104 38 126 40", "none", light(HAIR, 0.5), 5, stroke_opacity=0.7))
    # hair bow
    b.append(path("M158 44 L184 28 Q192 46 182 62 Z M158 44 L140 22 Q128 36 134 56 Z", A["magenta"], dark(A["magenta"], 0.45), 3))
    b.append(circle(158, 44, 8, PA["rose"], dark(A["magenta"], 0.45), 3))
    # face
    for x in (96, 144):
        b.append(ellipse(x, 104, 10, 13, INK))
        b.append(circle(x + 3, 99, 4, WH))
        b.append(circle(x - 3, 109, 1.8, WH))
        b.append(path("M%s 88 Q%s 84 %s 88" % (x - 10, x, x + 10), "none", INK, 2.5))
    b.append(ellipse(80, 124, 10, 6, A["magenta"], fill_opacity=0.3))
    b.append(ellipse(160, 124, 10, 6, A["magenta"], fill_opacity=0.3))
    b.append(path("M110 128 Q120 138 130 128", "none", INK, 3.5))
    return svg(W, H, b, defs)


# ---- dresses -------------------------------------------------------------------

BODICE = "M88 200 Q88 190 98 188 L102 188 Q120 206 138 188 L142 188 Q152 190 152 200 L148 %d L92 %d Z" % (WAIST_Y, WAIST_Y)


def skirt_d(hem_y, hem_half, waist_half=30, flare=0.5):
    cx = 120
    return ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
        cx - waist_half, WAIST_Y - 4, cx + waist_half, WAIST_Y - 4,
        cx + waist_half + (hem_half - waist_half) * flare, WAIST_Y + (hem_y - WAIST_Y) * 0.5, cx + hem_half, hem_y,
        cx, hem_y + 14, cx - hem_half, hem_y,
        cx - waist_half - (hem_half - waist_half) * flare, WAIST_Y + (hem_y - WAIST_Y) * 0.5, cx - waist_half, WAIST_Y - 4)))


def scatter(motif, x0, y0, x1, y1, step, inside_half=None):
    out = []
    row = 0
    y = y0
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1:
            if inside_half is None or abs(x - 120) < inside_half(y) - 6:
                out.append(motif(x, y))
            x += step
        y += step * 0.8
        row += 1
    return out


def dress(i):
    defs = []
    b = []
    back = None

    def grad(c, gid="dr"):
        defs.append(lgrad(gid, [(0, light(c, 0.3)), (1, c)], x2=1, y2=1))
        return "url(#%s)" % gid

    def half_at(hem_y, hem_half, waist_half=30):
        return lambda y: waist_half + (hem_half - waist_half) * max(0.0, min(1.0, (y - WAIST_Y) / float(hem_y - WAIST_Y)))

    if i == 1:    # polka dot sundress
        c = PA["pink"]
        f = grad(c)
        b += [path(skirt_d(430, 66), f, dark(c, 0.45), OW)]
        b += scatter(lambda x, y: circle(x, y, 5, WH), 70, 292, 172, 430, 22, half_at(430, 66))
        b += [path(BODICE, f, dark(c, 0.45), OW), rect(88, WAIST_Y - 8, 64, 12, A["magenta"], 6, dark(A["magenta"], 0.4), 3)]
    elif i == 2:  # tutu
        c = PA["lilac"]
        f = grad(c)
        for k, (y, hw) in enumerate(((326, 64), (314, 58), (302, 50))):
            d = "M%s %s " % (120 - 30, WAIST_Y - 4)
            d = "M90 %s L150 %s L%s %s " % (WAIST_Y - 4, WAIST_Y - 4, 120 + hw, y)
            m = 8
            for j in range(m):
                x0 = 120 + hw - 2 * hw * j / m
                x1 = 120 + hw - 2 * hw * (j + 1) / m
                d += "Q%s %s %s %s " % (n((x0 + x1) / 2), y + 18, n(x1), y)
            b.append(path(d + "Z", light(c, 0.15 * k), dark(c, 0.45), 3))
        b += [path(BODICE, f, dark(c, 0.45), OW)]
        b += [path(star_path(120, 222, 12), WH, dark(c, 0.4), 2)]
    elif i == 3:  # princess gown
        c = PA["sky"]
        f = grad(c)
        b += [path(skirt_d(508, 84, flare=0.35), f, dark(c, 0.45), OW),
              path("M120 %s Q100 380 84 500 M120 %s Q140 380 156 500" % (WAIST_Y, WAIST_Y), "none", WH, 3, stroke_opacity=0.6)]
        b += [path(BODICE, f, dark(c, 0.45), OW),
              path("M86 %s Q120 %s 154 %s L150 %s Q120 %s 90 %s Z" % (WAIST_Y - 6, WAIST_Y + 30, WAIST_Y - 6, WAIST_Y + 6,
                                                                    WAIST_Y + 16, WAIST_Y + 6), A["sun"], dark(A["sun"], 0.45), 3)]
        b += [circle(x, 498, 4, A["sun"]) for x in range(50, 200, 16)]
    elif i == 4:  # flower print
        c = PA["mint"]
        f = grad(c)
        b += [path(skirt_d(440, 70), f, dark(c, 0.45), OW)]
        b += scatter(lambda x, y: flower(x, y, 16, WH, A["sun"]), 68, 300, 174, 440, 30, half_at(440, 70))
        b += [path(BODICE, f, dark(c, 0.45), OW), flower(104, 214, 14, PA["pink"], A["sun"]), flower(136, 214, 14, PA["pink"], A["sun"])]
    elif i == 5:  # sailor stripes
        c = WH
        b += [path(skirt_d(420, 62), WH, OL, OW)]
        for y in range(296, 430, 22):
            hw = half_at(420, 62)(y)
            b.append(rect(120 - hw + 3, y, 2 * hw - 6, 8, A["ocean"], 3))
        b += [path(BODICE, WH, OL, OW),
              path("M94 190 L120 232 L146 190 L152 210 L120 248 L88 210 Z", A["ocean"], dark(A["ocean"], 0.45), 3),
              path("M112 236 L120 252 L128 236 Z", A["coral"], dark(A["coral"], 0.4), 2.5)]
    elif i == 6:  # tiered hearts
        c = PA["rose"]
        f = grad(c)
        b += [path(skirt_d(434, 70), f, dark(c, 0.45), OW)]
        for y, hw in ((330, 46), (382, 58)):
            b.append(path("M%s %s Q120 %s %s %s" % (120 - hw, y, y + 12, 120 + hw, y), "none", dark(c, 0.3), 3))
        b += scatter(lambda x, y: path(heart_path(x, y, 7), WH), 74, 300, 170, 430, 26, half_at(434, 70))
        b += [path(BODICE, f, dark(c, 0.45), OW), path(heart_path(120, 226, 12), A["magenta"], dark(A["magenta"], 0.4), 2.5)]
    elif i == 7:  # starry party dress
        c = A["violet"]
        f = grad(c)
        b += [path(skirt_d(424, 64, flare=0.6), f, dark(c, 0.35), OW)]
        b += scatter(lambda x, y: path(star_path(x, y, 6), PA["lemon"]), 72, 296, 170, 424, 24, half_at(424, 64))
        b += [path(BODICE, f, dark(c, 0.35), OW)]
        b += [circle(x, 226 + 8 * math.sin(x / 9.0), 2.5, WH) for x in range(96, 148, 8)]
    elif i == 8:  # lemon ruffles with a bow
        c = PA["lemon"]
        f = grad(c)
        b += [path(skirt_d(428, 68), f, dark(c, 0.5), OW)]
        d = "M52 428 "
        for j in range(8):
            d += "Q%s 452 %s 428 " % (52 + 17 * j + 8.5, 52 + 17 * (j + 1))
        b.append(path(d + "L188 420 L52 420 Z", WH, dark(c, 0.5), 3))
        b += [path(BODICE, f, dark(c, 0.5), OW),
              path("M120 %s L94 %s Q90 %s 94 %s Z M120 %s L146 %s Q150 %s 146 %s Z" % (
                  WAIST_Y, WAIST_Y - 14, WAIST_Y, WAIST_Y + 14, WAIST_Y, WAIST_Y - 14, WAIST_Y, WAIST_Y + 14),
                  A["coral"], dark(A["coral"], 0.4), 3),
              circle(120, WAIST_Y, 7, PA["peach"], dark(A["coral"], 0.4), 3)]
    elif i == 9:  # rainbow tiers
        cols = [A["violet"], A["ocean"], A["leaf"], A["sun"], A["coral"]]
        hem = 436
        for k, col in enumerate(reversed(cols)):
            y = hem - k * 30
            hw = 30 + (72 - 30) * (y - WAIST_Y) / float(hem - WAIST_Y)
            b.append(path(skirt_d(int(y), hw, flare=0.5), light(col, 0.3), dark(col, 0.4), 3))
        b.append(path(skirt_d(hem, 72), "none", OL, OW))
        b += [path(BODICE, light(A["magenta"], 0.4), dark(A["magenta"], 0.45), OW)]
    else:         # ball gown with a train behind her
        c = A["magenta"]
        f = grad(c)
        defs_back = [lgrad("bk", [(0, light(PA["rose"], 0.1)), (1, dark(PA["rose"], 0.1))])]
        back = svg(W, H, [path("M70 300 Q20 420 8 540 Q120 566 232 540 Q220 420 170 300 Z", "url(#bk)", dark(c, 0.4), OW)]
                   + [path("M%s 320 Q%s 440 %s 548" % (x, x + (x - 120) * 0.4, x + (x - 120) * 0.9), "none", WH, 3, stroke_opacity=0.5)
                      for x in (84, 156)], defs_back)
        b += [path(skirt_d(520, 96, flare=0.4), f, dark(c, 0.4), OW)]
        for x in (80, 120, 160):
            b.append(path("M%s 290 Q%s 400 %s 516" % (x, x + (x - 120) * 0.3, x + (x - 120) * 0.7), "none", light(c, 0.4), 4, stroke_opacity=0.7))
        b += [path(BODICE, light(c, 0.2), dark(c, 0.4), OW)]
        b += [path("M120 %s L84 %s Q78 %s 84 %s Z M120 %s L156 %s Q162 %s 156 %s Z" % (
            WAIST_Y, WAIST_Y - 22, WAIST_Y, WAIST_Y + 22, WAIST_Y, WAIST_Y - 22, WAIST_Y, WAIST_Y + 22), PA["pink"], dark(c, 0.4), 3),
              circle(120, WAIST_Y, 9, A["sun"], dark(A["sun"], 0.45), 3)]
        b += [circle(x, 512 - abs(x - 120) * 0.05, 3, WH) for x in range(36, 206, 14)]
    return svg(W, H, b, defs), back, b, defs


# ---- necklaces -----------------------------------------------------------------

NW, NH = 100, 80   # necklace sprite; its centre sits at (120, NECK_Y + 24) in the girl's frame


def chain_pts(depth=34, k=13):
    return [(14 + 72 * j / (k - 1.0), 10 + depth * math.sin(math.pi * j / (k - 1.0))) for j in range(k)]


def necklace(i):
    b = []
    gold = A["sun"]
    if i == 1:    # pearls
        for x, y in chain_pts(30, 13):
            b += [circle(x, y, 5.5, WH, light(OL, 0.3), 2), circle(x - 1.5, y - 1.5, 1.6, PA["lavender"])]
    elif i in (2, 3, 8):  # chain with a pendant
        b.append(polyline(chain_pts(30, 20), dark(gold, 0.2), 3))
        px, py = 50, 44
        if i == 2:
            b.append(path(heart_path(px, py + 10, 12), A["magenta"], dark(A["magenta"], 0.4), 3))
        elif i == 3:
            b.append(path(star_path(px, py + 12, 15), gold, dark(gold, 0.45), 3))
        else:
            b.append(path("M%s %s A14 14 0 1 0 %s %s A11 11 0 1 1 %s %s Z" % (px + 4, py, px + 4, py + 26, px + 4, py),
                          PA["lemon"], dark(gold, 0.45), 3))
        b.append(circle(px, py - 2, 3.5, gold, dark(gold, 0.45), 1.5))
    elif i == 4:  # daisy chain
        b.append(polyline(chain_pts(30, 20), A["leaf"], 3))
        for x, y in chain_pts(30, 7):
            b.append(flower(x, y, 13, WH, gold))
    elif i == 5:  # gem choker
        b.append(polyline(chain_pts(14, 20), A["violet"], 7))
        for x, y in chain_pts(14, 7)[1:-1]:
            b.append(circle(x, y, 4, PA["aqua"], dark(A["ocean"], 0.3), 1.5))
        b.append(path("M50 22 L60 32 L50 48 L40 32 Z", A["ocean"], dark(A["ocean"], 0.45), 3))
    elif i == 6:  # rainbow beads
        cols = [A["coral"], gold, A["leaf"], A["ocean"], A["violet"], A["magenta"]]
        for j, (x, y) in enumerate(chain_pts(30, 15)):
            c = cols[j % len(cols)]
            b.append(circle(x, y, 5, c, dark(c, 0.4), 2))
    else:         # ribbon bow choker
        b.append(polyline(chain_pts(12, 20), PA["rose"], 8))
        b.append(path("M50 22 L34 12 Q28 22 34 32 Z M50 22 L66 12 Q72 22 66 32 Z", A["magenta"], dark(A["magenta"], 0.45), 3))
        b.append(circle(50, 22, 5, PA["pink"], dark(A["magenta"], 0.45), 2.5))
        b.append(path("M47 26 L42 44 M53 26 L58 44", "none", A["magenta"], 4))
    return svg(NW, NH, b)


# ---- buttons and panels ---------------------------------------------------------

def buttons():
    dress_icon = g([path("M50 30 L58 26 Q60 34 60 34 Q60 34 62 26 L70 30 L74 50 L68 52 L86 92 Q60 100 34 92 L52 52 L46 50 Z",
                         PA["pink"], OL, 4),
                    path("M48 52 L72 52", "none", A["magenta"], 5)])
    d, body = round_button(120, A["magenta"], dress_icon, "c1")
    write(G, "cat_dress", svg(120, 120, body, d))
    nk = [polyline([(34 + 52 * j / 12.0, 38 + 30 * math.sin(math.pi * j / 12.0)) for j in range(13)], A["sun"], 4)]
    nk += [circle(34 + 52 * j / 8.0, 38 + 30 * math.sin(math.pi * j / 8.0), 5, WH, OL, 2) for j in range(9)]
    nk.append(path(heart_path(60, 82, 12), A["magenta"], OL, 3))
    d, body = round_button(120, A["violet"], "".join(nk), "c2")
    write(G, "cat_necklace", svg(120, 120, body, d))
    defs = [lgrad("ip", [(0, PA["cream"]), (1, light(PA["lavender"], 0.2))])]
    pw, ph = 340, 450   # three columns of cells, four rows
    write(G, "item_panel", svg(pw, ph, [rect(6, 10, pw - 12, ph - 16, dark(PA["lavender"], 0.35), 36, fill_opacity=0.35),
                                        rect(6, 6, pw - 12, ph - 16, "url(#ip)", 36, OL, OW),
                                        rect(18, 18, pw - 36, ph - 40, "none", 26, WH, 3, stroke_opacity=0.8)], defs))
    write(G, "item_cell", svg(120, 120, [rect(5, 7, 110, 110, dark(PA["lavender"], 0.2), 22, fill_opacity=0.4),
                                         rect(5, 5, 110, 110, WH, 22, light(OL, 0.45), 3)]))
    write(G, "next", next_button())


# ---- panel cells -----------------------------------------------------------------

IW = 110  # dress icon, shown in a panel cell


def dress_icon(body, defs, has_back):
    """The dress alone on a little hanger, scaled from the girl's frame into a square cell."""
    k = 0.28
    tx, ty = IW / 2.0 - 120 * k, 8 - 176 * k
    wood = mix(A["sun"], OL, 0.35)
    out = [path("M55 10 Q55 2 61 4 Q66 7 60 13 L55 18", "none", dark(wood, 0.2), 3),
           path("M30 26 L55 16 L80 26", "none", wood, 4, stroke_linecap="round")]
    if has_back:  # the long back of dress 10 peeks out behind it
        out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
            IW / 2.0 - 14, 8 + (300 - 176) * k, IW / 2.0 - 34, 8 + (450 - 176) * k, IW / 2.0 - 36, 106,
            IW / 2.0 + 36, 106, IW / 2.0 + 34, 8 + (450 - 176) * k, IW / 2.0 + 14, 8 + (300 - 176) * k)),
            light(PA["rose"], 0.1), dark(PA["rose"], 0.4), 2))
    out.append(g(body, "translate(%s %s) scale(%s)" % (n(tx), n(ty), k)))
    return svg(IW, IW, out, defs)


# ---- the dressing room -------------------------------------------------------------

RW, RH = 1600, 640   # 16 x 6.4 units: wide enough for any landscape screen
GIRL_X = 765         # the girl stands at world x -0.35
FLOOR_Y = 470


def hanger_dress(x, y, col, k):
    c = col
    return [path("M%s %s Q%s %s %s %s" % (x, y - 18, x + 6, y - 26, x + 2, y - 30), "none", OL, 2.5),
            path("M%s %s L%s %s L%s %s" % (x - 22, y - 6, x, y - 16, x + 22, y - 6), "none", mix(A["sun"], OL, 0.35), 4),
            path("M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % tuple(n(v) for v in (
                x - 14, y - 6, x + 14, y - 6, x + 12, y + 30 * k, x + 30 * k + 8, y + 110 * k, x, y + 116 * k,
                x - 30 * k - 8, y + 110 * k, x - 12, y + 30 * k, x - 14, y - 6)), c, dark(c, 0.45), 3)]


def dressing_room():
    defs = [lgrad("wall", [(0, light(PA["lilac"], 0.35)), (1, PA["lavender"])]),
            lgrad("floor", [(0, light(PA["peach"], 0.2)), (1, mix(PA["peach"], A["coral"], 0.25))]),
            lgrad("glass", [(0, light(PA["sky"], 0.55)), (1, light(PA["lilac"], 0.3))], x2=1, y2=1),
            lgrad("curtain", [(0, PA["rose"]), (1, dark(PA["rose"], 0.12))], x2=1, y2=0),
            lgrad("rug", [(0, light(PA["pink"], 0.3)), (1, PA["rose"])]),
            lgrad("ward", [(0, light(PA["mint"], 0.3)), (1, PA["mint"])])]
    b = [rect(0, 0, RW, FLOOR_Y, "url(#wall)")]
    # soft wallpaper stripes and little hearts
    for x in range(0, RW, 80):
        b.append(rect(x, 0, 36, FLOOR_Y, WH, fill_opacity=0.22))
    for j, x in enumerate(range(58, RW, 80)):
        y = 70 + (j % 3) * 110
        b.append(path(heart_path(x, y, 9), WH, fill_opacity=0.55))
    # a string of fairy lights across the top
    pts = [(x, 26 + 22 * math.sin(math.pi * (x % 400) / 400.0)) for x in range(0, RW + 1, 20)]
    b.append(polyline(pts, dark(PA["lilac"], 0.35), 2.5))
    cols = [A["sun"], A["magenta"], A["leaf"], A["ocean"], A["violet"], A["coral"]]
    for j, x in enumerate(range(10, RW, 40)):
        y = 26 + 22 * math.sin(math.pi * (x % 400) / 400.0)
        b += [circle(x, y + 9, 11, cols[j % 6], fill_opacity=0.25), circle(x, y + 8, 6, light(cols[j % 6], 0.3), dark(cols[j % 6], 0.3), 2)]
    # wainscot and skirting
    b.append(rect(0, 360, RW, 110, light(PA["lavender"], 0.4), 0, dark(PA["lavender"], 0.3), 3))
    for x in range(20, RW, 160):
        b.append(rect(x, 378, 120, 74, "none", 10, dark(PA["lavender"], 0.2), 3))
    b.append(rect(-4, 356, RW + 8, 12, WH, 6, dark(PA["lavender"], 0.35), 2))
    # floor boards
    b.append(rect(0, FLOOR_Y, RW, RH - FLOOR_Y, "url(#floor)"))
    for y in (505, 548, 598):
        b.append(line(0, y, RW, y, dark(PA["peach"], 0.18), 2.5, stroke_opacity=0.6))
    for j, x in enumerate(range(0, RW, 130)):
        for k, (y0, y1) in enumerate(((FLOOR_Y, 505), (505, 548), (548, 598), (598, RH))):
            xx = x + (k % 2) * 65
            b.append(line(xx, y0, xx, y1, dark(PA["peach"], 0.18), 2, stroke_opacity=0.5))
    b.append(rect(-4, FLOOR_Y - 6, RW + 8, 14, light(PA["peach"], 0.5), 4, dark(PA["peach"], 0.3), 2))
    # the big mirror with its bulbs, behind the girl
    gold = A["sun"]
    b.append(ellipse(GIRL_X, 250, 170, 226, dark(gold, 0.1), dark(gold, 0.45), OW))
    b.append(ellipse(GIRL_X, 250, 146, 202, "url(#glass)", dark(gold, 0.35), 3))
    b.append(path("M%s 120 Q%s 90 %s 96" % (GIRL_X - 90, GIRL_X - 60, GIRL_X - 30), "none", WH, 10, stroke_linecap="round", stroke_opacity=0.7))
    b.append(path("M%s 160 L%s 130" % (GIRL_X - 110, GIRL_X - 70), "none", WH, 8, stroke_linecap="round", stroke_opacity=0.5))
    for j in range(14):
        a = math.pi * 2 * j / 14.0
        bx, by = GIRL_X + 158 * math.cos(a), 250 + 214 * math.sin(a)
        b += [circle(bx, by, 11, PA["lemon"], dark(gold, 0.4), 2.5), circle(bx - 3, by - 3, 3.5, WH, fill_opacity=0.8)]
    # the round stage she stands on
    b.append(ellipse(GIRL_X, 616, 250, 40, dark(PA["rose"], 0.25)))
    b.append(ellipse(GIRL_X, 608, 250, 38, "url(#rug)", dark(PA["rose"], 0.4), 3))
    b.append(ellipse(GIRL_X, 606, 200, 26, "none", WH, 3, stroke_opacity=0.6))
    # a clothes rail with dresses at the far left
    rail = dark(PA["lilac"], 0.35)
    b += [line(40, 130, 360, 130, rail, 7, stroke_linecap="round"), line(60, 130, 50, FLOOR_Y + 20, rail, 6),
          line(340, 130, 350, FLOOR_Y + 20, rail, 6)]
    for j, (x, col) in enumerate(((90, PA["pink"]), (150, PA["mint"]), (210, PA["sky"]), (270, PA["lemon"]), (320, PA["lilac"]))):
        b += hanger_dress(x, 146, col, 1.8 + 0.15 * (j % 2))
    # a row of shoes under the rail
    for j, x in enumerate((90, 160, 230, 300)):
        c = cols[j]
        b.append(path("M%s 520 Q%s 500 %s 506 L%s 520 Q%s 530 %s 528 Z" % (x - 20, x - 12, x + 4, x + 22, x + 24, x - 20), c, dark(c, 0.45), 3))
    # a wardrobe and a window with curtains at the right
    b.append(rect(1270, 110, 230, 370, "url(#ward)", 18, dark(PA["mint"], 0.45), OW))
    b += [line(1385, 122, 1385, 468, dark(PA["mint"], 0.45), 3), circle(1372, 300, 7, gold, dark(gold, 0.4), 2),
          circle(1398, 300, 7, gold, dark(gold, 0.4), 2), rect(1290, 130, 80, 140, "none", 10, WH, 3, stroke_opacity=0.6),
          rect(1400, 130, 80, 140, "none", 10, WH, 3, stroke_opacity=0.6)]
    for j, x in enumerate((1300, 1350, 1420, 1470)):
        c = cols[(j + 2) % 6]
        b.append(rect(x - 18, 72 + (j % 2) * 8, 36, 38 - (j % 2) * 8, light(c, 0.35), 6, dark(c, 0.4), 3))
    for x0 in (0, RW - 130):
        b.append(path("M%s 0 L%s 0 L%s %s Q%s %s %s %s Z" % (x0, x0 + 130, x0 + 130, 60, x0 + 65, 470, x0, 520) if x0 == 0 else
                      "M%s 0 L%s 0 L%s %s Q%s %s %s %s Z" % (x0 + 130, x0, x0, 60, x0 + 65, 470, x0 + 130, 520),
                      "url(#curtain)", dark(PA["rose"], 0.4), 3))
    # a plant and a lamp either side of the mirror
    pot = A["coral"]
    for px in (575, 955):
        b.append(path("M%s 470 L%s 470 L%s 420 L%s 420 Z" % (px - 30, px + 30, px + 38, px - 38), pot, dark(pot, 0.4), 3))
        for a in (-50, -20, 10, 40):
            r = math.radians(a - 90)
            b.append(ellipse(px + 48 * math.cos(r), 400 + 48 * math.sin(r), 14, 34, A["leaf"], dark(A["leaf"], 0.4), 3,
                             transform="rotate(%s %s %s)" % (a, n(px + 48 * math.cos(r)), n(400 + 48 * math.sin(r)))))
    return svg(RW, RH, b, defs)


def main():
    write(G, "character", character())
    for i in range(1, 11):
        text, back, body, defs = dress(i)
        write(G, "dress_%d" % i, text)
        write(G, "dress_icon_%d" % i, dress_icon(body, defs, back is not None))
        if back:
            write(G, "dress_%d_back" % i, back)
    for i in range(1, 9):
        write(G, "necklace_%d" % i, necklace(i))
    buttons()
    write(G, "bg_dressup", dressing_room())
    cy = H / 2.0
    write_json(G, "layout.json", {
        "units": "world units, y up, relative to the character sprite's centre",
        "character": {"sprite": "character", "size": [W / 100.0, H / 100.0], "feet_y": round((cy - 550) / 100.0, 2)},
        "draw_order": ["dress_10_back (only with dress_10)", "character", "dress_k", "necklace_k"],
        "dress": {"offset": [0, 0], "size": [W / 100.0, H / 100.0],
                  "note": "every dress shares the character's frame: draw it at the character's centre, unscaled",
                  "with_back": {"dress_10": "dress_10_back"}},
        "necklace": {"offset": [0, round((cy - (NECK_Y + NH / 2.0 - 16)) / 100.0, 2)], "size": [NW / 100.0, NH / 100.0],
                     "note": "necklace centre relative to the character's centre"},
        "hands": [[round((50 - 120) / 100.0, 2), round((cy - 332) / 100.0, 2)], [round((190 - 120) / 100.0, 2), round((cy - 332) / 100.0, 2)]],
        "head": [0, round((cy - 96) / 100.0, 2)],
    })


if __name__ == "__main__":
    main()
