#!/usr/bin/env python3
"""Builds the interface sprites: content/sprites/{common,ads,title,menu,loading}/."""

import math
import os

from hand import hand_svg
from palette import ACCENT, OUTLINE, OUTLINE_WIDTH, PASTEL, WHITE
from svgkit import (Svg, button, clean_group, darker, drop_path, embed, heart_path, icon, lighter, mix,
                    num, panel, round_button, rounded_poly_path, sparkle_path, star_points)

LW = OUTLINE_WIDTH
BG_W, BG_H = 1120, 640
# Backdrops reach past the view to every window shape from 4:3 (7.2 units high) to 2.4:1
# (15.4 units wide); the middle BG_W x BG_H is the view's, drawn at (WIDE_DX, WIDE_DY).
WIDE_W, WIDE_H = 1560, 760
WIDE_DX, WIDE_DY = (WIDE_W - BG_W) // 2, (WIDE_H - BG_H) // 2


def o(c, t=0.5):
    return dict(stroke=darker(c, t), stroke_width=LW, stroke_linejoin="round")


# -- shared pieces -------------------------------------------------------------

def cloud(svg, x, y, s, op=1.0):
    svg.open(f"translate({num(x)} {num(y)}) scale({num(s)})", opacity=op)
    for cx, cy, r in ((0, 0, 40), (45, -18, 50), (95, 0, 38), (48, 14, 40)):
        svg.circle(cx, cy, r, fill=WHITE)
    svg.close()


def bottle_small(svg, x, y, col, s=1.0):
    """A little nail-polish bottle standing on (x, y)."""
    svg.open(f"translate({num(x)} {num(y)}) scale({num(s)})")
    svg.rect(-9, -78, 18, 34, 6, fill=svg.soft(OUTLINE, 0.6), **o(OUTLINE, 0.2))
    svg.rect(-24, -48, 48, 48, 14, fill=svg.soft(col, 0.35), **o(col))
    svg.rect(-16, -42, 7, 28, 3.5, fill=WHITE, opacity=0.6)
    svg.close()


def sparkles(svg, pts, col=WHITE, op=0.9):
    for x, y, r in pts:
        svg.path(sparkle_path(x, y, r), fill=col, opacity=op)


def cell(size=150, color=PASTEL["lavender"]):
    svg = Svg(size, size)
    line = darker(color, 0.5)
    svg.rect(6, 10, size - 12, size - 14, 30, fill=darker(color, 0.3))
    svg.rect(6, 4, size - 12, size - 14, 30, fill=svg.lin([(0, WHITE), (1, lighter(color, 0.3))]),
             stroke=line, stroke_width=LW)
    svg.rect(16, 14, size - 32, size - 34, 22, fill="none", stroke=color, stroke_width=4, opacity=0.8)
    return svg


def arrow_tab(direction):
    svg = Svg(100, 140)
    c = ACCENT["violet"]
    line = darker(c, 0.5)
    svg.rect(8, 12, 84, 122, 40, fill=darker(c, 0.4))
    svg.rect(8, 6, 84, 122, 40, fill=svg.soft(c, 0.5), stroke=line, stroke_width=LW)
    svg.ellipse(50, 30, 26, 10, fill=WHITE, opacity=0.35)
    icon(svg, direction, 50, 67, 36, line)
    return svg


# -- common -----------------------------------------------------------------------

