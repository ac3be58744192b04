"""Small SVG writing kit shared by the nail art, dress-up and room sprite generators.

Everything here writes only what the game's SVG loader understands: svg, g with a
transform, path, rect, circle, ellipse, polygon, polyline, line, presentation
attributes and linear/radial gradients in defs. Numbers are rounded so a rebuild
gives the same bytes.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402

PX = 100  # pixels per world unit
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites")

OL = P.OUTLINE
OW = P.OUTLINE_WIDTH


def n(v):
    """A number as short, stable text."""
    r = round(float(v), 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, (int, float)):
            v = n(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


# ---- colour helpers -------------------------------------------------------

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x)))) for x in t)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return hexc([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.45):
    return mix(c, P.WHITE, t)


def dark(c, t=0.35):
    """A darker, slightly purple shade of c: used for soft outlines of coloured parts."""
    return mix(c, OL, t)


# ---- elements -------------------------------------------------------------

def rect(x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx or None, ry=rx or None,
                                fill=fill, stroke=stroke, stroke_width=sw, **kw)


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                                   stroke_width=sw, **kw)


def path(d, fill, stroke=None, sw=None, **kw):
    if stroke and "stroke_linejoin" not in kw:
        kw["stroke_linejoin"] = "round"
        kw.setdefault("stroke_linecap", "round")
    return "<path %s/>" % attrs(d=d, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def poly(pts, fill, stroke=None, sw=None, **kw):
    if stroke:
        kw.setdefault("stroke_linejoin", "round")
    return "<polygon %s/>" % attrs(points=" ".join("%s,%s" % (n(x), n(y)) for x, y in pts),
                                   fill=fill, stroke=stroke, stroke_width=sw, **kw)


def line(x1, y1, x2, y2, stroke, sw, **kw):
    kw.setdefault("stroke_linecap", "round")
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, **kw)


def polyline(pts, stroke, sw, fill="none", **kw):
    kw.setdefault("stroke_linecap", "round")
    kw.setdefault("stroke_linejoin", "round")
    return "<polyline %s/>" % attrs(points=" ".join("%s,%s" % (n(x), n(y)) for x, y in pts),
                                    fill=fill, stroke=stroke, stroke_width=sw, **kw)


def g(body, transform=None):
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    if transform:
        return '<g transform="%s">%s</g>' % (transform, body)
    return "<g>%s</g>" % body


def _pct(v):
    """Bounding-box fractions written as percentages: the game's loader reads plain numbers as pixels."""
    return "%g%%" % round(v * 100, 4)


def lgrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient in object bounding box units; stops is a list of (offset, colour[, opacity])."""
    s = "".join(_stop(st) for st in stops)
    return '<linearGradient %s>%s</linearGradient>' % (
        attrs(id=gid, x1=_pct(x1), y1=_pct(y1), x2=_pct(x2), y2=_pct(y2)), s)


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(_stop(st) for st in stops)
    return '<radialGradient %s>%s</radialGradient>' % (attrs(id=gid, cx=_pct(cx), cy=_pct(cy), r=_pct(r)), s)


def _stop(st):
    off, col = st[0], st[1]
    op = st[2] if len(st) > 2 else None
    return "<stop %s/>" % attrs(offset=off, stop_color=col, stop_opacity=op)


def svg(w, h, body, defs=(), px_scale=1):
    """An SVG drawn in a w x h box; px_scale > 1 makes it that many times larger, so it
    is rasterised finer (for art the scene shows magnified) and is that much larger at
    scale 1. The drawing is scaled up by a group, so the viewBox stays the declared size."""
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    if px_scale != 1:
        body = '<g transform="scale(%s)">%s</g>' % (n(px_scale), body)
    d = "<defs>%s</defs>" % "".join(defs) if defs else ""
    W, H = n(w * px_scale), n(h * px_scale)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            "%s%s\n</svg>\n" % (W, H, W, H, d, body))


def write(group, name, text):
    d = os.path.join(SPRITES, group)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".svg"), "w", newline="\n") as f:
        f.write(text)


def write_json(group, name, obj):
    import json
    d = os.path.join(SPRITES, group)
    with open(os.path.join(d, name), "w", newline="\n") as f:
        json.dump(obj, f, indent=2, sort_keys=False)
        f.write("\n")


# ---- shapes ---------------------------------------------------------------

def star_pts(cx, cy, r, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180.0 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star_path(cx, cy, r, inner=0.48, points=5, rot=-90):
    """A star with softly rounded points (quadratic corners)."""
    pts = star_pts(cx, cy, r, inner, points, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * 0.18, p1[1] + (p0[1] - p1[1]) * 0.18)
        b = (p1[0] + (p2[0] - p1[0]) * 0.18, p1[1] + (p2[1] - p1[1]) * 0.18)
        d.append(("M" if i == 0 else "L") + "%s %s" % (n(a[0]), n(a[1])))
        d.append("Q%s %s %s %s" % (n(p1[0]), n(p1[1]), n(b[0]), n(b[1])))
    return "".join(d) + "Z"


def heart_path(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    k = s
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        n(v) for v in (
            cx, cy + 0.85 * k,
            cx - 0.35 * k, cy + 0.55 * k, cx - 1.0 * k, cy + 0.15 * k, cx - 1.0 * k, cy - 0.35 * k,
            cx - 1.0 * k, cy - 0.85 * k, cx - 0.3 * k, cy - 1.05 * k, cx, cy - 0.55 * k,
            cx + 0.3 * k, cy - 1.05 * k, cx + 1.0 * k, cy - 0.85 * k, cx + 1.0 * k, cy - 0.35 * k,
            cx + 1.0 * k, cy + 0.15 * k, cx + 0.35 * k, cy + 0.55 * k, cx, cy + 0.85 * k)))


def flower(cx, cy, r, petal, centre, petals=5, rot=0, stroke=None, sw=None):
    out = []
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals - 90)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        out.append(ellipse(0, 0, r * 0.32, r * 0.48, petal, stroke, sw,
                           transform="translate(%s %s) rotate(%s)" % (n(px), n(py), n(math.degrees(a) + 90))))
    out.append(circle(cx, cy, r * 0.28, centre, stroke, sw))
    return "".join(out)


def round_button(size, face, icon, gid="btn"):
    """A round, glossy touch button; icon is drawn in a size x size box."""
    c = size / 2.0
    r = c - OW - 2
    edge = dark(face, 0.4)
    defs = [lgrad(gid, [(0, light(face, 0.5)), (1, face)])]
    body = [circle(c, c + 3, r + 2, dark(face, 0.5)),
            circle(c, c, r, "url(#%s)" % gid, edge, OW),
            circle(c, c, r * 0.83, "none", P.WHITE, 3, stroke_opacity=0.55),
            ellipse(c, c - r * 0.52, r * 0.55, r * 0.22, P.WHITE, fill_opacity=0.35),
            icon]
    return defs, body


def next_button(gid="nx"):
    """The big green 'go on' button with a friendly arrow."""
    s = 140
    arrow = path("M36 58 Q36 54 40 54 H68 V36 Q68 32 72 35 L104 66 Q107 70 104 74 L72 105 Q68 108 68 104 V86 H40 Q36 86 36 82 Z",
                 P.WHITE, dark(P.ACCENT["leaf"], 0.4), 5)
    defs, body = round_button(s, P.ACCENT["leaf"], arrow, gid)
    return svg(s, s, body, defs)
