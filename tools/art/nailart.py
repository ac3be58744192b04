#!/usr/bin/env python3
"""Builds every sprite under content/sprites/nailart/ plus its layout.json.

Run: python3 tools/art/nailart.py   (output is deterministic; rerun after any change)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import nailart_hand as H  # noqa: E402
from nailart_svg import (OL, OW, n, svg, write, write_json, rect, circle, ellipse, path, poly,  # noqa: E402
                         line, polyline, g, lgrad, rgrad, mix, light, dark, star_path, heart_path)

G = "nailart"
S = P.SKIN


# ---- hand ------------------------------------------------------------------

def palm_px(p):
    return ((p[0] + H.PALM_W / 2) * 100, (H.PALM_H / 2 - p[1]) * 100)


def seg_path(segs, conv, closed=True, start=True):
    d = []
    for i, (p0, c1, c2, p1) in enumerate(segs):
        if i == 0 and start:
            a = conv(p0)
            d.append("M%s %s" % (n(a[0]), n(a[1])))
        a, b, c = conv(c1), conv(c2), conv(p1)
        d.append("C%s %s %s %s %s %s" % tuple(n(v) for v in (a[0], a[1], b[0], b[1], c[0], c[1])))
    return "".join(d) + ("Z" if closed else "")


def on_finger(p, inset=0.02):
    """True where a palm point lies under one of the fingers' bodies."""
    for _, pivot, length, width, angle, _ in H.FINGERS:
        u, v = H.rot((p[0] - pivot[0], p[1] - pivot[1]), -angle)
        if abs(u) < width / 2.0 - inset and -ROOT_BELOW_PIVOT - width / 2.0 < v < length:
            return True
    return False


def palm_svg():
    segs = H.smooth_closed(H.PALM)
    fill_d = seg_path(segs, palm_px)
    # The palm is drawn over the fingers' roots. Its outline is stroked only where no finger
    # grows out of it (and not across the bottom of the wrist), so the fingers' own outlines
    # run on into the palm's without a line across each finger.
    runs, run = [], []
    for p in H.sample(segs[:-1], 24) + [segs[-2][3]]:
        if on_finger(p):
            if len(run) > 1:
                runs.append(run)
            run = []
        else:
            run.append(palm_px(p))
    if len(run) > 1:
        runs.append(run)
    defs = [lgrad("skin", [(0, S["shade"]), (0.22, S["light"]), (0.8, S["light"]), (1, S["shade"])], x2=1, y2=0)]
    body = [path(fill_d, "url(#skin)")]
    body += [polyline(r, OL, OW) for r in runs]
    for f in H.FINGERS[1:]:
        x, y = palm_px((f[1][0], f[1][1] - 0.28))
        body.append(path("M%s %s q8 -5 16 0" % (n(x - 8), n(y)), "none", S["line"], 2.5, stroke_opacity=0.6))
    return svg(H.PALM_W * 100, H.PALM_H * 100, body, defs, px_scale=H.HAND_PX)


# A sleeve's frilly cuff at the wrist, as the title's and the menu's hands wear. In the
# overview it lies below a 3:2 window's bottom edge and shows only on taller ones (4:3),
# where it covers the wrist and the thumb's root; drawn over the palm and the gloves.


def cuff_svg():
    w, h = (H.CUFF_RIGHT - H.CUFF_LEFT) * 100, (H.CUFF_TOP - H.CUFF_BOTTOM) * 100
    X = lambda x: (x - H.CUFF_LEFT) * 100
    Y = lambda y: (H.CUFF_TOP - y) * 100
    c = P.PASTEL["lilac"]
    edge = dark(c, 0.5)
    defs = [lgrad("cuff", [(0, light(c, 0.4)), (0.25, c), (1, c)])]
    body = [rect(X(H.CUFF_LEFT + 0.04), Y(H.CUFF_BAND_TOP), w - 8, h, "url(#cuff)", 26, edge, OW)]
    k = 13
    step = (H.CUFF_RIGHT - H.CUFF_LEFT - 0.3) / (k - 1)
    for j in range(k):
        body.append(circle(X(H.CUFF_LEFT + 0.15 + step * j), Y(H.CUFF_BAND_TOP), H.CUFF_FRILL_R * 100, light(c, 0.5), edge, 3))
    body.append(rect(X(H.CUFF_LEFT + 0.08), Y(H.CUFF_BAND_TOP), w - 16, 12, light(c, 0.5), 6))
    for j in range(6):
        body.append(circle(X(H.CUFF_LEFT + 0.5 + j * 0.56), Y(H.CUFF_BAND_TOP - 0.3), 6, P.WHITE, fill_opacity=0.8))
    return svg(w, h, body, defs, px_scale=H.HAND_PX)


