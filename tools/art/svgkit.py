"""Small SVG writer for the game's sprites.

Everything it writes stays inside what the game's SVG loader understands:
<svg>, <g transform>, <path>, <rect>, <circle>, <ellipse>, <polygon>,
<polyline>, <line>, presentation attributes, and gradients in <defs>.
Output is deterministic (fixed number formatting, no randomness unless a
seeded generator is passed in), so rebuilding gives the same bytes.
"""

import math
import os

from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, SKIN, WHITE

PX = 100  # px per world unit


def num(v):
    """Format a number with at most two decimals and no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pc(v):
    """A bounding-box fraction as a percentage."""
    return num(round(v * 100, 2)) + "%"


def _rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02X}" for c in rgb)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.35):
    """A soft darker shade of c for its outline: towards the shared outline colour."""
    return mix(c, OUTLINE, t)


def lighter(c, t=0.45):
    return mix(c, WHITE, t)


class Svg:
    """One sprite: width/height in px (100 px per world unit) and a matching viewBox."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0
        self._depth = 1

    # -- gradients -------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            a = f'<stop offset="{num(off)}" stop-color="{col}"'
            if op is not None:
                a += f' stop-opacity="{num(op)}"'
            out.append(a + "/>")
        return "".join(out)

    # Gradient coordinates are written as percentages of the shape's bounding box:
    # the loader reads plain numbers there as px.
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient over the shape's bounding box (default: top to bottom)."""
        self._n += 1
        gid = f"g{self._n}"
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        self._n += 1
        gid = f"g{self._n}"
        f = ""
        if fx is not None:
            f = f' fx="{pc(fx)}" fy="{pc(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}"{f}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def soft(self, c, top=0.35, bottom=0.0):
        """The house gradient: a lighter top fading into the colour."""
        return self.lin([(0, lighter(c, top)), (1, mix(c, OUTLINE, bottom) if bottom else c)])

    # -- elements --------------------------------------------------------
    def el(self, tag, **attrs):
        parts = [tag]
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            parts.append(f'{k}="{num(v) if isinstance(v, (int, float)) else v}"')
        self.body.append("  " * self._depth + "<" + " ".join(parts) + "/>")

    def open(self, transform=None, **attrs):
        parts = ["g"]
        if transform:
            parts.append(f'transform="{transform}"')
        for k, v in attrs.items():
            k = k.rstrip("_").replace("_", "-")
            parts.append(f'{k}="{num(v) if isinstance(v, (int, float)) else v}"')
        self.body.append("  " * self._depth + "<" + " ".join(parts) + ">")
        self._depth += 1

    def close(self):
        self._depth -= 1
        self.body.append("  " * self._depth + "</g>")

    def rect(self, x, y, w, h, r=0, **a):
        self.el("rect", x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def path(self, d, **a):
        self.el("path", d=d, **a)

    def poly(self, pts, **a):
        self.el("polygon", points=" ".join(f"{num(x)},{num(y)}" for x, y in pts), **a)

    def polyline(self, pts, **a):
        self.el("polyline", points=" ".join(f"{num(x)},{num(y)}" for x, y in pts), **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)

    # -- output ----------------------------------------------------------
    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
               f'viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += self.body
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())


