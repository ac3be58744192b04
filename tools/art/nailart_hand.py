"""Geometry of the painted hand: palm outline, finger pivots and the five nail shapes.

All hand numbers are in world units with y up, relative to the centre of the palm
sprite (which is also the hand's centre). Nail shapes are in the nail sprite's own
pixels (120 x 180, y down, cuticle at the bottom).
"""

import math

# Palm sprite covers x -2.5..2.5, y -2..2 around the hand centre (wide enough for the thumb's root).
PALM_W, PALM_H = 5.0, 4.0

# Palm outline, clockwise from the wrist's bottom left (below the sprite edge, so the
# wrist has no outline where the screen cuts it). The lower left bulges for the thumb.
PALM = [(-1.0, -2.9), (-1.0, -2.3), (-1.15, -1.9), (-1.8, -1.7), (-2.4, -1.25), (-2.15, -0.35),
        (-1.6, 0.7), (-1.1, 1.3), (-0.1, 1.52), (0.76, 1.38), (1.4, 1.0),
        (1.7, 0.3), (1.66, -0.4), (1.4, -1.0), (1.08, -1.6), (1.04, -2.3), (1.04, -2.9)]

# The sleeve cuff at the wrist (hand-local units, y up): in the overview a 3:2 view ends at
# about y -1.58, a 4:3 one at -1.98; the frills' tops stay clear below the first.
CUFF_LEFT, CUFF_RIGHT, CUFF_TOP, CUFF_BOTTOM = -2.5, 1.35, -1.64, -2.5
CUFF_BAND_TOP, CUFF_FRILL_R = -1.74, 0.08


def cuff_centre():
    return ((CUFF_LEFT + CUFF_RIGHT) / 2, (CUFF_TOP + CUFF_BOTTOM) / 2)

# The scene draws the hand at HAND_SCALE inside its "Hand" object and poses "Hand" so that
# one nail at a time sits in the middle of the view, upright and about 3 units long. Each
# pose (position p, turn r, scale 1) puts the hand-local point R(-r)(-p) at the view's
# centre, so that is where the nail goes, turned by -r to stand upright there.
HAND_SCALE = 5.0
# The palm, the gloves and the fingers are shown magnified in the close-ups, so their sprites
# are declared this many times their size (sharper rasters); the scene scales them back.
HAND_PX = 2
POSES = {  # finger number in the game: (x, y, turn)
    1: (6.1, -16.87, -3.0), 2: (1.42, -17.84, 0.0), 3: (-1.95, -15.53, 6.0),
    4: (-6.44, -11.0, 16.51), 5: (12.54, -7.2, -30.52),
}


def posed_nail(game_finger):
    """Hand-local nail centre (in hand sprite units) and its angle for a game finger."""
    x, y, r = POSES[game_finger]
    a = math.radians(r)
    cx = -(x * math.cos(a) + y * math.sin(a))
    cy = -(-x * math.sin(a) + y * math.cos(a))
    return (cx / HAND_SCALE, cy / HAND_SCALE), -r


# name, game finger, length (pivot to tip), width, where along the finger its left and right
# outlines start (the thumb's inner side is hidden in the palm). The knuckle pivot and the
# angle follow from the nail's place: the finger runs straight from its knuckle to its nail.
# Sprites keep the drawing's order, thumb first; in the game the thumb is finger 5 and the
# others are 1 to 4 from left to right.
# The fingers are broad, cartoon fingers: their nails are what the child decorates, and in
# the overview (a fifth of the close-up's size) a slimmer nail would be too small to admire.
_FINGER_SHAPES = [
    ("thumb", 5, 1.66, 0.67, (0.0, 0.42)),
    ("index", 1, 2.26, 0.6, (-0.12, 0.0)),
    ("middle", 2, 2.4, 0.62, (0.0, 0.0)),
    ("ring", 3, 2.2, 0.59, (0.0, 0.0)),
    ("little", 4, 1.7, 0.53, (0.0, -0.1)),
]

# ---- nails ---------------------------------------------------------------
NAIL_W, NAIL_H = 120, 180
NL, NR, NCX = 14.0, 106.0, 60.0  # nail sides and centre line
NAIL_BODY_PX = NR - NL            # nail width in sprite pixels
NAIL_TIP_REF = 40.0               # sprite row that sits on the finger tip
NAIL_OF_FINGER = 0.74             # nail width as a share of finger width

SHAPE_NAMES = ["round", "square", "almond", "stiletto", "squoval"]