def finger_geom(f):
    name, pivot, length, width, angle, start = f
    return dict(name=name, pivot=pivot, length=length, width=width, angle=angle, start=start)


TIP_ROUND = 0.6  # fingertip corner radius, as a share of half the finger's width
ROOT_BELOW_PIVOT = 0.5  # how far a finger's body runs on below its knuckle, world units


def finger_svg(f, idx):
    length, width = f["length"], f["width"]
    m = 0.08  # margin for the outline
    hw = width / 2.0
    wpx = (width + 2 * m) * 100
    hpx = 2 * (length + m) * 100
    cx, cy = wpx / 2.0, hpx / 2.0       # the knuckle pivot sits at the sprite centre
    r = hw * 100
    tip_y = cy - length * 100
    # The tip is a rounded square rather than a half circle: every nail shape, the square one
    # too, then sits inside the fingertip's outline instead of poking out at its corners.
    rc = r * TIP_ROUND
    top = tip_y + rc
    # The root runs on well below the knuckle, under the palm, so the finger's sides always
    # reach the palm's edge whatever its slant there.
    base = cy + ROOT_BELOW_PIVOT * 100 + r
    tip = "L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s " % tuple(n(v) for v in (
        cx - r, top, rc, rc, cx - r + rc, tip_y, cx + r - rc, tip_y, rc, rc, cx + r, top))
    fill = ("M%s %s " % (n(cx - r), n(base - r)) + tip +
            "L%s %s A%s %s 0 0 1 %s %s Z" % tuple(n(v) for v in (cx + r, base - r, r, r, cx - r, base - r)))
    s_l, s_r = base - r, base - r
    stroke = "M%s %s " % (n(cx - r), n(s_l)) + tip + "L%s %s" % (n(cx + r), n(s_r))
    gid = "fs%d" % idx
    defs = [lgrad(gid, [(0, S["shade"]), (0.3, S["light"]), (0.75, S["light"]), (1, S["shade"])], x2=1, y2=0)]
    body = [path(fill, "url(#%s)" % gid)]
    # knuckle creases
    for t in (0.42, 0.7):
        yy = cy - length * t * 100
        if length * t > max(f["start"]) + 0.1:
            body.append(path("M%s %s q%s 6 %s 0" % (n(cx - r * 0.35), n(yy), n(r * 0.35), n(r * 0.7)),
                             "none", S["line"], 2.5, stroke_opacity=0.55))
    # the bare nail bed, a little smaller than every nail shape so any shape covers it
    s = H.nail_scale(width)
    ny = cy - H.nail_offset(length, width) * 100
    k = s  # sprite px -> finger px
    bed = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" % tuple(n(v) for v in (
        cx - 40 * k, ny + 40 * k,
        cx - 40 * k, ny - 10 * k, cx - 26 * k, ny - 28 * k, cx, ny - 28 * k,
        cx + 26 * k, ny - 28 * k, cx + 40 * k, ny - 10 * k, cx + 40 * k, ny + 40 * k,
        cx + 40 * k, ny + 72 * k,
        cx + 40 * k, ny + 80 * k, cx - 40 * k, ny + 80 * k, cx - 40 * k, ny + 72 * k))
    body.append(path(bed, mix(S["light"], P.PASTEL["pink"], 0.35), S["line"], 2, stroke_opacity=0.6))
    body.append(path(stroke, "none", OL, OW))
    return svg(wpx, hpx, body, defs, px_scale=H.HAND_PX), (wpx, hpx)


# ---- nail layers -------------------------------------------------------------

NAIL_SHADE_TOP = light(P.PASTEL["pink"], 0.55)
NAIL_SHADE_BOTTOM = mix(P.PASTEL["pink"], P.SKIN["light"], 0.4)


def nail_shade(k):
    d = H.nail_path(k)
    defs = [lgrad("ns", [(0, NAIL_SHADE_TOP), (1, NAIL_SHADE_BOTTOM)])]
    return svg(H.NAIL_W, H.NAIL_H, [path(d, "url(#ns)", OL, OW)], defs)


