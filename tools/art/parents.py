#!/usr/bin/env python3
"""Sprites of the parents' corner: the goodbye screen's night sky and sleeping moon, the
grown-ups' key button, the gallery's save-to-Pictures button and the promotion card's
"Ad" tag. Writes content/sprites/parents/; run it again after changing anything here."""

import math

from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, WHITE
from svgkit import Svg, button, clean_group, darker, icon, lighter, mix, num, round_button, sparkle_path, star_points

NIGHT_TOP, NIGHT_BOTTOM = "#3B3470", "#7A62B8"
MOON = "#FFE9A8"


def night_sky():
    """Wide enough for a 21:9 window: 15.4 x 6.8 units, stars scattered by a fixed rule."""
    w, h = 1540, 680
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, fill=svg.lin([(0, NIGHT_TOP), (1, NIGHT_BOTTOM)]))
    # Soft hills of clouds along the bottom.
    for i, (cx, r, col) in enumerate([(80, 170, "#8C78C8"), (420, 210, "#9885D0"), (800, 190, "#8C78C8"),
                                      (1160, 220, "#9885D0"), (1480, 180, "#8C78C8")]):
        svg.circle(cx, h + 40, r, fill=col)
    for cx, r in [(250, 150), (620, 170), (990, 160), (1330, 170)]:
        svg.circle(cx, h + 70, r, fill="#A895DA")
    # Stars: a golden-angle spiral keeps them apart without randomness.
    for i in range(46):
        a = i * 2.39996
        x = (0.5 + 0.47 * math.cos(a) * math.sqrt((i + 1) / 46)) * w
        y = (0.08 + 0.62 * ((i * 0.618) % 1)) * h
        r = 4 + (i % 3) * 2.5
        if i % 4 == 0:
            svg.path(sparkle_path(x, y, r * 2.2), fill="#FFF6D0", opacity=0.9)
        else:
            svg.circle(x, y, r * 0.6, fill="#FFF6D0", opacity=0.55 + 0.15 * (i % 3))
    return svg


def sleeper():
    """A crescent moon asleep on a cloud pillow, with a tiny star tucked in and three z's."""
    w, h = 460, 440
    svg = Svg(w, h)
    line = darker(MOON, 0.55)
    # The cloud pillow.
    cloud = "#F4EEFF"
    for cx, cy, r in [(120, 330, 70), (200, 300, 85), (290, 310, 80), (360, 335, 62), (230, 350, 75)]:
        svg.circle(cx, cy + 8, r, fill="#B9A8E0")
    for cx, cy, r in [(120, 330, 70), (200, 300, 85), (290, 310, 80), (360, 335, 62), (230, 350, 75)]:
        svg.circle(cx, cy, r - 3, fill=cloud)
    # The crescent: a big disc with a bite taken out towards the upper right.
    cx, cy, r = 205, 200, 140
    moon = (f"M{num(cx)} {num(cy - r)} A{r} {r} 0 1 0 {num(cx + r * 0.98)} {num(cy + r * 0.2)} "
            f"A{num(r * 0.86)} {num(r * 0.86)} 0 0 1 {num(cx)} {num(cy - r)} Z")
    svg.path(moon, fill=svg.soft(MOON, 0.4), stroke=line, stroke_width=OUTLINE_WIDTH + 1, stroke_linejoin="round")
    # Closed eye, a rosy cheek and a small smile, on the crescent's thick part.
    ex, ey = cx - 62, cy + 10
    svg.path(f"M{num(ex - 26)} {num(ey)} Q{num(ex)} {num(ey + 22)} {num(ex + 26)} {num(ey)}", fill="none", stroke=line,
             stroke_width=7, stroke_linecap="round")
    svg.ellipse(ex - 6, ey + 42, 22, 13, fill=PASTEL["rose"], opacity=0.6)
    svg.path(f"M{num(ex + 10)} {num(ey + 70)} Q{num(ex + 28)} {num(ey + 84)} {num(ex + 46)} {num(ey + 66)}", fill="none",
             stroke=line, stroke_width=6, stroke_linecap="round")
    # A night cap drooping over the top.
    svg.path(f"M{num(cx - 40)} {num(cy - r + 12)} Q{num(cx + 60)} {num(cy - r - 70)} {num(cx + 150)} {num(cy - r + 40)} "
             f"Q{num(cx + 60)} {num(cy - r + 10)} {num(cx + 10)} {num(cy - r + 40)} Z",
             fill=svg.soft(PASTEL["sky"], 0.3), stroke=darker(PASTEL["sky"], 0.55), stroke_width=OUTLINE_WIDTH, stroke_linejoin="round")
    svg.circle(cx + 152, cy - r + 46, 18, fill=WHITE, stroke=darker(PASTEL["sky"], 0.5), stroke_width=3)
    # Three z's rising to the right, drawn as strokes (no text in sprites).
    for i, (zx, zy, s) in enumerate([(360, 150, 22), (395, 100, 28), (425, 45, 34)]):
        svg.polyline([(zx - s / 2, zy - s / 2), (zx + s / 2, zy - s / 2), (zx - s / 2, zy + s / 2), (zx + s / 2, zy + s / 2)],
                     fill="none", stroke="#FFF6D0", stroke_width=4 + i * 1.5, stroke_linecap="round", stroke_linejoin="round")
    # A little star asleep in the crook of the moon.
    pts = star_points(300, 265, 34, 16)
    svg.poly(pts, fill=svg.soft(ACCENT["sun"], 0.4), stroke=darker(ACCENT["sun"], 0.5), stroke_width=3, stroke_linejoin="round")
    svg.path("M290 265 Q295 270 300 265 M302 265 Q307 270 312 265", fill="none", stroke=darker(ACCENT["sun"], 0.6),
             stroke_width=3, stroke_linecap="round")
    return svg


def save_button():
    """Save to Pictures: the gallery icon with a small arrow down into a tray."""
    size = 140
    svg = Svg(size, size)
    c = size / 2
    line = round_button(svg, c, c - 3, c - 6, ACCENT["leaf"])
    s = size * 0.34
    icon(svg, "gallery", c - 4, c - 12, s, line)
    ax, ay = c + 30, c + 20
    svg.circle(ax, ay, 22, fill=WHITE, stroke=line, stroke_width=4)
    svg.path(f"M{num(ax)} {num(ay - 12)} L{num(ax)} {num(ay + 8)} M{num(ax - 9)} {num(ay)} L{num(ax)} {num(ay + 9)} L{num(ax + 9)} {num(ay)}",
             fill="none", stroke=line, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    return svg


def ad_tag():
    """A small rounded tag the "Ad" text sits on."""
    svg = Svg(72, 40)
    svg.rect(2, 4, 68, 34, 12, fill=darker(OUTLINE, 0.3), opacity=0.5)
    svg.rect(2, 2, 68, 34, 12, fill=mix(OUTLINE, "#000000", 0.15), stroke=WHITE, stroke_width=3)
    return svg


def main():
    d = clean_group("parents")
    night_sky().save(f"{d}/night_sky.svg")
    sleeper().save(f"{d}/sleeper.svg")
    button("btn_grown_ups", "lock", PASTEL["lilac"], size=110).save(f"{d}/btn_grown_ups.svg")
    save_button().save(f"{d}/btn_save_pictures.svg")
    ad_tag().save(f"{d}/ad_tag.svg")


if __name__ == "__main__":
    main()