# -- shape helpers -------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(pts, r):
    """Closed path through pts with every corner rounded by radius r."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        d.append(f"Q{num(p1[0])} {num(p1[1])} {num(b[0])} {num(b[1])}")
    return " ".join(d) + " Z"


def capsule_path(x1, y1, x2, y2, w):
    """A stadium shape of width w between two centre points."""
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln * w / 2, dx / ln * w / 2
    r = w / 2
    return (f"M{num(x1 + nx)} {num(y1 + ny)} L{num(x2 + nx)} {num(y2 + ny)} "
            f"A{num(r)} {num(r)} 0 0 0 {num(x2 - nx)} {num(y2 - ny)} "
            f"L{num(x1 - nx)} {num(y1 - ny)} A{num(r)} {num(r)} 0 0 0 {num(x1 + nx)} {num(y1 + ny)} Z")


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    return (f"M{num(cx)} {num(cy + s * 0.9)} "
            f"C{num(cx - s * 1.3)} {num(cy + 0.1 * s)} {num(cx - s * 1.1)} {num(cy - s * 1.0)} {num(cx)} {num(cy - s * 0.45)} "
            f"C{num(cx + s * 1.1)} {num(cy - s * 1.0)} {num(cx + s * 1.3)} {num(cy + 0.1 * s)} {num(cx)} {num(cy + s * 0.9)} Z")


def sparkle_path(cx, cy, r, k=0.28):
    """A four-pointed twinkle."""
    i = r * k
    return (f"M{num(cx)} {num(cy - r)} Q{num(cx + i * 0.4)} {num(cy - i * 0.4)} {num(cx + r)} {num(cy)} "
            f"Q{num(cx + i * 0.4)} {num(cy + i * 0.4)} {num(cx)} {num(cy + r)} "
            f"Q{num(cx - i * 0.4)} {num(cy + i * 0.4)} {num(cx - r)} {num(cy)} "
            f"Q{num(cx - i * 0.4)} {num(cy - i * 0.4)} {num(cx)} {num(cy - r)} Z")


def drop_path(cx, cy, r):
    """A water drop: round bottom of radius r centred at (cx, cy), point upwards."""
    return (f"M{num(cx)} {num(cy - r * 2.1)} C{num(cx + r * 0.4)} {num(cy - r * 1.3)} {num(cx + r)} {num(cy - r * 0.7)} "
            f"{num(cx + r)} {num(cy)} A{num(r)} {num(r)} 0 0 1 {num(cx - r)} {num(cy)} "
            f"C{num(cx - r)} {num(cy - r * 0.7)} {num(cx - r * 0.4)} {num(cy - r * 1.3)} {num(cx)} {num(cy - r * 2.1)} Z")


def outlined(svg, kind, *args, fill, line=None, width=OUTLINE_WIDTH, **extra):
    """Draw a shape with the house outline (a darker shade of its base colour)."""
    getattr(svg, kind)(*args, fill=fill, stroke=line or OUTLINE, stroke_width=width,
                       stroke_linejoin="round", **extra)


def gloss(svg, cx, cy, rx, ry, op=0.35):
    svg.ellipse(cx, cy, rx, ry, fill=WHITE, opacity=op)


# -- round buttons and their icons ---------------------------------------

def round_button(svg, cx, cy, r, color):
    """The game's round button body: a soft ring, a gradient face and a glossy top."""
    line = darker(color, 0.55)
    svg.circle(cx, cy + r * 0.06, r, fill=darker(color, 0.45))           # base shadow
    svg.circle(cx, cy, r - 2, fill=svg.soft(color, 0.5), stroke=line, stroke_width=OUTLINE_WIDTH)
    svg.circle(cx, cy, r * 0.8, fill="none", stroke=WHITE, stroke_width=r * 0.05, opacity=0.55)
    svg.ellipse(cx, cy - r * 0.5, r * 0.55, r * 0.22, fill=WHITE, opacity=0.35)
    return line


