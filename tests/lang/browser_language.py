#!/usr/bin/env python3
"""The web build speaks the browser's language: a browser asking for Japanese, then German,
then any German starts the game in German, the first of its languages the game speaks (its
log names the language it chose).

    browser_language.py SITE [--chromium PATH]

Exit status 0 when the game chose German, 1 otherwise."""
import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
from cdp import Browser  # noqa: E402

WANTED = "ja,de-DE,de"
EXPECTED = "Language: Deutsch (de)"
# Generous: a loaded machine renders the page at a few frames a second.
SLOW = 60


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--chromium", default="chromium")
    args = ap.parse_args()
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "platform", "web", "serve.py"), args.site, "0", "-q"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().rsplit(" ", 1)[-1].strip()  # "serving FOLDER on http://127.0.0.1:PORT/"
    b = None
    try:
        b = Browser(args.chromium, 1280, 800)
        b.page("Emulation.setUserAgentOverride", userAgent=b.evaluate("navigator.userAgent"), acceptLanguage=WANTED)
        b.page("Page.navigate", url=url + "index.html?log&nosw")
        started = b.wait_for("self.Module && Module.firstFrameAt", SLOW) is not None
        asked = b.evaluate("navigator.languages.join(',')")
        end = time.monotonic() + 10
        lines = []
        while time.monotonic() < end:
            lines = [line for line in b.console_lines() if line.startswith("Language: ")]
            if lines:
                break
            time.sleep(0.2)
        ok = started and asked.startswith("ja,") and lines[:1] == [EXPECTED]
        print(("ok   " if ok else "FAIL ") + f"a browser asking for {asked} starts the game in German ({lines or 'no language line'})",
              flush=True)
        return 0 if ok else 1
    finally:
        if b:
            b.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