def nail_white(k):
    """Soft highlight plus the nail's outline, laid over whatever has been painted."""
    d = H.nail_path(k)
    top = {1: 44, 2: 44, 3: 60, 4: 82, 5: 44}[k]
    streak = ("M30 %s C26 %s 27 %s 32 150 C36 154 40 150 39 140 C38 %s 38 %s 36 %s Z" %
              (top + 8, top + 30, 120, 110, top + 30, top + 2))
    defs = [lgrad("nw", [(0, P.WHITE, 0.85), (1, P.WHITE, 0.15)])]
    body = [path(streak, "url(#nw)"),
            ellipse(78, top + 4, 9, 5, P.WHITE, fill_opacity=0.6, transform=None),
            path("M36 162 Q60 170 84 162", "none", P.WHITE, 3, stroke_opacity=0.35),
            path(d, "none", OL, OW)]
    return svg(H.NAIL_W, H.NAIL_H, body, defs)


def nail_mask(k):
    d = H.nail_path(k)
    return svg(H.NAIL_W, H.NAIL_H, [path(d, P.WHITE, P.WHITE, OW)])


def nail_icon(k):
    d = H.nail_path(k)
    defs = [lgrad("ni", [(0, light(P.ACCENT["magenta"], 0.35)), (1, P.PASTEL["rose"])])]
    inner = nail_white(k).split("\n")[1]
    body = [path(d, "url(#ni)", OL, OW), inner.replace("url(#nw)", "url(#nw)")]
    defs.append(lgrad("nw", [(0, P.WHITE, 0.85), (1, P.WHITE, 0.15)]))
    return svg(H.NAIL_W, H.NAIL_H, body, defs)


# ---- paints ------------------------------------------------------------------

PAINT_COLOURS = [P.ACCENT["magenta"], P.PASTEL["rose"], P.PASTEL["pink"], P.ACCENT["coral"],
                 P.PASTEL["peach"], P.ACCENT["sun"], P.PASTEL["lemon"], P.ACCENT["leaf"],
                 P.PASTEL["mint"], P.PASTEL["aqua"], P.ACCENT["ocean"], P.PASTEL["sky"],
                 P.ACCENT["violet"], P.PASTEL["lilac"], P.PASTEL["lavender"], P.WHITE]


def sparkle(cx, cy, r, fill=P.WHITE, op=None):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(n(v) for v in (
        cx, cy - r, cx + r * 0.18, cy - r * 0.18, cx + r, cy,
        cx + r * 0.18, cy + r * 0.18, cx, cy + r,
        cx - r * 0.18, cy + r * 0.18, cx - r, cy,
        cx - r * 0.18, cy - r * 0.18, cx, cy - r))
    return path(d, fill, fill_opacity=op)


def glitter_dots(x0, y0, w, h, seed, count, inside=None, big=True):
    import random
    rnd = random.Random(seed)
    out = []
    tries = 0
    while len(out) < count and tries < count * 20:
        tries += 1
        x, y = x0 + rnd.random() * w, y0 + rnd.random() * h
        if inside and not inside(x, y):
            continue
        kind = rnd.random()
        if kind < 0.55:
            out.append(circle(x, y, 1.2 + rnd.random() * 1.6, P.WHITE, fill_opacity=0.9))
        elif kind < 0.8:
            out.append(circle(x, y, 1.2 + rnd.random() * 1.2, light(P.ACCENT["sun"], 0.3), fill_opacity=0.9))
        elif big:
            out.append(sparkle(x, y, 4 + rnd.random() * 3))
    return "".join(out)


def paint_svg(i):
    col = PAINT_COLOURS[(i - 1) % 16]
    glitter = i > 16
    w, h = 100, 130
    line_col = dark(col, 0.55) if col != P.WHITE else OL
    bottle = "M22 62 C22 50 32 46 40 46 L60 46 C68 46 78 50 78 62 L78 108 C78 118 70 124 60 124 L40 124 C30 124 22 118 22 108 Z"
    defs = [lgrad("pc", [(0, light(col, 0.35)), (1, dark(col, 0.12) if col != P.WHITE else mix(col, P.PASTEL["lavender"], 0.6))], x2=1, y2=1),
            lgrad("cap", [(0, light(P.OUTLINE, 0.45)), (1, P.OUTLINE)], x2=1, y2=0)]
    body = [ellipse(50, 125, 32, 5, P.OUTLINE, fill_opacity=0.18),
            path(bottle, "url(#pc)", line_col if col != P.WHITE else OL, OW),
            rect(40, 30, 20, 18, light(P.OUTLINE, 0.6), 3, OL, 3),
            rect(34, 4, 32, 30, "url(#cap)", 10, OL, OW),
            rect(39, 8, 6, 20, P.WHITE, 3, fill_opacity=0.4),
            path("M32 62 C32 56 36 54 40 54", "none", P.WHITE, 5, stroke_opacity=0.8, stroke_linecap="round"),
            path("M30 70 L30 100", "none", P.WHITE, 5, stroke_opacity=0.55, stroke_linecap="round")]
    if glitter:
        body.append(glitter_dots(28, 52, 46, 66, 100 + i, 22,
                                 inside=lambda x, y: 26 < x < 74 and 50 < y < 120))
        body.append(sparkle(66, 60, 7))
    return svg(w, h, body, defs)