def icon(svg, name, cx, cy, s, line, fill=WHITE):
    """Draw a simple icon of half-size s centred on (cx, cy), white with a soft outline."""
    sw = max(3, s * 0.09)
    st = dict(fill=fill, stroke=line, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")
    if name == "next":
        svg.path(rounded_poly_path([(cx - s * 0.7, cy - s * 0.35), (cx + s * 0.05, cy - s * 0.35),
                                    (cx + s * 0.05, cy - s * 0.8), (cx + s * 0.85, cy),
                                    (cx + s * 0.05, cy + s * 0.8), (cx + s * 0.05, cy + s * 0.35),
                                    (cx - s * 0.7, cy + s * 0.35)], s * 0.12), **st)
    elif name == "prev":
        svg.path(rounded_poly_path([(cx + s * 0.7, cy - s * 0.35), (cx - s * 0.05, cy - s * 0.35),
                                    (cx - s * 0.05, cy - s * 0.8), (cx - s * 0.85, cy),
                                    (cx - s * 0.05, cy + s * 0.8), (cx - s * 0.05, cy + s * 0.35),
                                    (cx + s * 0.7, cy + s * 0.35)], s * 0.12), **st)
    elif name == "play":
        svg.path(rounded_poly_path([(cx - s * 0.45, cy - s * 0.75), (cx + s * 0.8, cy),
                                    (cx - s * 0.45, cy + s * 0.75)], s * 0.2), **st)
    elif name == "home":
        svg.path(rounded_poly_path([(cx, cy - s * 0.85), (cx + s * 0.85, cy - s * 0.05), (cx + s * 0.6, cy - s * 0.05),
                                    (cx + s * 0.6, cy + s * 0.75), (cx - s * 0.6, cy + s * 0.75),
                                    (cx - s * 0.6, cy - s * 0.05), (cx - s * 0.85, cy - s * 0.05)], s * 0.12), **st)
        svg.rect(cx - s * 0.18, cy + s * 0.2, s * 0.36, s * 0.55, s * 0.12, fill=line)
    elif name == "back":
        # a curved arrow turning back to the left
        svg.path(f"M{num(cx - s * 0.15)} {num(cy - s * 0.75)} L{num(cx - s * 0.85)} {num(cy - s * 0.25)} "
                 f"L{num(cx - s * 0.15)} {num(cy + s * 0.25)} L{num(cx - s * 0.15)} {num(cy - s * 0.05)} "
                 f"Q{num(cx + s * 0.5)} {num(cy - s * 0.05)} {num(cx + s * 0.45)} {num(cy + s * 0.8)} "
                 f"Q{num(cx + s * 0.95)} {num(cy - s * 0.55)} {num(cx - s * 0.15)} {num(cy - s * 0.5)} Z", **st)
    elif name == "close" or name == "no":
        k = s * 0.5
        for a, b in (((-k, -k), (k, k)), ((k, -k), (-k, k))):
            svg.line(cx + a[0], cy + a[1], cx + b[0], cy + b[1], stroke=line, stroke_width=s * 0.42, stroke_linecap="round")
        for a, b in (((-k, -k), (k, k)), ((k, -k), (-k, k))):
            svg.line(cx + a[0], cy + a[1], cx + b[0], cy + b[1], stroke=fill, stroke_width=s * 0.26, stroke_linecap="round")
    elif name == "yes":
        pts = [(cx - s * 0.5, cy + s * 0.02), (cx - s * 0.14, cy + s * 0.4), (cx + s * 0.55, cy - s * 0.4)]
        svg.polyline(pts, fill="none", stroke=line, stroke_width=s * 0.42, stroke_linecap="round", stroke_linejoin="round")
        svg.polyline(pts, fill="none", stroke=fill, stroke_width=s * 0.26, stroke_linecap="round", stroke_linejoin="round")
    elif name == "star":
        svg.path(rounded_poly_path(star_points(cx, cy + s * 0.08, s * 0.92, s * 0.42), s * 0.08), **st)
    elif name == "grid":
        g = s * 0.6
        for i in range(2):
            for j in range(2):
                svg.rect(cx - g + i * g * 1.08, cy - g + j * g * 1.08, g * 0.92, g * 0.92, g * 0.22, **st)
    elif name == "shield":
        svg.path(f"M{num(cx)} {num(cy - s * 0.85)} Q{num(cx + s * 0.45)} {num(cy - s * 0.6)} {num(cx + s * 0.75)} {num(cy - s * 0.62)} "
                 f"Q{num(cx + s * 0.8)} {num(cy + s * 0.45)} {num(cx)} {num(cy + s * 0.88)} "
                 f"Q{num(cx - s * 0.8)} {num(cy + s * 0.45)} {num(cx - s * 0.75)} {num(cy - s * 0.62)} "
                 f"Q{num(cx - s * 0.45)} {num(cy - s * 0.6)} {num(cx)} {num(cy - s * 0.85)} Z", **st)
        pts = [(cx - s * 0.3, cy + s * 0.02), (cx - s * 0.05, cy + s * 0.28), (cx + s * 0.35, cy - s * 0.22)]
        svg.polyline(pts, fill="none", stroke=line, stroke_width=s * 0.16, stroke_linecap="round", stroke_linejoin="round")
    elif name == "camera":
        svg.rect(cx - s * 0.3, cy - s * 0.68, s * 0.6, s * 0.3, s * 0.1, **st)
        svg.rect(cx - s * 0.85, cy - s * 0.48, s * 1.7, s * 1.15, s * 0.25, **st)
        svg.circle(cx, cy + s * 0.08, s * 0.4, fill=line)
        svg.circle(cx, cy + s * 0.08, s * 0.26, fill=ACCENT["ocean"])
        svg.circle(cx - s * 0.08, cy, s * 0.08, fill=WHITE)
        svg.circle(cx + s * 0.6, cy - s * 0.28, s * 0.08, fill=ACCENT["coral"])
    elif name == "gallery":
        svg.rect(cx - s * 0.85, cy - s * 0.7, s * 1.7, s * 1.4, s * 0.2, **st)
        svg.path(f"M{num(cx - s * 0.62)} {num(cy + s * 0.48)} L{num(cx - s * 0.2)} {num(cy - s * 0.08)} "
                 f"L{num(cx + s * 0.08)} {num(cy + s * 0.25)} L{num(cx + s * 0.3)} {num(cy + s * 0.05)} "
                 f"L{num(cx + s * 0.62)} {num(cy + s * 0.48)} Z", fill=ACCENT["leaf"], stroke_linejoin="round")
        svg.circle(cx + s * 0.35, cy - s * 0.3, s * 0.14, fill=ACCENT["sun"])
    elif name == "lock":
        svg.path(f"M{num(cx - s * 0.45)} {num(cy - s * 0.1)} L{num(cx - s * 0.45)} {num(cy - s * 0.35)} "
                 f"A{num(s * 0.45)} {num(s * 0.45)} 0 0 1 {num(cx + s * 0.45)} {num(cy - s * 0.35)} "
                 f"L{num(cx + s * 0.45)} {num(cy - s * 0.1)}", fill="none", stroke=line, stroke_width=s * 0.3, stroke_linecap="round")
        svg.path(f"M{num(cx - s * 0.45)} {num(cy - s * 0.1)} L{num(cx - s * 0.45)} {num(cy - s * 0.35)} "
                 f"A{num(s * 0.45)} {num(s * 0.45)} 0 0 1 {num(cx + s * 0.45)} {num(cy - s * 0.35)} "
                 f"L{num(cx + s * 0.45)} {num(cy - s * 0.1)}", fill="none", stroke="#D9D4E6", stroke_width=s * 0.14, stroke_linecap="round")
        svg.rect(cx - s * 0.75, cy - s * 0.15, s * 1.5, s * 1.0, s * 0.22, **st)
        svg.circle(cx, cy + s * 0.25, s * 0.14, fill=line)
        svg.rect(cx - s * 0.06, cy + s * 0.25, s * 0.12, s * 0.28, s * 0.05, fill=line)
    elif name == "video":
        svg.rect(cx - s * 0.9, cy - s * 0.6, s * 1.8, s * 1.2, s * 0.25, **st)
        for i in range(4):
            x = cx - s * 0.66 + i * s * 0.44
            svg.rect(x - s * 0.1, cy - s * 0.52, s * 0.2, s * 0.13, s * 0.05, fill=line)
            svg.rect(x - s * 0.1, cy + s * 0.39, s * 0.2, s * 0.13, s * 0.05, fill=line)
        svg.path(rounded_poly_path([(cx - s * 0.22, cy - s * 0.3), (cx + s * 0.35, cy),
                                    (cx - s * 0.22, cy + s * 0.3)], s * 0.06), fill=ACCENT["magenta"])
    elif name == "gamepad":
        svg.path(f"M{num(cx - s * 0.5)} {num(cy - s * 0.45)} L{num(cx + s * 0.5)} {num(cy - s * 0.45)} "
                 f"Q{num(cx + s * 0.95)} {num(cy - s * 0.45)} {num(cx + s * 0.95)} {num(cy + s * 0.2)} "
                 f"Q{num(cx + s * 0.95)} {num(cy + s * 0.7)} {num(cx + s * 0.6)} {num(cy + s * 0.55)} "
                 f"L{num(cx + s * 0.3)} {num(cy + s * 0.3)} L{num(cx - s * 0.3)} {num(cy + s * 0.3)} "
                 f"L{num(cx - s * 0.6)} {num(cy + s * 0.55)} Q{num(cx - s * 0.95)} {num(cy + s * 0.7)} {num(cx - s * 0.95)} {num(cy + s * 0.2)} "
                 f"Q{num(cx - s * 0.95)} {num(cy - s * 0.45)} {num(cx - s * 0.5)} {num(cy - s * 0.45)} Z", **st)
        svg.rect(cx - s * 0.6, cy - s * 0.12, s * 0.4, s * 0.13, s * 0.05, fill=line)
        svg.rect(cx - s * 0.465, cy - s * 0.26, s * 0.13, s * 0.4, s * 0.05, fill=line)
        svg.circle(cx + s * 0.35, cy - s * 0.15, s * 0.1, fill=ACCENT["coral"])
        svg.circle(cx + s * 0.55, cy + s * 0.02, s * 0.1, fill=ACCENT["ocean"])
    elif name == "smiley":
        svg.circle(cx, cy, s * 0.85, **st)
        svg.ellipse(cx - s * 0.3, cy - s * 0.2, s * 0.1, s * 0.16, fill=line)
        svg.ellipse(cx + s * 0.3, cy - s * 0.2, s * 0.1, s * 0.16, fill=line)
        svg.path(f"M{num(cx - s * 0.45)} {num(cy + s * 0.15)} Q{num(cx)} {num(cy + s * 0.7)} {num(cx + s * 0.45)} {num(cy + s * 0.15)}",
                 fill="none", stroke=line, stroke_width=s * 0.12, stroke_linecap="round")
    else:
        raise ValueError(name)


def button(name, icon_name, color, size=140, icon_scale=0.42):
    svg = Svg(size, size)
    c = size / 2
    line = round_button(svg, c, c - size * 0.02, c - 6, color)
    icon(svg, icon_name, c, c - size * 0.02, size * icon_scale, line)
    return svg


def sprite_dir(group):
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "content", "sprites", group))