def build_common():
    d = clean_group("common")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    save(button("btn_next", "next", ACCENT["leaf"]), "btn_next")
    save(button("btn_home", "home", ACCENT["ocean"]), "btn_home")
    save(button("btn_back", "back", ACCENT["violet"]), "btn_back")
    save(button("btn_close", "close", ACCENT["coral"], size=100, icon_scale=0.36), "btn_close")
    save(button("btn_camera", "camera", ACCENT["magenta"]), "btn_camera")
    save(button("btn_gallery", "gallery", ACCENT["sun"]), "btn_gallery")
    save(arrow_tab("next"), "gallery_arrow_next")
    save(arrow_tab("prev"), "gallery_arrow_prev")

    # the gallery frame: a picture frame with a see-through window of 640 x 427 (3:2) in the middle
    g = Svg(820, 580)
    c = PASTEL["pink"]
    line = darker(c, 0.55)
    fr = g.lin([(0, lighter(c, 0.4)), (1, c)])
    win = (90, 75, 640, 427)  # x, y, w, h of the picture window
    wx, wy, ww, wh = win
    # outer edge clockwise, window anticlockwise: the window stays see-through
    frame = (f"M60 10 L760 10 Q810 10 810 60 L810 510 Q810 560 760 560 L60 560 Q10 560 10 510 L10 60 Q10 10 60 10 Z "
           f"M{wx + 14} {wy} Q{wx} {wy} {wx} {wy + 14} L{wx} {wy + wh - 14} Q{wx} {wy + wh} {wx + 14} {wy + wh} "
           f"L{wx + ww - 14} {wy + wh} Q{wx + ww} {wy + wh} {wx + ww} {wy + wh - 14} L{wx + ww} {wy + 14} "
           f"Q{wx + ww} {wy} {wx + ww - 14} {wy} Z")
    g.path(frame, fill=darker(c, 0.35), opacity=0.6, transform="translate(0 8)")
    g.path(frame, fill=fr, stroke=line, stroke_width=LW)
    g.rect(wx - 10, wy - 10, ww + 20, wh + 20, 20, fill="none", stroke=WHITE, stroke_width=6, opacity=0.8)
    for i, (x, y) in enumerate(((40, 40), (780, 40), (40, 530), (780, 530))):
        col = (PASTEL["lemon"], PASTEL["mint"], PASTEL["sky"], PASTEL["lilac"])[i]
        g.path(heart_path(x, y, 16), fill=col, stroke=darker(col, 0.5), stroke_width=3)
    for x in range(130, 720, 70):
        g.circle(x, 42, 6, fill=WHITE, opacity=0.8)
        g.circle(x + 35, 532, 6, fill=WHITE, opacity=0.8)
    save(g, "gallery_frame")

    p = Svg(600, 400)
    panel(p, 10, 6, 580, 380, PASTEL["lilac"])
    save(p, "panel_soft")
    save(cell(), "cell")
    r = Svg(150, 150)
    c = PASTEL["lavender"]
    r.circle(75, 80, 68, fill=darker(c, 0.3))
    r.circle(75, 74, 66, fill=r.lin([(0, WHITE), (1, lighter(c, 0.3))]), stroke=darker(c, 0.5), stroke_width=LW)
    r.circle(75, 74, 56, fill="none", stroke=c, stroke_width=4, opacity=0.8)
    save(r, "cell_round")
    w = Svg(100, 100)
    w.rect(0, 0, 100, 100, fill=WHITE)
    save(w, "pixel_white")


# -- ads ------------------------------------------------------------------------

def build_ads():
    d = clean_group("ads")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    for name, col in (("lock", "#B9B2CC"), ("video", ACCENT["sun"])):
        s = Svg(80, 80)
        s.circle(40, 42, 36, fill=darker(col, 0.35))
        s.circle(40, 40, 35, fill=s.soft(col, 0.45), stroke=darker(col, 0.55), stroke_width=3)
        icon(s, name, 40, 42, 22, darker(col, 0.6))
        save(s, "icon_" + name)


# -- title ------------------------------------------------------------------------

def rainbow(svg, cx, cy, r, width):
    cols = [ACCENT["coral"], ACCENT["sun"], PASTEL["lemon"], ACCENT["leaf"], ACCENT["ocean"], ACCENT["violet"]]
    for i, c in enumerate(cols):
        rr = r - i * width
        svg.path(f"M{num(cx - rr)} {num(cy)} A{num(rr)} {num(rr)} 0 0 1 {num(cx + rr)} {num(cy)}",
                 fill="none", stroke=lighter(c, 0.35), stroke_width=width + 1)


