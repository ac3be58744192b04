#!/usr/bin/env python3
"""Plays the web build in headless Chromium as a child on a tablet would, by touch alone
(Escape stands for the back key): the page installs (manifest, service worker), the title
shows, a touch on Play starts the sound and leads through the loading screen to the main
menu, the game sleeps while its tab is hidden, the camera button saves a picture, "Yes" on
the leave question says goodbye and a touch plays again, the game starts offline after a
browser restart and its gallery shows the picture, two fingers hold the room's two arrows,
the page fills tablet shapes and asks for a portrait tablet to be turned, and a browser
without WebGL2 is told so. Then prints figures: download sizes, time to the first frame
(game and a bare WebGL2 page, on the loopback and on a 20 Mbit/s line) and frame rates.

    browser_check.py SITE BARE_SITE [--chromium PATH] [--shots DIR]

Exit status 0 when every check passed, 1 otherwise."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, Png  # noqa: E402
import page_faults  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "content", "scenes")
# The tablet: 1280 x 800 CSS pixels at two device pixels each.
WIDTH, HEIGHT, DPR = 1280, 800, 2
DATA = "/home/web_user/.local/share/tovrin-nail-spa"
# Generous: a loaded machine renders the page at a few frames a second.
SLOW = 60


def scene_camera(name):
    """The main camera's fields in a scene file (JSON with // comments)."""
    with open(os.path.join(SCENES, name + ".json")) as f:
        text = re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*', lambda m: m.group(1) or "", f.read())
    stack = list(json.loads(text)["objects"])
    while stack:
        o = stack.pop()
        for c in o.get("components", []):
            if c.get("type") == "Camera":
                return c
        stack.extend(o.get("children", []))
    raise ValueError(f"{name}: no camera")


class View:
    """Where a scene's view and its 960 x 640 interface sit in a w x h page (the game's own
    fitting: the camera's aspect, widened up to its max_aspect, then bars)."""

    def __init__(self, w, h, scene="TitleScene"):
        cam = scene_camera(scene)
        half_height = cam.get("orthographic_size", 5)
        lo = cam.get("aspect", 1.5)
        hi = max(cam.get("max_aspect", lo), lo)
        aspect = min(max(w / h, lo), hi)
        if cam.get("stretch_to_fit"):
            aspect = w / h
        if w / h > aspect:
            self.w, self.h = h * aspect, h
        else:
            self.w, self.h = w, w / aspect
        self.x, self.y = (w - self.w) / 2, (h - self.h) / 2
        self.half_width, self.half_height = half_height * aspect, half_height

    def world(self, wx, wy):
        return (self.x + (wx / self.half_width + 1) / 2 * self.w, self.y + (1 - wy / self.half_height) / 2 * self.h)

    def canvas(self, cx, cy):
        s = min(self.w / 960, self.h / 640)
        return (self.x + self.w / 2 + cx * s, self.y + self.h / 2 - cy * s)


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def serve(folder, port=0):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "platform", "web", "serve.py"), folder, str(port), "-q"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()  # "serving FOLDER on http://127.0.0.1:PORT/"
    return server, line.rsplit(" ", 1)[-1].strip()


def tablet(chromium, w=WIDTH, h=HEIGHT, dpr=DPR, **kw):
    """A browser that behaves as a touch tablet of w x h CSS pixels."""
    b = Browser(chromium, w, h, **kw)
    shape(b, w, h, dpr)
    b.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return b


def shape(b, w, h, dpr):
    b.page("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=dpr, mobile=True,
           screenOrientation={"type": "portraitPrimary" if h > w else "landscapePrimary", "angle": 0 if h > w else 90})
    b.size, b.dpr = (w, h), dpr


def shot(b, x=0, y=0, w=None, h=None):
    """The page (or a part of it) as a PNG of its CSS pixels, whatever the pixel ratio."""
    w = w or b.size[0]
    h = h or b.size[1]
    data = b.screenshot(clip=(x, y, w, h, 1 / b.dpr))
    return data, Png(data)


def wait_pixel(b, x, y, test, timeout=SLOW):
    """Polls one CSS pixel until test(rgb) holds; the last colour seen and whether it did."""
    end = time.monotonic() + timeout
    rgb = None
    while time.monotonic() < end:
        rgb = shot(b, int(x), int(y), 1, 1)[1].pixel(0, 0)
        if test(rgb):
            return rgb, True
        time.sleep(0.2)
    return rgb, False


