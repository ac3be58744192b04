#!/usr/bin/env python3
"""Builds content/sprites/particles/."""

import os

from palette import ACCENT, OUTLINE_WIDTH, PASTEL, WHITE
from svgkit import (Svg, clean_group, darker, drop_path, heart_path, lighter, mix, rounded_poly_path,
                    sparkle_path, star_points)

LW = OUTLINE_WIDTH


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


def main():
    build_particles()


if __name__ == "__main__":
    main()