def _bottom():
    # right side down to the cuticle curve, round under to the left side
    return ("L%g 142 C%g 166 %g 174 %g 174 C%g 174 %g 166 %g 142 " %
            (NR, NR, NCX + 30, NCX, NCX - 30, NL, NL))


def nail_path(k):
    """SVG path of nail shape k (1..5) in nail sprite pixels."""
    r = (NR - NL) / 2.0
    if k == 1:   # round
        top = "M%g 72 C%g 46 %g 26 %g 26 C%g 26 %g 46 %g 72 " % (NL, NL, NCX - r * 0.55, NCX, NCX + r * 0.55, NR, NR)
    elif k == 2:  # square
        # its free edge ends just past the fingertip, its corners inside the tip's outline
        top = "M%g 48 Q%g 34 %g 34 L%g 34 Q%g 34 %g 48 " % (NL, NL, NL + 14, NR - 14, NR, NR)
    elif k == 3:  # almond
        top = "M%g 92 C%g 58 %g 30 %g 16 C%g 30 %g 58 %g 92 " % (NL, NL + 2, NCX - 14, NCX, NCX + 14, NR - 2, NR)
    elif k == 4:  # stiletto
        top = "M%g 118 C%g 86 %g 40 %g 8 C%g 40 %g 86 %g 118 " % (NL, NL + 6, NCX - 8, NCX, NCX + 8, NR - 6, NR)
    else:        # squoval
        top = "M%g 56 C%g 32 %g 28 %g 28 L%g 28 C%g 28 %g 32 %g 56 " % (NL, NL, NL + 14, NL + 26, NR - 26, NR - 14, NR, NR)
    return top + _bottom() + "Z"


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def nail_scale(width):
    """World units per 100 sprite pixels for the nail on a finger of this width."""
    return NAIL_OF_FINGER * width / (NAIL_BODY_PX / 100.0)


def nail_offset(length, width):
    """Distance from the knuckle pivot to the nail sprite's centre along the finger."""
    s = nail_scale(width)
    return length - 0.04 - (NAIL_H / 2.0 - NAIL_TIP_REF) / 100.0 * s


def _solve_fingers():
    out = []
    for name, game, length, width, start in _FINGER_SHAPES:
        (nx, ny), angle = posed_nail(game)
        off = nail_offset(length, width)
        dx, dy = rot((0, off), angle)
        out.append((name, (round(nx - dx, 4), round(ny - dy, 4)), length, width, round(angle, 2), start))
    return out


# name, knuckle pivot, length, width, resting angle (degrees, ccw), outline starts.
FINGERS = _solve_fingers()
GAME_FINGER = {name: game for name, game, *_ in _FINGER_SHAPES}


# ---- smooth outlines -----------------------------------------------------

def smooth_closed(pts):
    """Catmull-Rom through pts as cubic bezier segments: returns list of (p0, c1, c2, p1)."""
    m = len(pts)
    segs = []
    for i in range(m):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        segs.append((p1, c1, c2, p2))
    return segs


def sample(segs, steps=12):
    out = []
    for p0, c1, c2, p1 in segs:
        for i in range(steps):
            t = i / float(steps)
            u = 1 - t
            out.append((u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p1[0],
                        u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p1[1]))
    return out


def clip_band(poly, y0, y1):
    """Clip a polygon (y up) to y0 <= y <= y1."""
    def clip(pts, keep, cross):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            ka, kb = keep(a), keep(b)
            if kb:
                if not ka:
                    out.append(cross(a, b))
                out.append(b)
            elif ka:
                out.append(cross(a, b))
        return out

    def at(yv):
        def cross(a, b):
            t = (yv - a[1]) / (b[1] - a[1])
            return (a[0] + (b[0] - a[0]) * t, yv)
        return cross
    p = clip(poly, lambda q: q[1] >= y0, at(y0))
    return clip(p, lambda q: q[1] <= y1, at(y1))


def span_at(poly, y):
    """Leftmost and rightmost x of the polygon's edge crossings at height y."""
    xs = []
    for i in range(len(poly)):
        a, b = poly[i - 1], poly[i]
        if (a[1] - y) * (b[1] - y) <= 0 and a[1] != b[1]:
            t = (y - a[1]) / (b[1] - a[1])
            xs.append(a[0] + (b[0] - a[0]) * t)
    return min(xs), max(xs)


def inside(poly, p):
    c = False
    for i in range(len(poly)):
        a, b = poly[i - 1], poly[i]
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if p[0] < x:
                c = not c
    return c
