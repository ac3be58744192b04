#!/usr/bin/env python3
"""Plays the web build in headless Chromium the way a child would, by taps alone:
the title shows (pixels checked), Play leads through the loading screen to the main menu,
the camera button saves a picture into IndexedDB, and after a browser restart the gallery
shows it; the page follows the window's size and explains a missing WebGL2.
Also prints figures: time to the first frame (game and bare WebGL2 page) and frame times.

    browser_check.py SITE BARE_SITE [--chromium PATH] [--shots DIR]

Exit status 0 when every check passed, 1 otherwise."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, Png  # noqa: E402

# The window the check uses, and where the game's view and interface sit inside it: the
# same fitting as the game's (a 1.5 to 1.75 view, 6.4 units high, 960 x 640 interface).
WIDTH, HEIGHT = 1280, 800
ASPECT, MAX_ASPECT, HALF_HEIGHT = 1.5, 1.75, 3.2
DATA = "/home/web_user/.local/share/tovrin-nail-spa"


class View:
    def __init__(self, w, h):
        aspect = min(max(w / h, ASPECT), MAX_ASPECT)
        if w / h > aspect:
            self.w, self.h = h * aspect, h
        else:
            self.w, self.h = w, w / aspect
        self.x, self.y = (w - self.w) / 2, (h - self.h) / 2
        self.half_width = HALF_HEIGHT * aspect

    def world(self, wx, wy):
        return (self.x + (wx / self.half_width + 1) / 2 * self.w, self.y + (1 - wy / HALF_HEIGHT) / 2 * self.h)

    def canvas(self, cx, cy):
        s = min(self.w / 960, self.h / 640)
        return (self.x + self.w / 2 + cx * s, self.y + self.h / 2 - cy * s)


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def serve(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    server = subprocess.Popen([sys.executable, os.path.join(here, "..", "..", "platform", "web", "serve.py"), folder, "0", "-q"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()  # "serving FOLDER on http://127.0.0.1:PORT/"
    return server, line.rsplit(" ", 1)[-1].strip()


def first_frame_ms(chromium, url, runs=3):
    """Milliseconds from navigation to the first frame the page drew, best of `runs`, each
    in a fresh browser (nothing cached)."""
    best = None
    for _ in range(runs):
        b = Browser(chromium, WIDTH, HEIGHT)
        try:
            b.page("Page.navigate", url=url)
            t = b.wait_for("self.Module && Module.firstFrameAt", 60)
        finally:
            b.close()
        if t:
            best = t if best is None else min(best, t)
    return best


def colourful(png, x0, y0, x1, y1):
    """How many distinct (coarse) colours a rectangle holds."""
    seen = set()
    for y in range(int(y0), int(y1), 4):
        for x in range(int(x0), int(x1), 4):
            r, g, b = png.pixel(x, y)
            seen.add((r >> 4, g >> 4, b >> 4))
    return len(seen)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("bare_site")
    ap.add_argument("--chromium", default="chromium")
    ap.add_argument("--shots", default=None, help="keep the screenshots here")
    args = ap.parse_args()
    shots = args.shots
    if shots:
        os.makedirs(shots, exist_ok=True)

    def save(name, data):
        if shots:
            with open(os.path.join(shots, name), "wb") as f:
                f.write(data)

    game_server, game_url = serve(args.site)
    bare_server, bare_url = serve(args.bare_site)
    profile = tempfile.TemporaryDirectory(prefix="nailspa-check-profile-")
    try:
        b = Browser(args.chromium, WIDTH, HEIGHT, profile=profile.name)
        b.page("Page.navigate", url=game_url + "index.html?log")
        first = b.wait_for("self.Module && Module.firstFrameAt", 60)
        if not check(first is not None, "the game drew its first frame"):
            print("page says:", b.evaluate("document.getElementById('message').textContent"))
            return 1
        w, h = b.evaluate("[innerWidth, innerHeight]")
        canvas_w, canvas_h = b.evaluate("[Module.canvas.width, Module.canvas.height]")
        check((canvas_w, canvas_h) == (w, h), f"the canvas fills the page ({canvas_w}x{canvas_h} in {w}x{h})")
        view = View(w, h)

        # The title: banner, hand and buttons have appeared by 4 s.
        time.sleep(4)
        title_png = b.screenshot()
        save("title.png", title_png)
        title = Png(title_png)
        px, py = view.world(0.55, -0.75)  # the Play button
        r, g, bl = title.pixel(int(px - 60), int(py))
        check(r > 200 and r > g + 40 and bl > g, f"the Play button is pink at its place ({r},{g},{bl})")
        check(colourful(title, view.x, view.y, view.x + view.w, view.y + view.h) > 40, "the title is drawn in many colours")
        if view.x >= 2:
            check(sum(title.pixel(int(view.x / 2), h // 2)) > 200, "the backdrop fills beside a view wider than the game's widest")

        # Play by touch, then the loading screen, then the main menu.
        b.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.touch(px, py)
        time.sleep(9)
        b.page("Runtime.evaluate", expression="Module.frameTimes = []")
        time.sleep(3)
        frame_ms = b.evaluate("Module.frameTimes")
        menu_png = b.screenshot()
        save("menu.png", menu_png)
        check(any("Loading The Desired Scene" in line for line in b.console_lines()), "a touch on Play went to the loading screen")
        menu = Png(menu_png)

        # Escape is the back key: in the menu it asks whether to leave.
        b.key("Escape", "Escape", 27)
        time.sleep(1.5)
        asking_png = b.screenshot()
        save("escape.png", asking_png)
        asking = Png(asking_png)
        x0, y0 = view.canvas(-250, 110)
        x1, y1 = view.canvas(250, 30)
        question = lambda png: sum(1 for y in range(int(y0), int(y1), 2) for x in range(int(x0), int(x1), 2)
                                   if sum(abs(c - t) for c, t in zip(png.pixel(x, y), (0xB0, 0x40, 0x7A))) < 60)
        check(question(asking) > question(menu) + 100, "Escape in the menu shows the leave question")
        b.tap(*view.canvas(95, -55))  # No
        time.sleep(1.5)

        # The camera button of the menu saves a picture, which reaches IndexedDB.
        saved_before = b.evaluate("Module.savedCount || 0")
        b.tap(*view.canvas(410, 170))  # the camera button
        pictures = b.wait_for(f"(() => {{ const found = []; const walk = (d) => {{ for (const n of FS.readdir(d)) {{"
                                  f" if (n === '.' || n === '..') continue; const p = d + '/' + n;"
                                  f" if (FS.isDir(FS.stat(p).mode)) walk(p); else if (n.endsWith('.png')) found.push(p); }} }};"
                                  f" walk('{DATA}'); return found.length ? found : null; }})()", 10) or []
        check(len(pictures) == 1, f"the camera button saved one picture in the menu ({pictures})")
        check(b.wait_for(f"(Module.savedCount || 0) > {saved_before}", 10) is not None, "the data folder was copied to IndexedDB")
        # The browser closes and starts again on the same profile; the picture must still
        # be there.
        b.close()
        b = Browser(args.chromium, WIDTH, HEIGHT, profile=profile.name)
        b.page("Page.navigate", url=game_url + "index.html")
        again = b.wait_for("self.Module && Module.firstFrameAt", 60)
        check(again is not None, "the game started again in a restarted browser")
        time.sleep(4)
        b.tap(*view.world(0.55, -0.75))
        time.sleep(12)
        b.tap(*view.canvas(265, 170))  # the gallery button
        time.sleep(1.5)
        gallery_png = b.screenshot()
        save("gallery.png", gallery_png)
        gallery = Png(gallery_png)
        x0, y0 = view.canvas(-250, 160)
        x1, y1 = view.canvas(250, -160)
        # The gallery dims the menu around its frame, and the frame holds the picture (an
        # empty one is plain white).
        corner = view.canvas(-420, -280)
        brightness = lambda png: sum(png.pixel(int(corner[0]), int(corner[1])))
        check(brightness(gallery) < brightness(menu) - 60, "after the restart the gallery opened over the dimmed menu")
        check(colourful(gallery, x0, y0, x1, y1) > 30, "after the restart the gallery shows the saved picture")
        # The page resizes with the window, and the game fits its view again: in a square
        # window the backdrop fills above and below the view.
        b.page("Emulation.setDeviceMetricsOverride", width=700, height=700, deviceScaleFactor=1, mobile=False)
        time.sleep(1)
        size = b.evaluate("[Module.canvas.width, Module.canvas.height]")
        check(size == [700, 700], f"the canvas follows the window to 700x700 ({size})")
        square_png = b.screenshot()
        save("square.png", square_png)
        square = Png(square_png)
        sv = View(700, 700)
        check(sum(square.pixel(350, int(sv.y / 2))) > 200 and colourful(square, 0, sv.y, 700, sv.y + sv.h) > 20,
              "a square window shows the game with its backdrop above and below")
        b.close()

        # Without WebGL2 the page says so instead of starting.
        plain = Browser(args.chromium, WIDTH, HEIGHT, extra_args=["--disable-3d-apis"])
        plain.page("Page.navigate", url=game_url + "index.html")
        said = plain.wait_for("(document.getElementById('message') || {}).textContent", 10, poll=0.2) or ""
        time.sleep(1)
        said = plain.evaluate("document.getElementById('message').textContent")
        started = plain.evaluate("!!(self.Module && Module.calledRun)")
        plain.close()
        check("needs WebGL2" in said and not started, f"without WebGL2 the page explains ({said!r})")

        # Figures.
        if frame_ms:
            frame_ms.sort()
            print(f"figure: menu frame time (game logic and drawing on the main thread): median {statistics.median(frame_ms):.2f} ms,"
                  f" 95th percentile {frame_ms[int(len(frame_ms) * 0.95) - 1]:.2f} ms over {len(frame_ms)} frames"
                  f" ({len(frame_ms) / 3:.0f} frames a second)")
        game_first = first_frame_ms(args.chromium, game_url + "index.html")
        bare_first = first_frame_ms(args.chromium, bare_url + "index.html")
        if game_first and bare_first:
            print(f"figure: first frame after navigation, best of 3: game {game_first:.0f} ms, bare WebGL2 page {bare_first:.0f} ms"
                  f" ({game_first / bare_first:.2f}x)")
        else:
            check(False, "first-frame times measured")
    finally:
        profile.cleanup()
        game_server.kill()
        bare_server.kill()
    print("browser check: " + ("passed" if not failures else f"{len(failures)} check(s) failed"))
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