def bg_title():
    s = Svg(WIDE_W, WIDE_H)
    s.rect(0, 0, WIDE_W, WIDE_H, fill=s.lin([(0, PASTEL["lavender"]), (0.6, PASTEL["pink"]), (1, PASTEL["peach"])]))
    # far clouds at the sides, seen on wide windows
    cloud(s, 70, 200, 1.1, 0.8)
    cloud(s, WIDE_W - 90, 230, 1.2, 0.8)
    s.open(f"translate({WIDE_DX} {WIDE_DY})")
    s.circle(560, 330, 420, fill=s.rad([(0, WHITE, 0.7), (1, WHITE, 0)]))
    rainbow(s, 560, 520, 520, 26)
    cloud(s, 90, 520, 1.6)
    cloud(s, 860, 540, 1.8)
    cloud(s, 160, 120, 0.9, 0.8)
    cloud(s, 900, 110, 1.0, 0.8)
    s.close()
    ground = 560 + WIDE_DY
    s.rect(0, ground, WIDE_W, WIDE_H - ground, fill=s.lin([(0, PASTEL["mint"]), (1, darker(PASTEL["mint"], 0.15))]))
    for i, x in enumerate(range(30 + WIDE_DX % 90 - 90, WIDE_W + 90, 90)):
        col = (PASTEL["rose"], PASTEL["lemon"], PASTEL["sky"])[i % 3]
        y = ground + 30 + (i % 2) * 16
        s.circle(x, y, 9, fill=col, stroke=darker(col, 0.4), stroke_width=2)
        s.circle(x, y, 3.5, fill=WHITE)
    s.open(f"translate({WIDE_DX} {WIDE_DY})")
    for i, (x, y, r) in enumerate(((70, 300, 18), (1040, 280, 22), (330, 60, 14), (780, 50, 16), (990, 420, 12))):
        col = (PASTEL["rose"], ACCENT["magenta"], PASTEL["lilac"])[i % 3]
        s.path(heart_path(x, y, r), fill=col, opacity=0.8)
    sparkles(s, [(240, 250, 16), (880, 250, 18), (560, 40, 14), (420, 180, 10), (700, 190, 12)])
    s.close()
    return s


def title_hand():
    s = Svg(320, 400)
    h = hand_svg(painted=[ACCENT["magenta"], ACCENT["sun"], ACCENT["ocean"], ACCENT["leaf"], ACCENT["violet"]])
    embed(s, h, "scale(0.8)")
    sparkles(s, [(40, 60, 20), (290, 40, 16), (286, 170, 12)], col=ACCENT["sun"], op=1)
    return s


def banner():
    s = Svg(720, 200)
    c = ACCENT["magenta"]
    line = darker(c, 0.5)
    # ribbon tails behind the plate
    for sx in (1, -1):
        x0 = 360 + sx * 300
        s.path(rounded_poly_path([(x0, 70), (x0 + sx * 50, 70), (x0 + sx * 30, 115), (x0 + sx * 50, 160), (x0 - sx * 30, 160)], 8),
               fill=darker(c, 0.2), stroke=line, stroke_width=LW)
    s.rect(40, 18, 640, 154, 70, fill=darker(c, 0.4))
    s.rect(40, 10, 640, 154, 70, fill=s.lin([(0, lighter(c, 0.45)), (1, c)]), stroke=line, stroke_width=LW)
    s.rect(58, 26, 604, 122, 56, fill="none", stroke=WHITE, stroke_width=4, opacity=0.7)
    s.ellipse(360, 40, 250, 14, fill=WHITE, opacity=0.3)
    for x in (70, 650):
        s.path(sparkle_path(x, 86, 14), fill=ACCENT["sun"])
    return s


