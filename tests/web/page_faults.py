"""Steps of the browser check for what only a page gets wrong: a link from the grown-ups'
gate opened from the handler of the finger's release (where no pop-up blocker stops it),
the shipped privacy page opened as a page the site serves,
a paused game that never holds the page's only thread, and test banners standing in the
game's view whatever the page's shape. Each takes the browser on the main menu and leaves
it there; `check(ok, what)` records each outcome."""
import json
import time

BANNER = (255, 242, 153)  # the test banners' colour


def _open_through_gate(b, check, where, scale, button):
    """Presses the menu's `button` once it stands, answers the grown-ups' question (the
    second right number held for a child's tap) and returns what the page opened, with the
    event being handled at the time; None when a step failed (already recorded)."""
    # window.open is watched (and nothing really opens): which event was being handled.
    b.evaluate("window.opened = []; window.open = (url) => {"
               " window.opened.push({url, during: window.event ? window.event.type : 'no event'}); return {}; }; 0")
    # The menu's buttons come in from below the page: the button is pressed once it stands.
    at, end = None, time.monotonic() + 15
    while time.monotonic() < end:
        now = where(b, button)
        if now and now == at and 0 < now[0] < b.size[0] and 0 < now[1] < b.size[1]:
            break
        at = now
        time.sleep(0.3)
    if not check(at is not None and 0 < at[1] < b.size[1], f"the menu's {button} stands in the page ({at})"):
        return None
    b.touch(*at)
    gate = None
    end = time.monotonic() + 10
    while gate is None and time.monotonic() < end:
        b.evaluate("Module.gate = undefined; Module.gateAsked = true; 0")
        answer = b.wait_for("Module.gate === undefined ? '' : JSON.stringify(Module.gate)", 5)
        gate = json.loads(answer) if answer else None
        if gate is None:
            time.sleep(0.2)
    if not check(gate is not None, f"{button} asks the grown-ups' question"):
        return None
    s = scale(b)
    b.touch(gate[0] / s, gate[1] / s)
    time.sleep(0.3)
    b.touch(gate[2] / s, gate[3] / s, hold=0.4)
    opened = b.wait_for("window.opened.length ? JSON.stringify(window.opened) : ''", 5)
    time.sleep(0.5)
    return json.loads(opened) if opened else []


def gate_link_opens_in_release(b, check, where, scale):
    """The menu's more-games button opens its page from the release's handler."""
    opened = _open_through_gate(b, check, where, scale, "MoreGames")
    if opened is not None:
        check(len(opened) == 1 and opened[0]["during"] in ("pointerup", "touchend"),
              f"the page opened from the finger's release, where no pop-up blocker stops it ({opened})")


def privacy_page_served(b, check, where, scale):
    """The menu's privacy button opens the shipped policy as a page of the site (a tab cannot
    read the game's own memory), and the site serves it."""
    opened = _open_through_gate(b, check, where, scale, "PrivacyButton")
    if opened is None:
        return
    url = opened[0]["url"] if len(opened) == 1 else ""
    if not check(url.startswith("privacy-policy") and url.endswith(".html"),
                 f"the privacy button opens the policy beside the page ({opened})"):
        return
    status = b.wait_for(f"fetch(new URL({json.dumps(url)}, location.href)).then(r => String(r.status))", 10)
    check(status == "200", f"the site serves {url} ({status})")


def paused_page_answers(b, check, frames):
    """The game told the page lost the focus pauses: no frames, and the page still answers
    at once (a loop waiting for the next event would hold its only thread for good); told
    the focus is back, it plays on."""
    # Straight to the game's own listener: the page keeps window focus events from it.
    handler = ("JSEvents.eventHandlers.find((h) => h.eventTypeString === '{0}')"
               ".handlerFunc({{type: '{0}', target: window, preventDefault: () => {{}}}})")
    if not check(b.evaluate("typeof JSEvents !== 'undefined' && "
                            "['blur', 'focus'].every((t) => JSEvents.eventHandlers.some((h) => h.eventTypeString === t))"),
                 "the game listens for the page's focus"):
        return
    b.evaluate("Module.frameTimes = Module.frameTimes || []; 0")
    if not check(b.wait_for("Module.frameTimes.length > 5", 10) is not None, "the menu is drawing frames"):
        return
    b.evaluate(handler.format("blur") + "; 0")
    time.sleep(0.5)
    n0 = frames(b)
    asked = time.monotonic()
    time.sleep(1.0)
    n1 = frames(b)
    answered = time.monotonic() - asked
    check(n1 == n0 and answered < 5, f"paused, the game drew nothing and the page answered ({n1 - n0} frames)")
    b.evaluate(handler.format("focus") + "; 0")
    check(b.wait_for(f"Module.frameTimes.length > {n1 + 5}", 10) is not None, "with the focus back, the game plays on")


def banner_in_view(b, check, shape, shot, view_of, shapes):
    """At each page shape (a nearly square one has bars above and below the view, a very wide
    one beside it; a square page asks to be turned) the menu's test banner stands inside the
    game's view, at its top right."""
    for w, h in shapes:
        shape(b, w, h, 1)
        view = view_of(w, h)
        end = time.monotonic() + 20
        box = None
        while box is None and time.monotonic() < end:
            time.sleep(0.5)
            png = shot(b)[1]
            xs, ys = [], []
            # The band along the view's top and the bar above it: where a top banner can be
            # (the menu's own yellow buttons lie lower).
            for y in range(0, min(h, int(view.y) + 100), 2):
                for x in range(0, w, 2):
                    if sum(abs(c - t) for c, t in zip(png.pixel(x, y), BANNER)) < 12:
                        xs.append(x)
                        ys.append(y)
            if len(xs) > 200:
                box = (min(xs), min(ys), max(xs), max(ys))
        if not check(box is not None, f"{w}x{h}: the test banner shows"):
            continue
        inside = box[0] >= view.x - 2 and box[2] <= view.x + view.w + 2 and box[1] >= view.y - 2
        at_corner = abs(box[1] - view.y) <= 3 and abs(box[2] + 2 - (view.x + view.w)) <= 4
        check(inside and at_corner, f"{w}x{h}: the banner stands at the top right of the view "
                                    f"({box} in {view.x:.0f},{view.y:.0f} {view.w:.0f}x{view.h:.0f})")
