"""A small Chromium DevTools Protocol client over --remote-debugging-pipe (no WebSocket
library needed), and a PNG reader for the screenshots it takes."""
import base64
import json
import os
import select
import struct
import subprocess
import tempfile
import time
import zlib


class Browser:
    def __init__(self, chromium, width, height, extra_args=(), profile=None):
        """`profile`: a folder for the browser's profile, kept after close (so that a second
        browser can start on it); by default a temporary one."""
        self._own_profile = tempfile.TemporaryDirectory(prefix="nailspa-chromium-") if profile is None else None
        profile_dir = profile if profile is not None else self._own_profile.name
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()
        args = [chromium, "--headless=new", "--remote-debugging-pipe", "--no-first-run",
                "--no-default-browser-check", f"--user-data-dir={profile_dir}",
                f"--window-size={width},{height}", "--hide-scrollbars", "--mute-audio",
                # WebGL2 without a GPU: ANGLE over SwiftShader.
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        # Chromium reads commands on descriptor 3 and writes answers on 4. Copies first, so
        # that neither end is overwritten when the pipes already sit on 3 or 4.
        def pipes_to_3_and_4():
            r, w = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(r, 3)
            os.dup2(w, 4)

        self.proc = subprocess.Popen(args, close_fds=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=pipes_to_3_and_4)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=self.target, flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        if self._own_profile:
            self._own_profile.cleanup()

    def _read_message(self, timeout=120):
        while b"\0" not in self._buffer:
            # A page whose only thread is stuck never answers: fail rather than wait forever.
            if not select.select([self._from_chrome], [], [], timeout)[0]:
                raise RuntimeError(f"Chromium gave no answer in {timeout} s (is the page stuck?)")
            chunk = os.read(self._from_chrome, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the DevTools pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, session=None, **params):
        self._next_id += 1
        msg = {"id": self._next_id, "method": method, "params": params}
        if session:
            msg["sessionId"] = session
        os.write(self._to_chrome, json.dumps(msg).encode() + b"\0")
        while True:
            m = self._read_message()
            if m.get("id") == self._next_id:
                if "error" in m:
                    raise RuntimeError(f"{method}: {m['error']}")
                return m.get("result", {})
            self.events.append(m)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        r = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout, poll=0.05):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            v = self.evaluate(expression)
            if v:
                return v
            time.sleep(poll)
        return None

    def console_lines(self):
        """Text of every console message so far (the game's log when started with --log -)."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", "")) for a in e["params"]["args"]))
        return lines

    def screenshot(self, clip=None):
        """A PNG of the page; `clip` (x, y, width, height, scale) takes a part, `scale` times
        its size in CSS pixels."""
        params = {"format": "png"}
        if clip:
            x, y, w, h, scale = clip
            params["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": scale}
        data = self.page("Page.captureScreenshot", **params)["data"]
        return base64.b64decode(data)

    def fingers(self, kind, points):
        """A touch event: `kind` touchStart, touchMove or touchEnd, `points` the fingers still
        on the glass as {id: (x, y)} in CSS pixels."""
        self.page("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points.items()])

    def touch(self, x, y, hold=0.15):
        """A one-finger touch and lift at CSS pixel (x, y), held as long as a child's tap."""
        self.fingers("touchStart", {1: (x, y)})
        time.sleep(hold)
        self.fingers("touchEnd", {})

    def key(self, key, code, keycode, hold=0.1):
        """A key pressed and, `hold` seconds later, released (a real press spans frames)."""
        self.page("Input.dispatchKeyEvent", type="rawKeyDown", key=key, code=code, windowsVirtualKeyCode=keycode)
        time.sleep(hold)
        self.page("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=keycode)


class Png:
    """An 8-bit RGB or RGBA, non-interlaced PNG (what Chromium's screenshots are)."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        pos, idat = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("unsupported PNG layout")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            f = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            c = self.channels
            for i in range(stride):
                a = line[i - c] if i >= c else 0
                b = prev[i]
                d = prev[i - c] if i >= c else 0
                if f == 1:
                    line[i] = (line[i] + a) & 255
                elif f == 2:
                    line[i] = (line[i] + b) & 255
                elif f == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif f == 4:
                    p = a + b - d
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - d)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else d)) & 255
            rows.append(bytes(line))
            prev = line
        self.rows = rows

    def pixel(self, x, y):
        c = self.channels
        return tuple(self.rows[y][x * c:x * c + 3])
