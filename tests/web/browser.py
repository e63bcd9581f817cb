"""Debian's Chromium, headless, driven over the DevTools protocol through a
pipe (--remote-debugging-pipe: NUL-ended JSON, commands on its fd 3, answers
and events on its fd 4), with the Python standard library only."""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"

FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--remote-debugging-pipe",
]


class BrowserError(Exception):
    pass


class Browser:
    """One headless Chromium with one page; every call waits for its answer."""

    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix="erzfront-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def child_fds():
            # Copies first: either end may already sit on 3 or 4.
            commands, answers = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self.process = subprocess.Popen(
            [CHROMIUM, *FLAGS, "--user-data-dir=" + self.profile, "about:blank"],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            preexec_fn=child_fds,
            pass_fds=(3, 4),
        )
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.target = page["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=self.target, flatten=True, root=True)[
            "sessionId"
        ]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.resize(width, height)

    def open_tab(self, width=1024, height=768):
        """A second tab of the same browser (the same storage and locks)."""
        return Tab(self, width, height)

    def close(self):
        try:
            self.call("Browser.close", root=True)
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    # The protocol.

    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            written = os.write(self._to_browser, data)
            data = data[written:]

    def _receive(self, timeout):
        end = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from Chromium within %.0f s" % timeout)
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("Chromium closed the pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, timeout=60, root=False, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if (session or self.session) and not root:
            message["sessionId"] = session or self.session
        self._send(message)
        while True:
            answer = self._receive(timeout)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def pump(self, seconds):
        """Collects events for a while."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                answer = self._receive(end - time.monotonic())
            except BrowserError:
                return
            if "method" in answer:
                self.events.append(answer)

    # The page.

    def resize(self, width, height, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)

    def emulate_touch_screen(self, width, height, ratio):
        """A phone or tablet: the page's size in CSS pixels, its pixel ratio, and touch on."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def touch(self, kind, x=None, y=None):
        """One finger: kind is touchStart, touchMove or touchEnd; the point in CSS pixels."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.touch("touchEnd")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True, timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def mouse(self, kind, x, y, button="left"):
        params = {"type": kind, "x": x, "y": y}
        if kind in ("mousePressed", "mouseReleased"):
            params.update(button=button, clickCount=1)
        self.call("Input.dispatchMouseEvent", **params)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button)
        self.mouse("mouseReleased", x, y, button)

    def key(self, name, code, virtual_key):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=code,
                      windowsVirtualKeyCode=virtual_key, nativeVirtualKeyCode=virtual_key)

    def canvas(self, left, top, width, height):
        """The canvas's pixels in the area, as rows of (r, g, b)."""
        encoded = self.evaluate(
            "(() => { const c = document.getElementById('canvas');"
            " const d = c.getContext('2d').getImageData(%d, %d, %d, %d).data;"
            " let s = ''; for (let i = 0; i < d.length; i += 32768)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
            " return btoa(s); })()" % (left, top, width, height))
        raw = base64.b64decode(encoded)
        rows = []
        for y in range(height):
            line = raw[y * width * 4:(y + 1) * width * 4]
            rows.append([tuple(line[i:i + 3]) for i in range(0, len(line), 4)])
        return rows

    def blocks(self, left, top, width, height, size):
        """The canvas's area of width x height blocks of size x size pixels from
        (left, top): each block's colour as rows of (r, g, b), and how many
        blocks are not of one colour."""
        answer = self.evaluate(
            "(() => { const c = document.getElementById('canvas');"
            " const n = %d, w = %d, h = %d;"
            " const d = c.getContext('2d').getImageData(%d, %d, w * n, h * n).data;"
            " const out = new Uint8Array(w * h * 3); let mixed = 0;"
            " for (let by = 0; by < h; by++) for (let bx = 0; bx < w; bx++) {"
            "  const first = ((by * n) * w * n + bx * n) * 4;"
            "  for (let y = 0; y < n; y++) for (let x = 0; x < n; x++) {"
            "   const i = ((by * n + y) * w * n + bx * n + x) * 4;"
            "   if (d[i] !== d[first] || d[i + 1] !== d[first + 1] || d[i + 2] !== d[first + 2]) { mixed++; y = n; break; } }"
            "  out.set(d.subarray(first, first + 3), (by * w + bx) * 3); }"
            " let s = ''; for (let i = 0; i < out.length; i += 32768)"
            " s += String.fromCharCode.apply(null, out.subarray(i, i + 32768));"
            " return [btoa(s), mixed]; })()" % (size, width, height, left, top))
        raw = base64.b64decode(answer[0])
        rows = [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]
        return rows, answer[1]

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def console_errors(self):
        """Errors the page reported: console.error, uncaught exceptions, failed loads."""
        errors = []
        for event in self.events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                errors.append(details.get("exception", {}).get("description", details.get("text")))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                errors.append(params["entry"].get("text", "") + " " + params["entry"].get("url", ""))
        return errors

    def console_lines(self):
        """Every console message's text, in order."""
        return [" ".join(str(a.get("value", "")) for a in e["params"]["args"])
                for e in self.events if e["method"] == "Runtime.consoleAPICalled"]

    def console_lines_now(self):
        """The console's messages, after collecting what arrived meanwhile."""
        self.pump(0.05)
        return self.console_lines()

    def screenshot_pixels(self, left, top, width, height):
        """What the screen shows of the page's area, in device pixels, as rows of (r, g, b)."""
        data = self.call("Page.captureScreenshot", format="png", clip={
            "x": left, "y": top, "width": width, "height": height, "scale": 1})["data"]
        return decode_png(base64.b64decode(data))


class Tab(Browser):
    """Another page of a Browser: the same calls, through the browser's pipe."""

    def __init__(self, owner, width, height):
        self.owner = owner
        self.events = owner.events
        self.target = owner.call("Target.createTarget", root=True, url="about:blank")["targetId"]
        self.session = owner.call("Target.attachToTarget", root=True, targetId=self.target,
                                  flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.resize(width, height)

    def call(self, method, timeout=60, root=False, session=None, **params):
        return self.owner.call(method, timeout, root, session or self.session, **params)

    def pump(self, seconds):
        self.owner.pump(seconds)

    def close(self):
        self.owner.call("Target.closeTarget", root=True, targetId=self.target)


def decode_png(data):
    """An 8-bit RGB or RGBA PNG without interlacing, as rows of (r, g, b)."""
    import struct
    import zlib
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise BrowserError("PNG of a kind not read here: depth %d, colour type %d" % (depth, colour))
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, position = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[position]
        line = bytearray(raw[position + 1:position + 1 + stride])
        position += 1 + stride
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        previous = line
    return rows