def where(b, name, timeout=10):
    """Where the named object stands, in CSS pixels, asked of the running game; None when
    it is not in the scene."""
    b.evaluate(f"Module.where = undefined; Module.whereAsked = {json.dumps(name)}; 0")
    answer = b.wait_for("Module.where === undefined ? '' : JSON.stringify(Module.where)", timeout)
    xy = json.loads(answer) if answer else None
    if not xy:
        return None
    scale = b.evaluate("Module.canvas.width / Module.canvas.clientWidth")
    return xy[0] / scale, xy[1] / scale


def colourful(png, x0, y0, x1, y1):
    """How many distinct (coarse) colours a rectangle holds."""
    seen = set()
    for y in range(int(y0), int(y1), 4):
        for x in range(int(x0), int(x1), 4):
            r, g, b = png.pixel(x, y)
            seen.add((r >> 4, g >> 4, b >> 4))
    return len(seen)


def pink(rgb):
    r, g, b = rgb
    return r > 200 and r > g + 40 and b > g


def shift(row_a, row_b, most=160):
    """How far (pixels, + to the right) the picture in row_b moved from row_a."""
    n = len(row_a)
    best, best_err = 0, None
    for s in range(-most, most + 1):
        lo, hi = max(0, s), min(n, n + s)
        err = sum(abs(row_b[x] - row_a[x - s]) for x in range(lo, hi, 2)) / max(1, (hi - lo) // 2)
        if best_err is None or err < best_err:
            best, best_err = s, err
    return best


def grey_row(b, y):
    png = shot(b, 0, int(y), b.size[0], 1)[1]
    return [sum(png.pixel(x, 0)) for x in range(png.width)]


def audio_state(b):
    return b.evaluate("(self.Module && Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")


def frames(b):
    return b.evaluate("Module.frameTimes ? Module.frameTimes.length : -1")


def start(b, url, scene="TitleScene"):
    """Navigates and waits for the game's first frame and for `scene` to be on show (in the
    new page: the old one answers until the new one has replaced it)."""
    b.evaluate("window.nailspaLeaving = true; 0")
    b.page("Page.navigate", url=url)
    first = b.wait_for("!window.nailspaLeaving && self.Module && Module.firstFrameAt", SLOW)
    on = first is not None and b.wait_for(f"self.Module && Module.scene === {json.dumps(scene)}", SLOW) is not None
    return first, on


def play_to_menu(b, until="MainScene"):
    """A touch on the title's Play button once it has faded in; True once the menu (or the
    scene `until`) shows."""
    view = View(*b.size)
    px, py = view.world(0.55, -0.75)  # the Play button
    rgb, ok = wait_pixel(b, px - 60, py, pink)
    check(ok, f"the Play button is pink at its place ({rgb})")
    b.touch(px, py)
    return b.wait_for(f"Module.scene === {json.dumps(until)}", SLOW) is not None


def first_frame_ms(chromium, url, runs=3, line=None):
    """Milliseconds from navigation to the first frame the page drew, best of `runs`, each
    in a fresh browser (nothing cached). `line`: (bytes a second, latency ms) of an emulated
    network. Also gives the loaded fractions the page showed on the way, sampled."""
    best, seen, ready = None, [], None
    for _ in range(runs):
        b = Browser(chromium, WIDTH, HEIGHT)
        try:
            if line:
                b.page("Network.enable")
                b.page("Network.emulateNetworkConditions", offline=False, latency=line[1],
                       downloadThroughput=line[0], uploadThroughput=line[0])
            b.page("Page.navigate", url=url)
            end, t = time.monotonic() + SLOW, None
            while time.monotonic() < end:
                t, f = b.evaluate("self.Module ? [Module.firstFrameAt || 0, Module.loadedFraction] : [0, null]")
                if f is not None:
                    seen.append(f)
                if t:
                    break
                time.sleep(0.1)
            r = b.evaluate("self.Module && Module.runtimeAt || 0") if t else 0
        finally:
            b.close()
        if t and (best is None or t < best):
            best, ready = t, r
    return best, seen, ready


# What the game logs when a scene names a file it cannot find.
MISSING = re.compile(r'no sprite "|no sound "|: no file ')


def missing_files(b):
    return [line for line in b.console_lines() if MISSING.search(line)]


def loading_waits_for_the_rest(chromium, url):
    """The later scenes' content held back by the browser: the title plays, the loading
    screen fills its bar and waits, and leads on to the menu, with every file found, once
    the content is let through."""
    b = tablet(chromium)
    try:
        b.page("Fetch.enable", patterns=[{"urlPattern": "*nailspa-more.data*", "requestStage": "Request"}])
        first, on_title = start(b, url + "index.html?nosw&log")
        # Asked for once the title is drawn.
        held, end = [], time.monotonic() + 20
        while not held and time.monotonic() < end:
            b.evaluate("0")  # takes in the browser's events
            held = [e for e in b.events if e.get("method") == "Fetch.requestPaused"]
            time.sleep(0.1)
        if not check(first is not None and on_title and held, "the title started with the later content held back"):
            return
        in_loading = play_to_menu(b, until="LoadingScene")
        time.sleep(8)  # the bar fills in five seconds
        waiting = in_loading and b.evaluate("Module.scene") == "LoadingScene" and b.evaluate("Module.contentArrived") is False
        b.page("Fetch.continueRequest", requestId=held[0]["params"]["requestId"])
        menu = b.wait_for("Module.scene === 'MainScene'", SLOW) is not None
        missing = missing_files(b)
        check(waiting and menu and not missing,
              "the loading screen waited for the later content and then led to the menu, every file found"
              f" (waited: {waiting}, menu: {menu}, missing: {missing[:3]})")
    finally:
        b.close()


def site_sizes(site):
    """{file: {"raw": bytes, "gzip": bytes, "brotli": bytes}}; a file with no compressed copy
    goes as it is."""
    sizes = {}
    for f in sorted(os.listdir(site)):
        base, ext = os.path.splitext(f)
        kind = {".br": "brotli", ".gz": "gzip"}.get(ext)
        if kind is None:
            sizes.setdefault(f, {})["raw"] = os.path.getsize(os.path.join(site, f))
        else:
            sizes.setdefault(base, {})[kind] = os.path.getsize(os.path.join(site, f))
    for per in sizes.values():
        for kind in ("gzip", "brotli"):
            per.setdefault(kind, per.get("raw", 0))
    return sizes


def print_sizes(site):
    sizes = site_sizes(site)
    total = {kind: sum(per[kind] for per in sizes.values()) for kind in ("raw", "gzip", "brotli")}
    print(f"figure: download raw {total['raw'] / 1e6:.2f} MB, gzip {total['gzip'] / 1e6:.2f} MB, brotli {total['brotli'] / 1e6:.2f} MB")
    big = [(f, per) for f, per in sizes.items() if per["raw"] >= 10000]
    print("figure: per file (raw / gzip / brotli KB): " +
          ", ".join(f"{f} {per['raw'] / 1e3:.0f} / {per['gzip'] / 1e3:.0f} / {per['brotli'] / 1e3:.0f}" for f, per in big))


def start_figures(chromium, game_url, bare_url, runs=5):
    """First frames of the game and of the bare page, loaded in turn (so that a busy machine
    weighs on both alike), each in a fresh browser: medians and best."""
    game, bare, ready = [], [], []
    for _ in range(runs):
        t, _, r = first_frame_ms(chromium, game_url + "index.html?nosw", runs=1)
        if t:
            game.append(t)
            ready.append(r)
        t, _, _ = first_frame_ms(chromium, bare_url + "index.html", runs=1)
        if t:
            bare.append(t)
    if not (game and bare):
        check(False, "first-frame times measured")
        return
    g, br = statistics.median(game), statistics.median(bare)
    print(f"figure: first frame after navigation, median of {len(game)}: game {g:.0f} ms, bare WebGL2 page {br:.0f} ms"
          f" ({g / br:.2f}x; best {min(game):.0f} and {min(bare):.0f} ms); the game's code and content were in at"
          f" {statistics.median(ready):.0f} ms (median)")


def menu_fps(b, seconds=3):
    b.evaluate("Module.frameTimes = []; 0")
    time.sleep(seconds)
    ft = sorted(b.evaluate("Module.frameTimes"))
    return ft, len(ft) / seconds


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
    port = int(game_url.rstrip("/").rsplit(":", 1)[-1])
    bare_server, bare_url = serve(args.bare_site)
    profile = tempfile.TemporaryDirectory(prefix="nailspa-check-profile-")
    b = None
    try:
        # A fresh tablet, first visit.
        b = tablet(args.chromium, profile=profile.name)
        first, on_title = start(b, game_url + "index.html?log")
        if not check(first is not None and on_title, "the game drew its first frame, on the title"):
            print("page says:", b.evaluate("document.getElementById('message').textContent"))
            return 1
        check(b.evaluate("Module.loadedFraction") == 1 and not b.evaluate("document.getElementById('loading').classList.contains('shown')"),
              "the loading bar filled and went away")
        size = b.evaluate("[Module.canvas.width, Module.canvas.height]")
        check(size == [WIDTH * DPR, HEIGHT * DPR], f"the canvas has a pixel for each device pixel ({size} for {WIDTH}x{HEIGHT} at {DPR}x)")

        # Installable: the manifest parses with no errors, and the browser would install it.
        manifest = b.page("Page.getAppManifest")
        fields = json.loads(manifest.get("data") or "{}")
        check(not manifest.get("errors") and fields.get("display") == "fullscreen" and fields.get("orientation") == "landscape",
              f"the manifest: full screen, landscape, no errors ({manifest.get('errors')})")
        sw = b.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 20)
        check(sw is not None, "the service worker is active")
        errors = b.page("Page.getInstallabilityErrors").get("installabilityErrors")
        check(errors == [], f"installable ({errors})")


        # Sound waits for a finger; a touch on Play starts it and leads to the menu.
        before = audio_state(b)
        in_menu = play_to_menu(b)
        check(before == "suspended" and b.wait_for("Module.SDL2.audioContext.state === 'running'", 5) is not None,
              f"the sound starts with the first touch ({before} before, {audio_state(b)} after)")
        check(b.evaluate("!!document.fullscreenElement"), "the first touch asked for the whole screen")
        check(any("Loading The Desired Scene" in line for line in b.console_lines()) and in_menu,
              "a touch on Play went through the loading screen to the menu")
        missing = missing_files(b)
        check(not missing, f"the title, the loading screen and the menu found every file they name ({missing[:3]})")
        frame_ms, fps = menu_fps(b)
        menu_png, menu = shot(b)
        save("menu.png", menu_png)

        # Hidden, the game sleeps: no frames, no sound; shown again, it goes on.
        other = b.call("Target.createTarget", url="about:blank")["targetId"]
        b.call("Target.activateTarget", targetId=other)
        hidden = b.wait_for("document.hidden", 5) is not None
        time.sleep(0.3)
        n0 = frames(b)
        time.sleep(1.5)
        n1 = frames(b)
        quiet = audio_state(b)
        b.call("Target.activateTarget", targetId=b.target)
        b.call("Target.closeTarget", targetId=other)
        b.wait_for("!document.hidden", 5)
        awake = b.wait_for(f"Module.frameTimes.length > {n1 + 3}", 10) is not None
        check(hidden and n1 == n0 and quiet == "suspended", f"hidden, the game drew nothing and was silent ({n1 - n0} frames, sound {quiet})")
        check(awake and b.wait_for("Module.SDL2.audioContext.state === 'running'", 5) is not None and b.evaluate("Module.scene") == "MainScene",
              "shown again, it went on in the menu with its sound")

        # The page losing the focus (the address bar, a pop-up) while shown: play goes on.
        n0 = frames(b)
        b.evaluate("window.dispatchEvent(new FocusEvent('blur')); 0")
        check(b.wait_for(f"Module.frameTimes.length > {n0 + 5}", 10) is not None, "a page that lost the focus plays on")
        b.evaluate("window.dispatchEvent(new FocusEvent('focus')); 0")

        # What only a page gets wrong: links from the gate, a pause that holds the page,
        # banners beside the view (tests/web/page_faults.py).
        page_faults.gate_link_opens_in_release(b, check, where, lambda b: b.evaluate("Module.canvas.width / Module.canvas.clientWidth"))
        page_faults.privacy_page_served(b, check, where, lambda b: b.evaluate("Module.canvas.width / Module.canvas.clientWidth"))
        page_faults.paused_page_answers(b, check, frames)
        page_faults.banner_in_view(b, check, shape, shot, lambda w, h: View(w, h, "MainScene"), [(1000, 900), (2100, 900)])
        shape(b, WIDTH, HEIGHT, DPR)
        time.sleep(1)

        # Escape is the back key: in the menu it asks whether to leave.
        view = View(*b.size, "MainScene")
        # A child's press of the back key lasts a few tenths of a second.
        b.key("Escape", "Escape", 27, hold=0.3)
        x0, y0 = view.canvas(-250, 110)
        x1, y1 = view.canvas(250, 30)
        question = lambda png: sum(1 for y in range(int(y0), int(y1), 2) for x in range(int(x0), int(x1), 2)
                                   if sum(abs(c - t) for c, t in zip(png.pixel(x, y), (0xB0, 0x40, 0x7A))) < 60)
        plain = question(menu)
        end = time.monotonic() + 20
        while True:
            asking_png, asking = shot(b)
            if question(asking) > plain + 100 or time.monotonic() > end:
                break
        save("escape.png", asking_png)
        check(question(asking) > plain + 100, "Escape in the menu shows the leave question")
        time.sleep(0.5)  # the pop-up's buttons take presses once it has opened
        b.touch(*view.canvas(95, -55))  # No
        time.sleep(1.5)
        # Pressed and let go at once (both keys reach the game in one frame), it counts too.
        b.key("Escape", "Escape", 27, hold=0)
        end = time.monotonic() + 20
        while question(shot(b)[1]) <= plain + 100 and time.monotonic() < end:
            pass
        check(question(shot(b)[1]) > plain + 100, "a quick Escape, down and up at once, also shows the leave question")
        time.sleep(0.5)
        b.touch(*view.canvas(95, -55))  # No
        time.sleep(1.5)

        # The camera button of the menu saves a picture, which reaches IndexedDB.
        saved_before = b.evaluate("Module.savedCount || 0")
        b.touch(*view.canvas(410, 170))  # the camera button
        pictures = b.wait_for(f"(() => {{ const found = []; const walk = (d) => {{ for (const n of FS.readdir(d)) {{"
                              f" if (n === '.' || n === '..') continue; const p = d + '/' + n;"
                              f" if (FS.isDir(FS.stat(p).mode)) walk(p); else if (n.endsWith('.png')) found.push(p); }} }};"
                              f" walk('{DATA}'); return found.length ? found : null; }})()", 10) or []
        check(len(pictures) == 1, f"the camera button saved one picture in the menu ({pictures})")
        check(b.wait_for(f"(Module.savedCount || 0) > {saved_before}", 10) is not None, "the data folder was copied to IndexedDB")

        # "Yes" to leaving: the page says goodbye, still answers, and a touch plays again.
        time.sleep(1)
        b.key("Escape", "Escape", 27, hold=0.3)
        end = time.monotonic() + 20
        while question(shot(b)[1]) <= plain + 100 and time.monotonic() < end:
            pass
        time.sleep(0.5)
        b.touch(*view.canvas(-95, -55))  # Yes
        bye = b.wait_for("document.getElementById('bye').classList.contains('shown')", 10) is not None
        bye_png, _ = shot(b)
        save("bye.png", bye_png)
        n0 = frames(b)
        time.sleep(1)
        check(bye and frames(b) == n0, "Yes on the leave question: the game stopped and the page says goodbye")
        again = b.evaluate("(() => { const r = document.getElementById('again').getBoundingClientRect();"
                           " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        b.touch(*again)
        b.wait_for("!self.Module || !Module.firstFrameAt", 10)
        first = b.wait_for("self.Module && Module.firstFrameAt", SLOW)
        on_title = b.wait_for("self.Module && Module.scene === 'TitleScene'", SLOW)
        check(first is not None and on_title is not None, "a touch on the goodbye screen's button starts the game again at its title")
        check(b.evaluate("!!navigator.serviceWorker.controller"), "the service worker serves the page")
        b.close()
        b = None

        # Offline: the server stops, the browser starts again on the same profile, and the
        # game comes from its copy; the picture is still in the gallery.
        game_server.kill()
        game_server.wait()
        b = tablet(args.chromium, profile=profile.name)
        first, on_title = start(b, game_url + "index.html")
        check(first is not None and on_title, "with the server stopped, the game started again in a restarted browser")
        if first is not None and play_to_menu(b):
            view = View(*b.size, "MainScene")
            time.sleep(1)
            b.touch(*view.canvas(265, 170))  # the gallery button
            time.sleep(2)
            gallery_png, gallery = shot(b)
            save("gallery.png", gallery_png)
            # The gallery dims the menu around its frame, and the frame holds the picture (an
            # empty one is plain white).
            corner = view.canvas(-420, -280)
            brightness = lambda png: sum(png.pixel(int(corner[0]), int(corner[1])))
            x0, y0 = view.canvas(-250, 160)
            x1, y1 = view.canvas(250, -160)
            check(brightness(gallery) < brightness(menu) - 60, "offline, after the restart, the gallery opened over the dimmed menu")
            check(colourful(gallery, x0, y0, x1, y1) > 30, "offline, after the restart, the gallery shows the saved picture")
        else:
            check(False, "offline, a touch on Play led to the menu")
        b.close()
        b = None
        game_server, game_url = serve(args.site, port)

        # Two fingers in the room, one on each arrow: the left one alone scrolls, the right
        # one joining it makes the view stand (the room sees two fingers, not one moving),
        # and the right one alone scrolls back.
        b = tablet(args.chromium)
        first, in_room = start(b, game_url + "index.html?scene=RoomDecorationSCene", "RoomDecorationSCene")
        left, right = where(b, "ArrowLeft"), where(b, "ArrowRight")
        if check(bool(in_room and left and right), f"the room started with its arrows ({left}, {right})"):
            time.sleep(1.5)  # the room's opening
            floor_y = HEIGHT * 0.59

            def moved(gap=0.15):
                a = grey_row(b, floor_y)
                time.sleep(gap)
                return shift(a, grey_row(b, floor_y))

            b.fingers("touchStart", {1: left})
            time.sleep(0.3)
            moving_left = moved()
            b.fingers("touchStart", {1: left, 2: right})
            time.sleep(0.3)
            both = moved(0.3)
            b.fingers("touchEnd", {})
            time.sleep(0.3)
            b.fingers("touchStart", {3: right})
            time.sleep(0.3)
            moving_right = moved()
            b.fingers("touchEnd", {})
            check(moving_left > 3 and abs(both) <= 1 and moving_right < -3,
                  f"two fingers on the room's arrows: the left one scrolls (the room moves {moving_left} px), both stand"
                  f" ({both} px), the right one scrolls back ({moving_right} px)")

        # Tablet shapes: the canvas follows the page at its pixel ratio and the game fits
        # its view; held upright, the page asks for the tablet to be turned.
        # A dense screen gets up to two canvas pixels a page pixel and about four million in
        # all (the phone at three, the large tablet at two).
        for w, h, dpr, ratio in ((2000, 1200, 1, 1), (2400, 1080, 1, 1), (1280, 800, 2, 2), (915, 412, 3, 2),
                                 (2000, 1200, 2, (4.2e6 / 2.4e6) ** 0.5), (800, 1280, 2, 2)):
            shape(b, w, h, dpr)
            time.sleep(1.5)
            size = b.evaluate("[Module.canvas.width, Module.canvas.height]")
            want = [int(w * ratio), int(h * ratio)]
            png_data, png = shot(b)
            save(f"room-{w}x{h}x{dpr}.png", png_data)
            portrait = h > w
            turn = b.evaluate("getComputedStyle(document.getElementById('turn')).display") == "flex"
            view = View(w, h, "RoomDecorationSCene")
            # Upright, the picture covers the page (its pale pink at the top); otherwise the
            # room shows in many colours.
            near = lambda rgb, want: sum(abs(c - t) for c, t in zip(rgb, want)) < 40
            shown = (near(png.pixel(w // 2, 10), (0xFF, 0xD1, 0xE8)) if portrait
                     else colourful(png, view.x, view.y, view.x + view.w, view.y + view.h) > 40)
            check(all(abs(a - b) <= 1 for a, b in zip(size, want)) and turn == portrait and shown,
                  f"{w}x{h} at {dpr}x: canvas {size} (want {want}), " + ("the turn-your-tablet picture" if portrait else "the room fills its view"))
        # The spa's first stage by touch: the stage button brings the soap, and the soap
        # dragged over the hand at a child's pace leaves foam where the bubbles go.
        shape(b, WIDTH, HEIGHT, DPR)
        first, in_spa = start(b, game_url + "index.html?scene=HandSpaScene", "HandSpaScene")
        time.sleep(2)  # the spa's opening
        button = where(b, "button1")
        if check(bool(in_spa and button), f"the spa started with its first stage button ({button})"):
            b.touch(*button)
            soap, last = None, None
            for _ in range(60):  # until the soap has slid in and stands
                soap = where(b, "soap-copy")
                if soap and last and abs(soap[0] - last[0]) < 0.5 and soap[0] < b.size[0]:
                    break
                last = soap
                time.sleep(0.25)
            spots = [q for q in (where(b, f"bubble_{i}") for i in range(1, 9)) if q]
            time.sleep(1)  # a child reaches for the soap once it has come to rest
            _, clean = shot(b)
            b.fingers("touchStart", {1: soap})
            at = soap
            for _ in range(2):
                for q in spots + spots[::-1]:
                    for k in range(1, 6):
                        b.fingers("touchMove", {1: (at[0] + (q[0] - at[0]) * k / 5, at[1] + (q[1] - at[1]) * k / 5)})
                        time.sleep(0.03)
                    at = q
            b.fingers("touchEnd", {})
            time.sleep(1)
            foam_png, foam = shot(b)
            save("spa-soap.png", foam_png)
            samples = [(int(x + dx), int(y + dy)) for x, y in spots for dy in range(-30, 31, 3) for dx in range(-30, 31, 3)]
            changed = sum(1 for x, y in samples if sum(abs(c - d) for c, d in zip(clean.pixel(x, y), foam.pixel(x, y))) > 60)
            check(soap is not None and len(spots) >= 4 and changed > len(samples) // 10,
                  f"the soap dragged over the hand foamed it ({changed} of {len(samples)} places changed)")
        # A page wider than the title's widest view: its backdrop fills beside the view, no
        # black bars.
        shape(b, 2400, 1080, 1)
        start(b, game_url + "index.html")
        view = View(2400, 1080, "TitleScene")
        wait_pixel(b, view.x / 2, 540, lambda rgb: sum(rgb) > 200, timeout=30)  # the title fades in from black
        wide_png, wide = shot(b)
        save("title-2400x1080x1.png", wide_png)
        check(view.x >= 2 and sum(wide.pixel(int(view.x / 2), 540)) > 200,
              f"the title's backdrop fills beside a view narrower than the page ({wide.pixel(int(view.x / 2), 540)})")

        b.close()
        b = None

        loading_waits_for_the_rest(args.chromium, game_url)

        # Without WebGL2 the page says so instead of starting.
        plain = Browser(args.chromium, WIDTH, HEIGHT, extra_args=["--disable-3d-apis"])
        plain.page("Page.navigate", url=game_url + "index.html?nosw")
        plain.wait_for("(document.getElementById('message') || {}).textContent", 10, poll=0.2)
        time.sleep(1)
        said = plain.evaluate("document.getElementById('message').textContent")
        started = plain.evaluate("!!(self.Module && Module.calledRun)")
        plain.close()
        check("needs WebGL2" in said and not started, f"without WebGL2 the page explains ({said!r})")

        # Figures.
        print_sizes(args.site)
        if frame_ms:
            print(f"figure: menu at {WIDTH}x{HEIGHT}x{DPR}: {fps:.0f} frames a second; the game's own work a frame (logic and"
                  f" drawing calls on the main thread): median {statistics.median(frame_ms):.2f} ms,"
                  f" 95th percentile {frame_ms[int(len(frame_ms) * 0.95) - 1]:.2f} ms over {len(frame_ms)} frames")
        start_figures(args.chromium, game_url, bare_url)
        line = (20e6 / 8, 20)  # 20 Mbit/s, 20 ms
        game_slow, _, _ = first_frame_ms(args.chromium, game_url + "index.html?nosw", runs=1, line=line)
        bare_slow, _, _ = first_frame_ms(args.chromium, bare_url + "index.html", runs=1, line=line)
        # On a slow line (where a bar matters: there 20 Mbit/s brings it all in about the time
        # the page takes to make its WebGL context, which holds the page's thread).
        _, seen, _ = first_frame_ms(args.chromium, game_url + "index.html?nosw", runs=1, line=(4e6 / 8, 40))
        between = [f for f in seen if 0 < f < 1]
        check(len(between) >= 3 and all(a <= b for a, b in zip(seen, seen[1:])),
              f"on a 4 Mbit/s line the loading bar rose step by step ({len(between)} steps between empty and full)")
        if game_slow and bare_slow:
            print(f"figure: first frame on a 20 Mbit/s line: game {game_slow:.0f} ms, bare WebGL2 page {bare_slow:.0f} ms"
                  f" ({game_slow / bare_slow:.2f}x)")
    finally:
        if b:
            b.close()
        profile.cleanup()
        game_server.kill()
        bare_server.kill()
    print("browser check: " + ("passed" if not failures else f"{len(failures)} check(s) failed"))
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