def build_title():
    d = clean_group("title")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    save(bg_title(), "bg_title")
    save(title_hand(), "title_hand")
    save(button("btn_play", "play", ACCENT["magenta"], size=220, icon_scale=0.38), "btn_play")
    save(button("btn_rate", "star", ACCENT["sun"]), "btn_rate")
    save(button("btn_more", "grid", ACCENT["ocean"]), "btn_more")
    save(banner(), "banner")
    # A plain black cover: a few pixels, stretched over the screen by the scene's size field,
    # rather than a full-screen raster of one colour.
    b = Svg(8, 8)
    b.rect(0, 0, 8, 8, fill="#000000")
    save(b, "black_bg")


# -- menu -----------------------------------------------------------------------

def bg_menu():
    s = Svg(WIDE_W, WIDE_H)
    dx, dy = WIDE_DX, WIDE_DY
    # striped salon wallpaper
    s.rect(0, 0, WIDE_W, WIDE_H, fill=PASTEL["pink"])
    for x in range(dx % 80 - 80, WIDE_W, 80):
        s.rect(x, 0, 40, 470 + dy, fill=lighter(PASTEL["pink"], 0.4))
    for x in range((dx + 40) % 160 - 160, WIDE_W, 160):
        s.path(heart_path(x + 20, 60 + dy, 10), fill=WHITE, opacity=0.6)
    s.open(f"translate({dx} {dy})")
    # a window with sky on the left, a mirror on the right
    s.rect(70, 90, 230, 250, 110, fill=s.lin([(0, PASTEL["sky"]), (1, PASTEL["aqua"])]), stroke=darker(PASTEL["peach"], 0.4), stroke_width=14)
    cloud(s, 120, 240, 0.7)
    s.line(185, 92, 185, 338, stroke=darker(PASTEL["peach"], 0.4), stroke_width=10)
    s.ellipse(960, 210, 110, 140, fill=s.lin([(0, lighter(PASTEL["lavender"], 0.6)), (1, PASTEL["lavender"])]),
              stroke=ACCENT["sun"], stroke_width=16)
    s.path("M905 150 Q920 110 960 100", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round")
    # a shelf of polish bottles, clear of the play button at its left and the gallery
    # button at its right
    s.rect(470, 200, 290, 20, 8, fill=s.soft(PASTEL["peach"], 0.3), **o(PASTEL["peach"]))
    for i, col in enumerate((ACCENT["coral"], ACCENT["sun"], ACCENT["leaf"], ACCENT["ocean"], ACCENT["violet"])):
        bottle_small(s, 503 + i * 56, 200, col, 0.85)
    s.close()
    # floor
    s.rect(0, 470 + dy, WIDE_W, WIDE_H - 470 - dy, fill=s.lin([(0, PASTEL["lilac"]), (1, darker(PASTEL["lilac"], 0.15))]))
    s.rect(-10, 462 + dy, WIDE_W + 20, 16, fill=WHITE, stroke=darker(PASTEL["lilac"], 0.4), stroke_width=3)
    for x in range((dx - 40) % 140 - 140, WIDE_W, 140):
        s.ellipse(x + 70, 560 + dy, 50, 14, fill=WHITE, opacity=0.2)
    sparkles(s, [(330 + dx, 60 + dy, 14), (800 + dx, 360 + dy, 12), (860 + dx, 60 + dy, 12)])
    return s


def promo(kind):
    s = Svg(300, 200)
    base = {"cupcake": PASTEL["pink"], "unicorn": PASTEL["lilac"], "beach": PASTEL["sky"]}[kind]
    line = darker(base, 0.55)
    s.rect(4, 4, 292, 192, 28, fill=s.lin([(0, lighter(base, 0.5)), (1, base)]), stroke=line, stroke_width=LW)
    if kind == "cupcake":
        c = PASTEL["peach"]
        s.path("M100 120 L200 120 L186 180 L114 180 Z", fill=s.soft(c, 0.2), **o(c))
        for x in (124, 150, 176):
            s.line(x, 124, x - (x - 150) * 0.1, 176, stroke=darker(c, 0.3), stroke_width=4)
        f = PASTEL["rose"]
        s.path("M92 124 Q84 92 116 88 Q112 52 150 54 Q188 52 184 88 Q216 92 208 124 Z", fill=s.soft(f, 0.4), **o(f))
        s.circle(150, 46, 14, fill=ACCENT["coral"], **o(ACCENT["coral"]))
        s.circle(146, 42, 4, fill=WHITE, opacity=0.8)
        for i, (x, y) in enumerate(((120, 100), (140, 80), (168, 96), (186, 110), (160, 114))):
            s.rect(x - 6, y - 2, 12, 5, 2.5, fill=(ACCENT["sun"], ACCENT["leaf"], ACCENT["ocean"])[i % 3],
                   transform=f"rotate({(i * 37) % 90 - 45} {x} {y})")
        sparkles(s, [(50, 50, 14), (250, 60, 12), (240, 150, 10)])
    elif kind == "unicorn":
        rainbow(s, 150, 200, 140, 12)
        w = WHITE
        s.path("M110 190 Q100 120 140 100 Q150 70 180 80 Q220 95 215 130 Q214 150 196 152 Q180 150 178 140 "
               "Q170 160 180 190 Z", fill=w, **o(PASTEL["lilac"], 0.6))
        s.path(rounded_poly_path([(164, 88), (190, 34), (182, 92)], 4), fill=ACCENT["sun"], **o(ACCENT["sun"]))
        for i, col in enumerate((PASTEL["pink"], PASTEL["sky"], PASTEL["mint"])):
            s.path(f"M{146 - i * 12} {92 + i * 14} Q{112 - i * 14} {100 + i * 22} {118 - i * 12} {150 + i * 12}",
                   fill="none", stroke=col, stroke_width=14, stroke_linecap="round")
        s.circle(190, 118, 5, fill=OUTLINE)
        s.circle(204, 134, 6, fill=PASTEL["rose"], opacity=0.7)
        sparkles(s, [(50, 50, 14), (250, 40, 12), (260, 150, 10)], col=WHITE)
    else:
        s.circle(240, 54, 28, fill=ACCENT["sun"], **o(ACCENT["sun"], 0.3))
        cloud(s, 40, 50, 0.45)
        s.path("M6 110 Q80 96 150 110 Q220 124 294 108 L294 150 L6 150 Z", fill=s.soft(ACCENT["ocean"], 0.4))
        s.path("M30 118 Q50 112 70 118 M190 126 Q210 120 230 126", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round")
        s.path("M6 150 Q150 128 294 150 L294 180 Q294 192 272 192 L28 192 Q6 192 6 180 Z", fill=s.soft(PASTEL["lemon"], 0.3))
        s.line(100, 180, 120, 80, stroke=darker(PASTEL["peach"], 0.4), stroke_width=6, stroke_linecap="round")
        s.path("M60 92 Q120 40 180 70 Q124 66 60 92 Z", fill=ACCENT["coral"], **o(ACCENT["coral"], 0.3))
        s.path("M120 80 Q150 56 180 70 Z", fill=WHITE, opacity=0.7)
        s.path(star_path_str(220, 172, 14), fill=ACCENT["coral"], **o(ACCENT["coral"], 0.3))
        s.ellipse(60, 176, 18, 8, fill=PASTEL["pink"], **o(PASTEL["pink"]))
    s.rect(4, 4, 292, 192, 28, fill="none", stroke=line, stroke_width=LW)
    return s


def star_path_str(x, y, r):
    return rounded_poly_path(star_points(x, y, r, r * 0.45), 3)


def exit_panel():
    s = Svg(640, 420)
    line = panel(s, 10, 8, 620, 392, PASTEL["lilac"])
    # a little waving heart on top; the question is written by the interface
    s.path(heart_path(320, 40, 26), fill=ACCENT["magenta"], stroke=darker(ACCENT["magenta"], 0.5), stroke_width=LW)
    s.circle(312, 32, 5, fill=WHITE, opacity=0.8)
    return s


def build_menu():
    d = clean_group("menu")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    save(bg_menu(), "bg_menu")
    save(button("btn_play", "play", ACCENT["magenta"], size=220, icon_scale=0.38), "btn_play")
    save(button("btn_rate", "star", ACCENT["sun"]), "btn_rate")
    save(button("btn_more", "grid", ACCENT["ocean"]), "btn_more")
    save(button("btn_privacy", "shield", ACCENT["leaf"], size=110), "btn_privacy")
    save(exit_panel(), "exit_panel")
    save(button("btn_yes", "yes", ACCENT["leaf"], size=130), "btn_yes")
    save(button("btn_no", "no", ACCENT["coral"], size=130), "btn_no")
    save(button("btn_rate_star", "star", ACCENT["sun"], size=130), "btn_rate_star")
    save(button("btn_more_fun", "gamepad", ACCENT["violet"], size=130), "btn_more_fun")
    for i, kind in enumerate(("cupcake", "unicorn", "beach")):
        save(promo(kind), f"promo_{i + 1}")
    save(button("promo_close", "close", ACCENT["coral"], size=64, icon_scale=0.36), "promo_close")


# -- loading ----------------------------------------------------------------------

BAR_W, BAR_H, BAR_INSET = 640, 80, 12


def build_loading():
    d = clean_group("loading")
    save = lambda s, n: s.save(os.path.join(d, n + ".svg"))
    s = Svg(WIDE_W, WIDE_H)
    s.rect(0, 0, WIDE_W, WIDE_H, fill=s.lin([(0, PASTEL["lavender"]), (1, PASTEL["lilac"])]))
    # the dots' lattice of the view, carried out to the wide backdrop's edges
    for j in range(-1, 11):
        for i in range(-4, 21):
            x, y = 35 + i * 72 + (j % 2) * 36 + WIDE_DX, 30 + j * 72 + WIDE_DY
            if -12 < x < WIDE_W + 12 and -12 < y < WIDE_H + 12:
                s.circle(x, y, 10, fill=WHITE, opacity=0.35)
    s.open(f"translate({WIDE_DX} {WIDE_DY})")
    s.circle(560, 300, 330, fill=s.rad([(0, WHITE, 0.6), (1, WHITE, 0)]))
    # the bottles stay inside the narrowest window's view (4:3 shows x 80..1040 of the middle)
    for i, (x, y, col) in enumerate(((170, 540, ACCENT["magenta"]), (950, 540, ACCENT["ocean"]), (955, 110, ACCENT["sun"]),
                                     (165, 100, ACCENT["leaf"]))):
        bottle_small(s, x, y, col, 1.1)
    sparkles(s, [(300, 120, 16), (820, 140, 14), (260, 500, 12), (860, 500, 14)])
    s.close()
    save(s, "bg_loading")
    f = Svg(BAR_W, BAR_H)
    c = PASTEL["lilac"]
    f.rect(2, 6, BAR_W - 4, BAR_H - 8, (BAR_H - 8) / 2, fill=darker(c, 0.4))
    f.rect(2, 2, BAR_W - 4, BAR_H - 8, (BAR_H - 8) / 2, fill=WHITE, stroke=darker(c, 0.55), stroke_width=LW)
    # the inner track the fill covers: BAR_INSET px in from every side of the frame
    iw, ih = BAR_W - 2 * BAR_INSET, BAR_H - 2 * BAR_INSET
    f.rect(BAR_INSET, BAR_INSET, iw, ih, ih / 2, fill=lighter(c, 0.5))
    save(f, "bar_frame")
    b = Svg(iw, ih)
    col = ACCENT["magenta"]
    b.rect(0, 0, iw, ih, ih / 2, fill=b.lin([(0, lighter(col, 0.45)), (1, col)]))
    b.rect(ih / 2, 8, iw - ih, 10, 5, fill=WHITE, opacity=0.45)
    for x in range(40, iw - 20, 60):
        b.circle(x, ih / 2 + 6, 5, fill=WHITE, opacity=0.5)
    save(b, "bar_fill")


def main():
    build_common()
    build_ads()
    build_title()
    build_menu()
    build_loading()


if __name__ == "__main__":
    main()
