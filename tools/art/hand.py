"""The spa hand and its five nails, drawn from one table.

The hand is seen from above (back of a right hand, fingers up), so the thumb
is on the left: nail_1 is the thumb, nail_5 the little finger. All numbers are
px inside the 400 x 500 hand sprite (y down); the layout file converts them to
world units relative to the hand's centre (y up).
"""

import math

from palette import ACCENT, OUTLINE_WIDTH, PASTEL, SKIN, WHITE
from svgkit import Svg, capsule_path, darker, lighter, mix, num, rounded_poly_path

HAND_W, HAND_H = 400, 500

# name, finger base (x, y), finger length, finger width, lean in degrees
# (positive leans right), nail width, nail length.
FINGERS = [
    ("thumb", (136, 372), 138, 66, -42, 52, 56),
    ("index", (142, 262), 192, 56, -8, 44, 60),
    ("middle", (196, 250), 214, 58, -2, 46, 64),
    ("ring", (250, 256), 196, 56, 5, 44, 60),
    ("little", (302, 276), 152, 50, 13, 38, 50),
]

NAIL_BARE = "#FFE3E6"
NAIL_BARE_EDGE = "#F2B9BE"
OLD_POLISH = mix(ACCENT["violet"], "#9A8A80", 0.45)   # a dull, faded polish
TIP_COLOR = "#FFF9F1"
SLEEVE = PASTEL["lilac"]


def _dir(a):
    r = math.radians(a)
    return math.sin(r), -math.cos(r)


def nails():
    """One record per nail: centre (px, rounded), lean, nail size, finger tip end."""
    out = []
    for i, (name, (bx, by), ln, fw, a, nw, nh) in enumerate(FINGERS):
        dx, dy = _dir(a)
        tip = (bx + dx * ln, by + dy * ln)
        k = nh / 2 + 9
        c = (round(tip[0] - dx * k), round(tip[1] - dy * k))
        out.append(dict(index=i + 1, finger=name, base=(bx, by), length=ln, width=fw, angle=a,
                        nail_w=nw, nail_h=nh, center=c))
    return out


# -- nail shapes in nail-local coordinates (centre 0,0; tip end up) ----------

def nail_path(w, h, grow=0.0):
    """Rounded top (free edge), gently curved cuticle at the bottom."""
    a = w / 2 + grow
    top = -h / 2 - grow
    bot = h / 2 + grow
    c = a * 0.55
    return (f"M{num(-a)} {num(top + a)} A{num(a)} {num(a)} 0 0 1 {num(a)} {num(top + a)} "
            f"L{num(a)} {num(bot - c)} Q{num(a)} {num(bot)} {num(a - c)} {num(bot)} "
            f"Q0 {num(bot + c * 0.5)} {num(-a + c)} {num(bot)} Q{num(-a)} {num(bot)} {num(-a)} {num(bot - c)} Z")


def tip_geom(n):
    """The overgrown free edge: spans from inside the nail's top to well past the fingertip."""
    w, h = n["nail_w"], n["nail_h"]
    ext = round(h * 0.5)
    y0 = -h / 2 - ext       # top of the long tip
    y1 = -h / 2 + w * 0.42  # hidden under the nail's rounded top... then drawn over it
    return w, y0, y1


def tip_path(n):
    w, y0, y1 = tip_geom(n)
    a = w / 2
    return (f"M{num(-a)} {num(y0 + a)} A{num(a)} {num(a * 1.1)} 0 0 1 {num(a)} {num(y0 + a)} "
            f"L{num(a)} {num(y1)} Q0 {num(y1 - a * 0.5)} {num(-a)} {num(y1)} Z")


def draw_bare_nail(svg, n):
    w, h = n["nail_w"], n["nail_h"]
    svg.path(nail_path(w, h), fill=NAIL_BARE, stroke=NAIL_BARE_EDGE, stroke_width=3)
    svg.ellipse(0, h * 0.34, w * 0.3, h * 0.1, fill=WHITE, opacity=0.55)  # the pale half-moon