def paint_tile(i):
    """One dab of paint for a 0.2-unit tile of the nail's grid: a soft round dab twice the tile's
    size, opaque over the middle, fading at its rim. Neighbouring dabs overlap, so a brushed
    stroke has soft edges and a fully brushed nail is one even coat (every point of it lies
    within the opaque middle of some dab)."""
    col = PAINT_COLOURS[(i - 1) % 16]
    defs = [rgrad("dab", [(0, col), (0.72, col), (0.86, col, 0.55), (1, col, 0)])]
    body = [circle(20, 20, 20, "url(#dab)")]
    if i > 16:
        dot = P.WHITE if col not in (P.WHITE, P.PASTEL["lemon"]) else light(P.ACCENT["sun"], 0.2)
        body.append(circle(24, 15, 2.2, dot, fill_opacity=0.95))
        body.append(circle(15, 25, 1.2, dot, fill_opacity=0.8))
    return svg(40, 40, body, defs)


def brush_svg(b):
    """Brush b paints with colours 4b-3..4b; tip at the bottom centre."""
    first = PAINT_COLOURS[((b - 1) * 4) % 16]
    second = PAINT_COLOURS[((b - 1) * 4 + 2) % 16]
    glitter = b > 4
    w, h = 60, 220
    defs = [lgrad("bh", [(0, light(first, 0.3)), (1, dark(first, 0.1))], x2=1, y2=0),
            lgrad("bf", [(0, light(P.OUTLINE, 0.7)), (0.5, P.WHITE), (1, light(P.OUTLINE, 0.5))], x2=1, y2=0),
            lgrad("bt", [(0, light(second, 0.2)), (1, first)])]
    body = [path("M20 14 C20 6 40 6 40 14 L42 120 L18 120 Z", "url(#bh)", OL, OW),
            circle(30, 18, 4, P.WHITE, fill_opacity=0.7)]
    if glitter:
        body += [sparkle(28, 50, 6), sparkle(33, 82, 4), circle(25, 100, 2, P.WHITE), circle(35, 35, 1.8, P.WHITE)]
    else:
        body += [rect(21, 60, 20, 7, light(second, 0.15), 3, None), rect(20, 84, 22, 7, light(second, 0.15), 3)]
    body += [rect(16, 118, 28, 30, "url(#bf)", 5, OL, OW),
             path("M18 146 C16 176 24 200 30 214 C36 200 44 176 42 146 Z", "url(#bt)", dark(first, 0.45), 3),
             path("M24 156 C23 176 27 192 30 200", "none", P.WHITE, 3, stroke_opacity=0.55)]
    return svg(w, h, body, defs)


