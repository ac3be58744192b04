"""Nail art extras: colour swatches, stickers, gems, gloves, rings, focus rings and the scene's buttons."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import nailart_hand as H  # noqa: E402
from nailart_svg import (OL, OW, n, svg, write, rect, circle, ellipse, path, poly,  # noqa: E402
                         line, polyline, g, lgrad, rgrad, mix, light, dark, star_path, heart_path, flower,
                         round_button, next_button)

G = "nailart"
WH = P.WHITE
A, PA = P.ACCENT, P.PASTEL
INK = mix(OL, "#000000", 0.35)
GOLD = A["sun"]
SILVER = mix(PA["lavender"], PA["sky"], 0.4)


# ---- colour swatches -----------------------------------------------------------

SWATCHES = [A["magenta"], A["coral"], A["sun"], A["leaf"], A["ocean"], A["violet"],
            PA["pink"], PA["peach"], PA["lemon"], PA["mint"], PA["sky"], PA["lilac"]]


def swatch(c, i):
    defs = [rgrad("sw", [(0, light(c, 0.45)), (1, c)], cx=0.38, cy=0.35, r=0.65)]
    return svg(80, 80, [circle(40, 42, 34, dark(c, 0.5), fill_opacity=0.3),
                        circle(40, 40, 34, "url(#sw)", dark(c, 0.4), OW),
                        ellipse(30, 27, 11, 7, WH, fill_opacity=0.6, transform="rotate(-30 30 27)")], defs)


# ---- stickers ------------------------------------------------------------------

def sticker_layers(parts):
    """parts: list of (path data, fill). Drawn as a die-cut sticker: outline, white border, colour."""
    out = [path(d, OL, OL, 18) for d, _ in parts]
    out += [path(d, WH, WH, 12) for d, _ in parts]
    out += [path(d, f, dark(f, 0.45) if f != WH else OL, 3) for d, f in parts]
    return out


def face(cx, cy, s=1.0):
    return "".join([circle(cx - 9 * s, cy, 3.2 * s, INK), circle(cx + 9 * s, cy, 3.2 * s, INK),
                    circle(cx - 8 * s, cy - 1.2 * s, 1.1 * s, WH), circle(cx + 10 * s, cy - 1.2 * s, 1.1 * s, WH),
                    path("M%s %s Q%s %s %s %s" % tuple(n(v) for v in (cx - 5 * s, cy + 6 * s, cx, cy + 11 * s, cx + 5 * s, cy + 6 * s)),
                         "none", INK, 2.5 * s),
                    ellipse(cx - 16 * s, cy + 6 * s, 4.5 * s, 3 * s, A["magenta"], fill_opacity=0.35),
                    ellipse(cx + 16 * s, cy + 6 * s, 4.5 * s, 3 * s, A["magenta"], fill_opacity=0.35)])


def ell_d(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % tuple(n(v) for v in (
        cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy))


def stickers():
    s = []
    # heart
    s.append(sticker_layers([(heart_path(60, 60, 42), A["magenta"])]) + [face(60, 58), ellipse(38, 40, 8, 5, WH, fill_opacity=0.5)])
    # star
    s.append(sticker_layers([(star_path(60, 64, 48, 0.5), GOLD)]) + [face(60, 66, 0.9)])
    # butterfly
    wings = [(ell_d(38, 44, 22, 18), PA["lilac"]), (ell_d(82, 44, 22, 18), PA["lilac"]),
             (ell_d(42, 78, 16, 14), PA["pink"]), (ell_d(78, 78, 16, 14), PA["pink"]), (ell_d(60, 62, 6, 26), A["violet"])]
    s.append(sticker_layers(wings) + [circle(36, 42, 7, WH, fill_opacity=0.8), circle(84, 42, 7, WH, fill_opacity=0.8),
                                      circle(42, 78, 5, A["magenta"], fill_opacity=0.6), circle(78, 78, 5, A["magenta"], fill_opacity=0.6),
                                      path("M57 38 Q52 24 46 22 M63 38 Q68 24 74 22", "none", A["violet"], 3),
                                      circle(46, 22, 3, A["violet"]), circle(74, 22, 3, A["violet"])])
    # flower
    petals = [(ell_d(60 + 26 * math.cos(math.radians(a)), 60 + 26 * math.sin(math.radians(a)), 18, 18), PA["pink"]) for a in range(-90, 270, 72)]
    s.append(sticker_layers(petals + [(ell_d(60, 60, 17, 17), GOLD)]) + [face(60, 58, 0.55)])
    # bow
    bow = [("M60 60 L22 36 Q12 60 22 84 Z", PA["rose"]), ("M60 60 L98 36 Q108 60 98 84 Z", PA["rose"]),
           ("M54 64 L40 100 L52 96 L58 104 L60 66 Z", PA["rose"]), ("M66 64 L80 100 L68 96 L62 104 L60 66 Z", PA["rose"]),
           (ell_d(60, 60, 11, 12), A["magenta"])]
    s.append(sticker_layers(bow) + [path("M28 48 Q26 60 30 72", "none", WH, 4, stroke_opacity=0.6)])
    # crown
    crown = [("M20 86 L16 38 L40 60 L60 28 L80 60 L104 38 L100 86 Z", GOLD)]
    s.append(sticker_layers(crown) + [rect(20, 80, 80, 10, light(GOLD, 0.3), 4, dark(GOLD, 0.45), 2.5),
                                      circle(60, 66, 8, A["magenta"], dark(A["magenta"], 0.4), 2.5),
                                      circle(36, 72, 5, A["ocean"]), circle(84, 72, 5, A["leaf"]),
                                      circle(16, 38, 5, PA["pink"]), circle(60, 28, 5, PA["pink"]), circle(104, 38, 5, PA["pink"])])
    # cherries
    cher = [(ell_d(38, 82, 20, 19), A["coral"]), (ell_d(80, 78, 20, 19), A["coral"]),
            ("M62 24 Q80 10 98 22 Q82 34 62 24 Z", A["leaf"])]
    s.append([path("M38 64 Q46 36 62 24 Q70 44 80 60", "none", OL, 12), path("M38 64 Q46 36 62 24 Q70 44 80 60", "none", WH, 8)] +
             sticker_layers(cher) + [path("M38 64 Q46 36 62 24 Q70 44 80 60", "none", A["leaf"], 4),
                                     ellipse(31, 75, 6, 4, WH, fill_opacity=0.6), ellipse(73, 71, 6, 4, WH, fill_opacity=0.6)])
    # rainbow
    arcs = []
    cols = [A["coral"], GOLD, A["leaf"], A["ocean"], A["violet"]]
    for k, c in enumerate(cols):
        r = 48 - k * 8
        arcs.append(path("M%s 84 A%s %s 0 0 1 %s 84" % (60 - r, r, r, 60 + r), "none", c, 8, stroke_linecap="butt"))
    base = [path("M10 84 A50 50 0 0 1 110 84 L78 84 A18 18 0 0 0 42 84 Z", OL, OL, 18),
            path("M10 84 A50 50 0 0 1 110 84 L78 84 A18 18 0 0 0 42 84 Z", WH, WH, 12)]
    clouds = sticker_layers([(ell_d(22, 86, 16, 11), WH), (ell_d(98, 86, 16, 11), WH)])
    s.append(base + arcs + clouds)
    # moon
    moon = [("M72 16 A44 44 0 1 0 104 84 A36 36 0 1 1 72 16 Z", PA["lemon"])]
    s.append(sticker_layers(moon) + [face(52, 66, 0.75), circle(96, 30, 4, GOLD), circle(88, 18, 2.5, GOLD)])
    # cloud
    cloud = [("M26 88 Q6 88 8 70 Q10 54 28 56 Q30 30 56 30 Q78 30 84 50 Q108 46 112 68 Q114 88 94 88 Z", WH)]
    s.append(sticker_layers(cloud) + [face(60, 64), ellipse(40, 44, 10, 5, PA["sky"], fill_opacity=0.6)])
    # strawberry
    berry = [("M60 108 Q20 84 22 54 Q24 36 44 36 Q52 38 60 40 Q68 38 76 36 Q96 36 98 54 Q100 84 60 108 Z", A["coral"]),
             ("M36 38 L48 22 L56 34 L62 18 L68 34 L78 22 L86 40 Q60 50 36 38 Z", A["leaf"])]
    seeds = [ellipse(x, y, 2, 3, PA["lemon"]) for x, y in ((42, 58), (60, 56), (78, 58), (50, 74), (70, 74), (60, 90), (36, 72), (84, 72))]
    s.append(sticker_layers(berry) + seeds + [ellipse(38, 52, 6, 4, WH, fill_opacity=0.5)])
    # kitty face
    kitty = [("M24 44 L20 12 L48 30 Q60 27 72 30 L100 12 L96 44 Q106 60 100 78 Q90 102 60 102 Q30 102 20 78 Q14 60 24 44 Z", WH)]
    s.append(sticker_layers(kitty) + [path("M26 36 L25 20 L40 30 Z", PA["pink"]), path("M94 36 L95 20 L80 30 Z", PA["pink"]),
                                      ellipse(42, 64, 5, 7, INK), ellipse(78, 64, 5, 7, INK),
                                      circle(43, 61, 1.8, WH), circle(79, 61, 1.8, WH),
                                      ellipse(60, 76, 5, 3.5, A["magenta"]),
                                      path("M60 80 Q54 88 48 84 M60 80 Q66 88 72 84", "none", INK, 2.5),
                                      line(14, 72, 34, 74, INK, 2.5), line(14, 82, 34, 80, INK, 2.5),
                                      line(106, 72, 86, 74, INK, 2.5), line(106, 82, 86, 80, INK, 2.5),
                                      path("M76 30 L92 22 L92 42 Z M76 30 L64 20 L64 40 Z", A["magenta"], dark(A["magenta"], 0.4), 2.5),
                                      circle(76, 30, 5, PA["rose"], dark(A["magenta"], 0.4), 2.5),
                                      ellipse(30, 80, 6, 4, A["magenta"], fill_opacity=0.3), ellipse(90, 80, 6, 4, A["magenta"], fill_opacity=0.3)])
    for i, body in enumerate(s, 1):
        write(G, "sticker_%d" % i, svg(120, 120, body))


# ---- gems ----------------------------------------------------------------------

def gem_outline(kind):
    c = 32.0
    if kind == "round":
        return [(c + 26 * math.cos(2 * math.pi * k / 16), c + 26 * math.sin(2 * math.pi * k / 16)) for k in range(16)]
    if kind == "heart":
        pts = []
        for k in range(24):
            t = 2 * math.pi * k / 24
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((c + x * 1.65, c - y * 1.65 - 2))
        return pts
    if kind == "square":
        a, b = 24, 14
        return [(c - b, c - a), (c + b, c - a), (c + a, c - b), (c + a, c + b), (c + b, c + a), (c - b, c + a), (c - a, c + b), (c - a, c - b)]
    if kind == "drop":
        pts = []
        for k in range(20):
            t = 2 * math.pi * k / 20
            pts.append((c + 20 * math.sin(t) * (1 - math.cos(t)) * 0.62 * 1.25, c + 4 - 27 * math.cos(t)))
        return pts
    if kind == "star":
        from nailart_svg import star_pts
        return star_pts(c, c + 2, 29, 0.5)
    # marquise
    pts = []
    for k in range(20):
        t = 2 * math.pi * k / 20
        pts.append((c + 18 * math.sin(t) * abs(math.sin(t)) ** 0.2, c - 27 * math.cos(t)))
    return pts


def gem(kind, col, i):
    pts = gem_outline(kind)
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    inner = [(cx + (x - cx) * 0.5, cy - 3 + (y - cy) * 0.5) for x, y in pts]
    body = [poly(pts, col, dark(col, 0.5), 3)]
    m = len(pts)
    for k in range(m):
        shade = light(col, 0.45) if (k % 2 == 0) == (pts[k][0] < cx) else dark(col, 0.12)
        if pts[k][1] > cy + 6 and k % 2:
            shade = dark(col, 0.22)
        body.append(poly([pts[k], pts[(k + 1) % m], inner[(k + 1) % m], inner[k]], shade, dark(col, 0.3), 1))
    body.append(poly(inner, light(col, 0.3), dark(col, 0.3), 1.2))
    body.append(poly(pts, "none", dark(col, 0.5), 3))
    body.append(path("M%s %s l5 -5" % (n(cx - 8), n(cy - 2)), "none", WH, 3, stroke_opacity=0.9))
    sp = "M50 8 Q51 13 56 14 Q51 15 50 20 Q49 15 44 14 Q49 13 50 8 Z"
    body.append(path(sp, WH))
    return svg(64, 64, body)


def gems():
    kinds = ["round", "heart", "square", "drop", "star", "marquise"]
    cols = [A["magenta"], A["ocean"], A["leaf"], A["violet"], GOLD, A["coral"],
            PA["rose"], PA["aqua"], PA["lilac"], PA["mint"], PA["sky"], PA["pink"]]
    for i in range(12):
        write(G, "gem_%d" % (i + 1), gem(kinds[i % 6], cols[i], i))


# ---- gloves ----------------------------------------------------------------------

def palm_poly():
    return H.sample(H.smooth_closed(H.PALM), 10)


def px(p):
    return ((p[0] + H.PALM_W / 2) * 100, (H.PALM_H / 2 - p[1]) * 100)


def band(y0, y1, grow=0.03):
    poly_w = [(x * (1 + grow), y) for x, y in palm_poly()]
    return [px(p) for p in H.clip_band(poly_w, y0, y1)]


def glove(style, main, trim, i):
    pp = palm_poly()
    body = []
    defs = [lgrad("gl", [(0, light(main, 0.35)), (1, main)], x2=1, y2=0)]
    edge = dark(main, 0.45) if main != WH else OL
    if style == "frill":
        top = -1.3
        body.append(poly(band(-2.3, top), "url(#gl)", edge, OW))
        l, r = H.span_at(pp, top)
        k = 9
        for j in range(k + 1):
            x = l - 0.05 + (r - l + 0.1) * j / k
            body.append(circle(*px((x, top)), r=13, fill=light(trim, 0.2), stroke=dark(trim, 0.4), sw=3))
        body.append(poly(band(-2.3, top - 0.08), "url(#gl)"))
        l2, r2 = H.span_at(pp, -1.75)
        body.append(rect(px((l2, 0))[0], px((0, -1.62))[1], (r2 - l2) * 100 * 1.03, 22, trim, 8, dark(trim, 0.4), 3))
        bx, by = px((0.1, -1.72))
        body.append(path("M%s %s l-26 -16 q-6 16 0 32 Z M%s %s l26 -16 q6 16 0 32 Z" % (n(bx), n(by), n(bx), n(by)), trim, dark(trim, 0.45), 3))
        body.append(circle(bx, by, 7, light(trim, 0.3), dark(trim, 0.45), 3))
    elif style == "lace":
        top = 1.0
        body.append(poly(band(-2.3, top), main, edge, 3, fill_opacity=0.5))
        l, r = H.span_at(pp, top)
        k = 7
        w = (r - l) / k
        for j in range(k):
            cx = l + w * (j + 0.5)
            x0, y0 = px((cx - w / 2, top))
            x1, _ = px((cx + w / 2, top))
            body.append(path("M%s %s A%s %s 0 0 1 %s %s Z" % (n(x0), n(y0), n(w * 50), n(w * 50), n(x1), n(y0)), main, edge, 2.5, fill_opacity=0.7))
        # lace: rows of little flowers and dots inside the glove
        for row in range(9):
            y = -1.9 + row * 0.32
            l, r = H.span_at(pp, y)
            x = l + 0.22 + (0.16 if row % 2 else 0)
            while x < r - 0.18:
                cx, cy = px((x, y))
                if row % 2:
                    body.append(circle(cx, cy, 4, main, edge, 1.5, fill_opacity=0.9))
                else:
                    body.append(circle(cx, cy, 9, "none", main, 3, stroke_opacity=0.9))
                x += 0.34
        l, r = H.span_at(pp, -1.75)
        body.append(rect(px((l, 0))[0], px((0, -1.6))[1], (r - l) * 100 * 1.03, 24, trim, 10, dark(trim, 0.4), 3))
        for j in range(5):
            body.append(circle(px((l + (r - l) * (j + 0.5) / 5, 0))[0], px((0, -1.72))[1], 4, WH))
    elif style == "satin":
        top = 0.85
        body.append(poly(band(-2.3, top), "url(#gl)", edge, OW))
        l, r = H.span_at(pp, top - 0.14)
        body.append(line(px((l + 0.08, 0))[0], px((0, top - 0.14))[1], px((r - 0.08, 0))[0], px((0, top - 0.14))[1],
                         light(main, 0.6), 3, stroke_opacity=0.9))
        cx, cy = px((0.1, -0.2))
        body.append(path(heart_path(cx, cy, 22), trim, dark(trim, 0.45), 3))
        body.append(ellipse(cx - 8, cy - 8, 6, 4, WH, fill_opacity=0.6))
        l, r = H.span_at(pp, -1.7)
        body.append(rect(px((l, 0))[0], px((0, -1.5))[1], (r - l) * 100 * 1.03, 30, trim, 12, dark(trim, 0.4), 3))
    elif style == "stripe":
        ys = [-2.3, -1.95, -1.75, -1.55, -1.35, -1.15]
        for j in range(len(ys) - 1):
            c = main if j % 2 == 0 else trim
            body.append(poly(band(ys[j], ys[j + 1]), c, None))
        body.append(poly(band(-2.3, ys[-1]), "none", edge, OW))
    else:  # fluffy
        body.append(poly(band(-2.3, -1.45), main, edge, OW))
        for yy, rr in ((-1.45, 22), (-1.78, 20)):
            l, r = H.span_at(pp, yy)
            k = 7
            for j in range(k + 1):
                x = l + (r - l) * j / k
                body.append(circle(*px((x, yy)), r=rr, fill=light(main, 0.3), stroke=edge, sw=3))
        for yy in (-1.45, -1.78):
            l, r = H.span_at(pp, yy)
            for j in range(7):
                x = l + (r - l) * (j + 0.5) / 7
                cx, cy = px((x, yy))
                body.append(circle(cx, cy, 5, trim, fill_opacity=0.9))
    return svg(H.PALM_W * 100, H.PALM_H * 100, body, defs, px_scale=H.HAND_PX)


def gloves():
    specs = [("frill", PA["pink"], A["magenta"]), ("lace", WH, PA["rose"]), ("satin", PA["lilac"], A["violet"]),
             ("stripe", PA["mint"], WH), ("fluffy", PA["lemon"], A["coral"]),
             ("frill", PA["aqua"], A["ocean"]), ("lace", PA["pink"], A["magenta"]), ("satin", PA["rose"], GOLD),
             ("stripe", PA["sky"], WH), ("fluffy", PA["lavender"], A["magenta"])]
    for i, (st, m, t) in enumerate(specs, 1):
        write(G, "glove_%d" % i, glove(st, m, t, i))


# ---- rings -----------------------------------------------------------------------

def ring(metal, deco, col):
    defs = [lgrad("rm", [(0, light(metal, 0.55)), (0.5, metal), (1, dark(metal, 0.2))])]
    edge = dark(metal, 0.5)
    body = [path("M10 32 Q60 44 110 32 L110 46 Q60 58 10 46 Z", "url(#rm)", edge, 3),
            path("M18 37 Q60 47 102 37", "none", WH, 2.5, stroke_opacity=0.7)]
    cx, cy = 60, 36
    if deco == "gem":
        body += [circle(cx, cy - 4, 16, col, dark(col, 0.5), 3), circle(cx, cy - 4, 9, light(col, 0.35)),
                 circle(cx - 5, cy - 10, 3.5, WH, fill_opacity=0.85)]
    elif deco == "heart":
        body += [path(heart_path(cx, cy - 4, 17), col, dark(col, 0.5), 3), ellipse(cx - 7, cy - 12, 4, 3, WH, fill_opacity=0.8)]
    elif deco == "flower":
        body += [flower(cx, cy - 6, 30, WH, GOLD, 5, 0, dark(col, 0.3), 2)]
    elif deco == "star":
        body += [path(star_path(cx, cy - 6, 20), col, dark(col, 0.5), 3), circle(cx - 4, cy - 10, 2.5, WH)]
    elif deco == "pearl":
        defs.append(rgrad("pl", [(0, WH), (1, PA["lavender"])], cx=0.35, cy=0.35, r=0.7))
        body += [circle(cx, cy - 6, 15, "url(#pl)", dark(PA["lavender"], 0.4), 3), circle(cx - 5, cy - 11, 3.5, WH)]
    elif deco == "double":
        body = [path("M10 24 Q60 36 110 24 L110 34 Q60 46 10 34 Z", "url(#rm)", edge, 3),
                path("M10 40 Q60 52 110 40 L110 50 Q60 62 10 50 Z", "url(#rm)", edge, 3),
                circle(60, 41, 5, col, dark(col, 0.4), 2)]
    elif deco == "bow":
        body += [path("M60 34 L38 20 Q32 34 38 48 Z M60 34 L82 20 Q88 34 82 48 Z", col, dark(col, 0.45), 3),
                 circle(cx, cy - 2, 7, light(col, 0.3), dark(col, 0.45), 3)]
    elif deco == "trio":
        for dx, c in ((-20, PA["mint"]), (0, PA["aqua"]), (20, PA["lilac"])):
            body += [circle(cx + dx, cy + 1 - (6 if dx == 0 else 0), 9, c, dark(c, 0.5), 2.5), circle(cx + dx - 3, cy - 3 - (6 if dx == 0 else 0), 2.5, WH)]
    elif deco == "square":
        body += [rect(cx - 15, cy - 20, 30, 30, col, 5, dark(col, 0.5), 3, transform="rotate(45 %s %s)" % (cx, cy - 5)),
                 rect(cx - 8, cy - 13, 16, 16, light(col, 0.35), 3, transform="rotate(45 %s %s)" % (cx, cy - 5))]
    return svg(120, 70, body, defs)


def rings():
    rose_gold = mix(GOLD, PA["rose"], 0.5)
    specs = [(GOLD, "gem", A["magenta"]), (SILVER, "gem", A["ocean"]), (GOLD, "heart", A["magenta"]),
             (SILVER, "flower", PA["pink"]), (GOLD, "star", GOLD), (SILVER, "pearl", WH),
             (rose_gold, "double", A["coral"]), (GOLD, "bow", PA["rose"]), (SILVER, "trio", None),
             (GOLD, "square", A["violet"])]
    for i, (m, d, c) in enumerate(specs, 1):
        write(G, "ring_%d" % i, ring(m, d, c))


# ---- focus rings, grid and buttons ------------------------------------------------

def arc_d(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    return "M%s %s A%s %s 0 0 1 %s %s" % tuple(n(v) for v in (x0, y0, r, r, x1, y1))


def focus():
    s = 240
    c = s / 2.0
    body = []
    for k in range(12):
        a = k * 30
        col = A["magenta"] if k % 2 == 0 else GOLD
        body.append(path(arc_d(c, c, 108, a + 3, a + 22), "none", WH, 16))
        body.append(path(arc_d(c, c, 108, a + 3, a + 22), "none", col, 10))
    for k in range(12):
        a = math.radians(k * 30 + 26)
        body.append(circle(c + 108 * math.cos(a), c + 108 * math.sin(a), 3, WH))
    write(G, "focus_outer", svg(s, s, body))
    s = 200
    c = s / 2.0
    body = []
    for k in range(16):
        a = math.radians(k * 22.5)
        x, y = c + 88 * math.cos(a), c + 88 * math.sin(a)
        if k % 4 == 0:
            body.append(path(star_path(x, y, 10), GOLD, dark(GOLD, 0.45), 2))
        else:
            body.append(circle(x, y, 5.5, WH, A["magenta"], 2.5))
    write(G, "focus_inner", svg(s, s, body))
    # The "done" ring of a finger already chosen: still, softer, with a gold star on top, so it
    # reads as "finished, tap to change" next to the spinning rings of the others.
    s = 240
    c = s / 2.0
    body = [circle(c, c, 106, "none", WH, 14, stroke_opacity=0.9),
            circle(c, c, 106, "none", light(GOLD, 0.25), 8)]
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        body.append(circle(c + 106 * math.cos(a), c + 106 * math.sin(a), 6, WH, A["magenta"], 2.5))
    body.append(path(star_path(c, c - 106, 20), GOLD, dark(GOLD, 0.45), 3))
    write(G, "focus_done", svg(s, s, body))


def grid():
    defs = [lgrad("gp", [(0, P.PASTEL["cream"]), (1, light(PA["lavender"], 0.2))])]
    write(G, "grid_panel", svg(340, 580, [rect(6, 10, 328, 564, dark(PA["lavender"], 0.35), 36, fill_opacity=0.35),
                                          rect(6, 6, 328, 564, "url(#gp)", 36, OL, OW),
                                          rect(18, 18, 304, 540, "none", 26, WH, 3, stroke_opacity=0.8)], defs))
    write(G, "grid_cell", svg(110, 110, [rect(5, 7, 100, 100, dark(PA["lavender"], 0.2), 20, fill_opacity=0.4),
                                         rect(5, 5, 100, 100, WH, 20, light(OL, 0.45), 3)]))
    write(G, "grid_cell_selected", svg(110, 110, [rect(3, 3, 104, 104, light(GOLD, 0.5), 22, GOLD, 6),
                                                  rect(10, 10, 90, 90, WH, 16, None, None, fill_opacity=0.85),
                                                  path(star_path(96, 14, 11), GOLD, dark(GOLD, 0.45), 2)]))


def nail_icon_g(k, scale, cx, cy, fill, extra=""):
    d = H.nail_path(k)
    t = "translate(%s %s) scale(%s) translate(-60 -95)" % (n(cx), n(cy), n(scale))
    return g([path(d, fill, OL, OW / scale * 1.2), extra], t)


def steps():
    faces = [A["magenta"], A["coral"], GOLD, A["leaf"], A["ocean"], A["violet"]]
    icons = []
    icons.append(nail_icon_g(5, 0.42, 60, 62, WH, path("M34 60 Q32 110 38 140", "none", PA["pink"], 10)))
    icons.append(g([path("M42 54 C42 48 48 46 52 46 L68 46 C72 46 78 48 78 54 L78 84 C78 90 74 94 68 94 L52 94 C46 94 42 90 42 84 Z",
                         A["magenta"], OL, 3.5),
                    rect(53, 36, 14, 12, PA["lavender"], 3, OL, 3), rect(49, 20, 22, 18, OL, 6),
                    path("M48 58 L48 80", "none", WH, 4, stroke_opacity=0.7)]))
    spots = "".join(ellipse(60 + dx, 60 + dy, 7, 5, mix(GOLD, OL, 0.62), transform="rotate(%d %d %d)" % (r, 60 + dx, 60 + dy))
                    for dx, dy, r in ((-12, -18, 20), (10, -10, -30), (-10, 6, 40), (12, 16, 10), (-2, 30, -20), (4, -32, 0)))
    icons.append(nail_icon_g(1, 0.42, 60, 62, mix(GOLD, PA["peach"], 0.5), "") + spots)
    icons.append(nail_icon_g(2, 0.42, 60, 62, PA["rose"],
                             path("M14 48 Q14 34 28 34 L92 34 Q106 34 106 48 L106 72 Q60 56 14 72 Z", WH, OL, 6)))
    icons.append(nail_icon_g(1, 0.42, 60, 62, A["violet"],
                             "".join(path(star_path(x, y, 14), WH) for x, y in ((42, 70), (80, 100), (46, 130), (80, 50)))))
    icons.append(g([path(heart_path(60, 62, 30), OL, OL, 12), path(heart_path(60, 62, 30), WH, WH, 7),
                    path(heart_path(60, 62, 30), A["magenta"], dark(A["magenta"], 0.4), 2.5),
                    ellipse(48, 50, 6, 4, WH, fill_opacity=0.6)]))
    names = ["shape", "paint", "texture", "edge", "white", "sticker"]
    for i, nm in enumerate(names):
        defs, body = round_button(120, faces[i], icons[i], "b%d" % i)
        write(G, "step_%s" % nm, svg(120, 120, body, defs))
    for nm, sign, face in (("zoom_in", True, A["ocean"]), ("zoom_out", False, A["violet"])):
        icon = [line(72, 72, 92, 92, OL, 16), line(72, 72, 92, 92, PA["lavender"], 9),
                circle(54, 54, 24, WH, OL, 5)]
        icon.append(line(42, 54, 66, 54, face, 7))
        if sign:
            icon.append(line(54, 42, 54, 66, face, 7))
        defs, body = round_button(120, face, "".join(icon), "z")
        write(G, nm, svg(120, 120, body, defs))


def gallery_frame():
    w, h, b = 600, 640, 50
    defs = [lgrad("fr", [(0, light(PA["rose"], 0.2)), (1, A["magenta"])], x2=1, y2=1)]
    outer = "M10 40 Q10 10 40 10 L%s 10 Q%s 10 %s 40 L%s %s Q%s %s %s %s L40 %s Q10 %s 10 %s Z" % (
        w - 40, w - 10, w - 10, w - 10, h - 40, w - 10, h - 10, w - 40, h - 10, h - 10, h - 10, h - 40)
    ix0, iy0, ix1, iy1 = b + 10, b + 10, w - b - 10, h - b - 10
    inner = "M%s %s L%s %s L%s %s L%s %s Z" % (ix0, iy0, ix0, iy1, ix1, iy1, ix1, iy0)  # reversed winding: a hole
    body = [path(outer + inner, "url(#fr)", OL, OW),
            rect(ix0 - 8, iy0 - 8, ix1 - ix0 + 16, iy1 - iy0 + 16, "none", 6, WH, 4, stroke_opacity=0.8)]
    for x, y in ((36, 36), (w - 36, 36), (36, h - 36), (w - 36, h - 36)):
        body.append(path(heart_path(x, y, 20), GOLD, dark(GOLD, 0.45), 3))
    for k in range(1, 8):
        body.append(circle(k * w / 8.0, 35, 5, WH, fill_opacity=0.8))
        body.append(circle(k * w / 8.0, h - 35, 5, WH, fill_opacity=0.8))
    write(G, "gallery_frame", svg(w, h, body, defs))
    return {"size": [w / 100.0, h / 100.0], "opening": [(ix1 - ix0) / 100.0, (iy1 - iy0) / 100.0]}


def build(layout):
    for i, c in enumerate(SWATCHES, 1):
        write(G, "color_%d" % i, swatch(c, i))
    stickers()
    gems()
    gloves()
    rings()
    focus()
    grid()
    steps()
    layout["gallery_frame"] = gallery_frame()
    write(G, "next", next_button())