def draw_old_polish(svg, n):
    w, h = n["nail_w"], n["nail_h"]
    svg.path(nail_path(w - 5, h - 6), fill=OLD_POLISH, transform="translate(0 1)")
    # chipped spots show the bare nail underneath
    for (fx, fy, fr) in ((-0.3, -0.28, 0.13), (0.32, 0.02, 0.1), (0.12, -0.42, 0.1)):
        svg.ellipse(fx * w, fy * h, fr * w * 1.2, fr * w, fill=NAIL_BARE)
    svg.ellipse(-w * 0.12, h * 0.05, w * 0.08, h * 0.12, fill=WHITE, opacity=0.2)


def draw_tip(svg, n):
    svg.path(tip_path(n), fill=TIP_COLOR, stroke=NAIL_BARE_EDGE, stroke_width=3, stroke_linejoin="round")
    w, y0, y1 = tip_geom(n)
    svg.path(f"M{num(-w * 0.25)} {num(y0 + w * 0.3)} Q{num(-w * 0.3)} {num(y0 + w * 0.55)} {num(-w * 0.28)} {num(y1 - w * 0.2)}",
             fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.9)


def draw_shine(svg, n):
    w, h = n["nail_w"], n["nail_h"]
    svg.path(f"M{num(-w * 0.22)} {num(-h * 0.3)} Q{num(-w * 0.3)} {num(0)} {num(-w * 0.2)} {num(h * 0.22)}",
             fill="none", stroke=WHITE, stroke_width=max(4, w * 0.13), stroke_linecap="round", opacity=0.85)
    svg.circle(w * 0.16, -h * 0.3, w * 0.07, fill=WHITE, opacity=0.9)
    svg.circle(w * 0.22, -h * 0.16, w * 0.04, fill=WHITE, opacity=0.7)


def draw_painted(svg, n, color):
    w, h = n["nail_w"], n["nail_h"]
    svg.path(nail_path(w, h), fill=color, stroke=darker(color, 0.4), stroke_width=3)
    draw_shine(svg, n)


LAYERS = {"old": draw_old_polish, "tip": draw_tip, "shine": draw_shine}


def layer_local_box(n, layer):
    """Local (nail frame) bounding box of a layer: x0, y0, x1, y1."""
    w, h = n["nail_w"], n["nail_h"]
    m = 3
    if layer == "tip":
        tw, y0, y1 = tip_geom(n)
        return -tw / 2 - m, y0 - m, tw / 2 + m, y1 + m
    return -w / 2 - m, -h / 2 - m, w / 2 + m, h / 2 + w * 0.15 + m