def build_hand_and_nails(layout):
    write(G, "palm", palm_svg())
    write(G, "cuff", cuff_svg())
    fingers = []
    for i, f in enumerate(H.FINGERS, 1):
        fg = finger_geom(f)
        text, (wpx, hpx) = finger_svg(fg, i)
        write(G, "finger_%d" % i, text)
        s = H.nail_scale(fg["width"])
        off = H.nail_offset(fg["length"], fg["width"])
        px, py = fg["pivot"]
        a = fg["angle"]
        nc = H.rot((0, off), a)
        hw, hh = H.NAIL_W / 100.0 * s / 2, H.NAIL_H / 100.0 * s / 2
        corners = [H.rot((x, off + y), a) for x, y in ((-hw, hh), (hw, hh), (hw, -hh), (-hw, -hh))]
        ring_off = 0.4 * fg["length"] if i > 1 else 0.44 * fg["length"]
        rc = H.rot((0, ring_off), a)
        fingers.append({
            "index": i,
            "name": fg["name"],
            "sprite": "finger_%d" % i,
            "sprite_size": [round(wpx / 100, 3), round(hpx / 100, 3)],
            "pivot": [px, py],
            "rest_angle": a,
            "length": fg["length"],
            "width": fg["width"],
            "tip": [round(px + H.rot((0, fg["length"]), a)[0], 3), round(py + H.rot((0, fg["length"]), a)[1], 3)],
            "nail": {
                "offset": round(off, 3),
                "centre": [round(px + nc[0], 3), round(py + nc[1], 3)],
                "angle": a,
                "scale": round(s, 4),
                "size": [round(2 * hw, 3), round(2 * hh, 3)],
                "paint_area": [[round(px + c[0], 3), round(py + c[1], 3)] for c in corners],
            },
            "ring": {
                "offset": round(ring_off, 3),
                "centre": [round(px + rc[0], 3), round(py + rc[1], 3)],
                "angle": a,
                "scale": round(fg["width"] + 0.02, 3),
            },
        })
    layout["fingers"] = fingers
    for k in range(1, 6):
        write(G, "shape_%d" % k, nail_icon(k))
        write(G, "shape_%d_shade" % k, nail_shade(k))
        write(G, "shape_%d_white" % k, nail_white(k))
        write(G, "shape_%d_mask" % k, nail_mask(k))
    for i in range(1, 33):
        write(G, "paint_%d" % i, paint_svg(i))
        write(G, "paint_tile_%d" % i, paint_tile(i))
    # The blank tile is clear: the bare nail shows until the brush passes.
    write(G, "tile", svg(20, 20, [rect(0, 0, 20, 20, P.WHITE, fill_opacity=0)]))
    for b in range(1, 9):
        write(G, "brush_%d" % b, brush_svg(b))


def hand_bounds():
    """The resting hand's extent, fingertips included."""
    xs, ys = [-H.PALM_W / 2 * 0.9, H.PALM_W / 2 * 0.9], [-H.PALM_H / 2]
    for _, pivot, length, width, angle, _ in H.FINGERS:
        for along in (0, length):
            for side in (-width / 2, width / 2):
                p = H.rot((side, along), angle)
                xs.append(pivot[0] + p[0])
                ys.append(pivot[1] + p[1])
    return {"left": round(min(xs), 2), "right": round(max(xs), 2), "bottom": round(min(ys), 2), "top": round(max(ys), 2)}


def finish_layout(fingers_and_frame):
    out = {
        "units": "world units, y up, relative to the centre of the palm sprite (the hand's centre); angles in degrees, counter-clockwise",
        "draw_order": ["palm", "finger_1..5", "glove", "shape_k_shade", "paint tiles / texture / edge / white (stencilled by shape_k_mask)",
                       "shape_k_white", "stickers and gems", "ring"],
        "palm": {"sprite": "palm", "centre": [0, 0], "size": [H.PALM_W, H.PALM_H],
                 "wrist_bottom": -H.PALM_H / 2, "bounds": hand_bounds()},
        "finger_pivot": "each finger sprite's centre is its knuckle pivot: place the sprite centre on 'pivot' and rotate by 'rest_angle' (plus any pose)",
        "nail_sprite": {
            "size_px": [H.NAIL_W, H.NAIL_H],
            "layers": ["shape_k_shade", "shape_k_mask", "shape_k_white"],
            "shapes": H.SHAPE_NAMES,
            "note": "on a finger, a nail sprite is drawn at nail.centre, rotated by nail.angle, scaled by nail.scale; "
                    "paint_area is the nail sprite's full rectangle (top-left, top-right, bottom-right, bottom-left); "
                    "textures, edges and white patterns cover it, and the scene's paint tiles (0.2 world units apart) "
                    "cover the nail's body inside it",
        },
        "glove": {"centre": [0, 0], "size": [H.PALM_W, H.PALM_H], "note": "gloves share the palm sprite's frame"},
        "ring_sprite": {"size_px": [120, 70], "band_px": [10, 110],
                        "note": "ring.centre is the sprite centre; ring.scale makes the band span the finger"},
        "brush": {"size_px": [60, 220], "tip": [0, -1.07], "note": "tip offset from the sprite centre, world units"},
        "brush_for_paint": "brush_b serves paints 4b-3..4b",
        "focus": {"outer_size": 2.4, "inner_size": 2.0},
    }
    out["fingers"] = fingers_and_frame["fingers"]
    out["gallery_frame"] = fingers_and_frame["gallery_frame"]
    return out


def main():
    layout = {}
    build_hand_and_nails(layout)
    import nailart_patterns
    import nailart_items
    nailart_patterns.build()
    nailart_items.build(layout)
    write_json(G, "layout.json", finish_layout(layout))


if __name__ == "__main__":
    main()
