"""Firefox ESR and WebKitGTK beside Chromium, driven from Python's standard
library: Firefox over WebDriver BiDi (its --remote-debugging-port, a
WebSocket), WebKitGTK through WebKitWebDriver (classic WebDriver over HTTP),
on a virtual X display. Each offers what the page's tests ask of a browser
in other engines: a page of a given size, a script's value, and one finger's
tap (or, where the engine's driver has no touch, the mouse's click)."""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class EngineError(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(predicate, timeout, what):
    end = time.monotonic() + timeout
    while True:
        try:
            result = predicate()
            if result:
                return result
        except (OSError, EngineError):
            pass
        if time.monotonic() > end:
            raise EngineError("no %s within %.0f s" % (what, timeout))
        time.sleep(0.2)


class WebSocket:
    """A WebSocket client of text messages, enough for WebDriver BiDi."""

    def __init__(self, host, port, path):
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = ("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % (path, host, port, key))
        self.sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise EngineError("the WebSocket closed during its handshake")
            answer += chunk
        head, self.buffer = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise EngineError("WebSocket refused: %r" % head[:200])

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise EngineError("the WebSocket closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 8:
                raise EngineError("the WebSocket was closed by the browser")
            if opcode in (0, 1, 2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        self.sock.close()


class Firefox:
    """Firefox ESR, headless, over WebDriver BiDi."""

    name = "Firefox ESR"

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="erzfront-firefox-")
        port = free_port()
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=%d" % port, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = wait_until(lambda: WebSocket("127.0.0.1", port, "/session"), 60,
                                 "WebDriver BiDi from Firefox")
        self.next_id = 0
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=1)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.receive())
            if answer.get("id") == self.next_id:
                if answer.get("type") == "error":
                    raise EngineError("%s: %s %s" % (method, answer.get("error"), answer.get("message")))
                return answer["result"]

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=expression, awaitPromise=True,
                           target={"context": self.context})
        if result.get("type") == "exception":
            raise EngineError("%s: %s" % (expression[:60], result["exceptionDetails"].get("text")))
        return _value(result["result"])

    def tap(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def close(self):
        try:
            self.call("browser.close")
        except (EngineError, OSError):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def _value(remote):
    """A BiDi remote value as Python's."""
    kind = remote.get("type")
    if kind in ("string", "number", "boolean"):
        return remote["value"]
    if kind in ("null", "undefined"):
        return None
    if kind == "array":
        return [_value(item) for item in remote["value"]]
    if kind == "object":
        return {_value(k) if isinstance(k, dict) else k: _value(v) for k, v in remote["value"]}
    return remote.get("value")


class VirtualDisplay:
    """Xvfb on a free display number, for a browser that needs one."""

    def __init__(self, width=1280, height=1024):
        for number in range(90, 140):
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                break
        self.display = ":%d" % number
        self.process = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), 20, "Xvfb")

    def close(self):
        self.process.terminate()
        self.process.wait()


class WebKit:
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on a virtual X display."""

    name = "WebKitGTK"

    def __init__(self, width, height):
        self.display = VirtualDisplay()
        port = free_port()
        environment = dict(os.environ, DISPLAY=self.display.display)
        self.process = subprocess.Popen([WEBKIT_DRIVER, "--port=%d" % port], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % port
        wait_until(lambda: self._request("GET", "/status")["value"]["ready"], 30, "WebKitWebDriver")
        capabilities = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": MINIBROWSER, "args": ["--automation"]}}}}
        self.session = self._request("POST", "/session", capabilities)["value"]["sessionId"]
        self._request("POST", self._path("/window/rect"), {"x": 0, "y": 0, "width": width, "height": height})

    def _path(self, tail):
        return "/session/%s%s" % (self.session, tail)

    def _request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.loads(answer.read())
        except urllib.error.HTTPError as error:
            raise EngineError("%s %s: %s" % (method, path, error.read()[:300]))

    def navigate(self, url):
        self._request("POST", self._path("/url"), {"url": url})

    def evaluate(self, expression):
        script = "return Promise.resolve(%s);" % expression
        value = self._request("POST", self._path("/execute/async"), {
            "script": "const done = arguments[arguments.length - 1];"
                      " (async () => { %s })().then(done, e => done({erzfrontError: String(e)}));" % script,
            "args": []})["value"]
        if isinstance(value, dict) and "erzfrontError" in value:
            raise EngineError("%s: %s" % (expression[:60], value["erzfrontError"]))
        return value

    def tap(self, x, y):
        self._request("POST", self._path("/actions"), {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    def close(self):
        try:
            self._request("DELETE", self._path(""))
        except (EngineError, OSError):
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.display.close()