def clean_group(group):
    d = sprite_dir(group)
    os.makedirs(d, exist_ok=True)
    for f in sorted(os.listdir(d)):
        if f.endswith(".svg"):
            os.remove(os.path.join(d, f))
    return d


def embed(dst, src, transform):
    """Copy another sprite's drawing into dst under a transform (gradient ids renamed)."""
    import re
    pre = f"e{dst._n}_"
    dst._n += 1
    ren = lambda s: re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + pre + m.group(2), s)
    dst.defs += [ren(d) for d in src.defs]
    dst.open(transform)
    dst.body += ["  " * dst._depth + ren(b.strip()) for b in src.body]
    dst.close()


def panel(svg, x, y, w, h, color, r=40, trim=None):
    """A soft rounded panel: shadow, outlined gradient face, a lighter inner field."""
    line = darker(color, 0.5)
    svg.rect(x, y + 8, w, h, r, fill=darker(color, 0.35), opacity=0.6)
    svg.rect(x, y, w, h, r, fill=svg.soft(color, 0.35), stroke=line, stroke_width=OUTLINE_WIDTH)
    svg.rect(x + 18, y + 18, w - 36, h - 36, max(4, r - 14), fill=trim or lighter(color, 0.75),
             stroke=lighter(color, 0.2), stroke_width=3)
    return line