def layer_placement(n, layer):
    """Centre (px in the hand sprite, integers) and even integer size of a layer sprite."""
    x0, y0, x1, y1 = layer_local_box(n, layer)
    r = math.radians(n["angle"])
    cs, sn = math.cos(r), math.sin(r)
    pts = [(x * cs - y * sn + n["center"][0], x * sn + y * cs + n["center"][1])
           for x in (x0, x1) for y in (y0, y1)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    cx, cy = round((min(xs) + max(xs)) / 2), round((min(ys) + max(ys)) / 2)
    bw = 2 * math.ceil(max(cx - min(xs), max(xs) - cx)) + 2
    bh = 2 * math.ceil(max(cy - min(ys), max(ys) - cy)) + 2
    return (cx, cy), (bw, bh)


def nail_transform(n, dx=0, dy=0):
    cx, cy = n["center"]
    return f"translate({num(cx + dx)} {num(cy + dy)}) rotate({num(n['angle'])})"


def layer_svg(n, layer):
    (cx, cy), (bw, bh) = layer_placement(n, layer)
    svg = Svg(bw, bh)
    svg.open(nail_transform(n, bw / 2 - cx, bh / 2 - cy))
    LAYERS[layer](svg, n)
    svg.close()
    return svg


# -- the hand ----------------------------------------------------------------

PALM = [(108, 252), (332, 262), (322, 392), (300, 520), (140, 520), (114, 398)]


def silhouette(svg, fill, **a):
    """Palm and fingers as separate shapes with one fill."""
    svg.path(rounded_poly_path(PALM, 70), fill=fill, **a)
    for n in nails():
        dx, dy = _dir(n["angle"])
        bx, by = n["base"]
        ln, fw = n["length"], n["width"]
        svg.path(capsule_path(bx, by, bx + dx * (ln - fw / 2), by + dy * (ln - fw / 2), fw), fill=fill, **a)


def hand_svg(painted=None, sleeve=True, dimples=True):
    svg = Svg(HAND_W, HAND_H)
    line = SKIN["line"]
    # outline pass: every piece drawn fat in the outline colour, then the fills on top,
    # so the hand reads as one shape with one soft outline
    silhouette(svg, line, stroke=line, stroke_width=OUTLINE_WIDTH * 2, stroke_linejoin="round")
    silhouette(svg, SKIN["light"])
    # soft shading where the fingers join the palm and along the palm's edge
    for x, y in ((150, 300), (200, 292), (252, 298), (300, 314)):
        if dimples:
            svg.ellipse(x, y, 9, 5, fill=SKIN["shade"], opacity=0.6)   # knuckle dimples
        else:
            # knuckles as soft creases: on a hand being washed, spots would read as dirt
            svg.path(f"M{x - 9} {y - 1} Q{x} {y + 5} {x + 9} {y - 1}", fill="none", stroke=SKIN["shade"],
                     stroke_width=3, stroke_linecap="round", opacity=0.8)
    for n in nails()[1:]:
        dx, dy = _dir(n["angle"])
        bx, by = n["base"]
        for k in (0.42,):
            px, py = bx + dx * n["length"] * k, by + dy * n["length"] * k
            nx, ny = -dy, dx
            s = n["width"] * 0.16
            svg.path(f"M{num(px - nx * s)} {num(py - ny * s)} Q{num(px + dx * 4)} {num(py + dy * 4)} {num(px + nx * s)} {num(py + ny * s)}",
                     fill="none", stroke=SKIN["shade"], stroke_width=3, stroke_linecap="round")
    for i, n in enumerate(nails()):
        svg.open(nail_transform(n))
        if painted:
            draw_painted(svg, n, painted[i % len(painted)])
        else:
            draw_bare_nail(svg, n)
        svg.close()
    if sleeve:
        # a frilly sleeve cuff covering the wrist at the sprite's bottom edge
        sl = darker(SLEEVE, 0.5)
        svg.rect(96, 452, 248, 60, 26, fill=svg.soft(SLEEVE, 0.4), stroke=sl, stroke_width=OUTLINE_WIDTH)
        for i in range(7):
            svg.circle(118 + i * 34, 456, 15, fill=lighter(SLEEVE, 0.5), stroke=sl, stroke_width=3)
        svg.rect(100, 452, 240, 12, 6, fill=lighter(SLEEVE, 0.5))
        for i in range(4):
            svg.circle(150 + i * 46, 484, 6, fill=WHITE, opacity=0.8)
    return svg


def film_svg(color, bubbles):
    """A thin film (soap or water) over the hand, same box as the hand sprite."""
    svg = Svg(HAND_W, HAND_H)
    svg.open(opacity=0.45)
    silhouette(svg, color)
    svg.close()
    for (x, y, r) in bubbles:
        svg.circle(x, y, r, fill=WHITE, opacity=0.55, stroke=darker(color, 0.3), stroke_width=2)
        svg.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, opacity=0.9)
    return svg


def layout():
    """The table the scene builder reads: world units relative to the hand's centre, y up."""
    def w(p):
        return [round((p[0] - HAND_W / 2) / 100, 2), round((HAND_H / 2 - p[1]) / 100, 2)]
    out = {"hand": {"sprite": "spa/hand", "size": [HAND_W / 100, HAND_H / 100]},
           "units": "world units (100 px); positions are centres relative to the hand's centre, x right, y up",
           "nails": []}
    for n in nails():
        rec = {"name": f"nail_{n['index']}", "finger": n["finger"], "lean_deg_clockwise": n["angle"],
               "center": w(n["center"]), "nail_size": [n["nail_w"] / 100, n["nail_h"] / 100], "layers": {}}
        for layer in LAYERS:
            (cx, cy), (bw, bh) = layer_placement(n, layer)
            rec["layers"][layer] = {"sprite": f"spa/nail_{n['index']}_{layer}", "center": w((cx, cy)),
                                    "size": [bw / 100, bh / 100]}
        out["nails"].append(rec)
    return out
