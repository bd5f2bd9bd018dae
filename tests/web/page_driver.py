"""Drives the engine's web page in headless Chromium over the DevTools protocol.

Python's standard library only: a local http.server for the page's folder, Chromium started
with a DevTools port, a small WebSocket client for the protocol, and a PNG reader for the
pictures quarvelin-level render writes. Used by the browser test and the browser benchmark.
"""
import base64
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib


class PageError(Exception):
    """The page or the browser did not do what was asked; the message says what happened."""


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class PageServer:
    """Serves one folder on 127.0.0.1 at a free port while in a with-block."""

    def __init__(self, folder):
        handler = lambda *a, **k: _QuietHandler(*a, directory=folder, **k)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}/{path}"

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise PageError("no Chromium on PATH (Debian's package \"chromium\", in .ci/packages.txt)")


class _WebSocket:
    """Just enough of RFC 6455 for the DevTools protocol: text frames, masked from us."""

    def __init__(self, url, timeout):
        match = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        if not match:
            raise PageError(f"not a DevTools address: {url}")
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise PageError("the browser closed the DevTools connection at once")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise PageError(f"the browser refused the DevTools connection: {head[:200]!r}")
        self.buffer = head.split(b"\r\n\r\n", 1)[1]

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise PageError("the browser closed the DevTools connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def send(self, text):
        payload = text.encode()
        head = bytes([0x81])
        if len(payload) < 126:
            head += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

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
                raise PageError("the browser closed the DevTools connection")
            if opcode in (0, 1, 2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        self.sock.close()


class Browser:
    """Headless Chromium with one page, while in a with-block."""

    def __init__(self, timeout=60):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="quarvelin-chromium-")
        command = [find_chromium(), "--headless=new", "--no-sandbox", "--disable-gpu",
                   "--disable-dev-shm-usage",
                   "--no-first-run", "--no-default-browser-check", "--mute-audio",
                   "--remote-debugging-port=0", "--remote-allow-origins=*",
                   f"--user-data-dir={self.profile}", "--window-size=1400,900", "about:blank"]
        try:
            self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE, text=True)
        except OSError as error:
            raise PageError(f"the browser could not be started: {error}")
        self.port = self._devtools_port()
        self.socket = None
        self.next_id = 0

    def _devtools_port(self):
        lines = []
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            lines.append(line.rstrip())
            match = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if match:
                # The rest of its chatter must not fill the pipe.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return int(match.group(1))
        self.process.kill()
        said = "\n  ".join(lines[-15:]) or "(nothing)"
        raise PageError(f"the browser did not start (exit status {self.process.poll()}); "
                        f"it said:\n  {said}")

    def open(self, url):
        """Opens url in a new tab and connects to it. The tab opens empty and is sent to url,
        since the address of a new tab is taken up to its first "&"."""
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(request, timeout=self.timeout) as response:
            target = json.load(response)
        if self.socket:
            self.socket.close()
        self.socket = _WebSocket(target["webSocketDebuggerUrl"], self.timeout)
        self.call("Page.navigate", url=url)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.receive())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise PageError(f"{method}: {reply['error']}")
                return reply["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise PageError(f"{expression[:60]}...: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for_state(self, states, timeout=None):
        """The page's state once it is one of states; the page's own words if it never is."""
        deadline = time.monotonic() + (timeout or self.timeout)
        state = None
        while time.monotonic() < deadline:
            state = self.evaluate("window.quarvelinPage ? quarvelinPage.state : 'no page'")
            if state in states:
                return state
            time.sleep(0.05)
        status = self.evaluate("(document.getElementById('status') || {}).textContent")
        raise PageError(f"the page stayed \"{state}\" (wanted {states}); it says: {status}")

    def wait_until(self, condition, timeout=None):
        """Waits until the expression is true in the page."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while time.monotonic() < deadline:
            if self.evaluate(condition):
                return
            time.sleep(0.05)
        raise PageError(f"the page never had {condition}")

    def wait_for_frames(self, count, timeout=None):
        """Waits until the page has shown count pictures."""
        deadline = time.monotonic() + (timeout or self.timeout)
        shown = 0
        while time.monotonic() < deadline:
            shown = self.evaluate("quarvelinPage.framesShown")
            if shown >= count:
                return shown
            time.sleep(0.05)
        raise PageError(f"the page showed {shown} pictures, not {count}")

    def canvas_rgb(self):
        """The canvas's pixels, 8-bit RGB, top row first, with its width and height."""
        value = self.evaluate("""(() => {
            const c = quarvelinPage.canvas;
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);
            return [c.width, c.height, btoa(s)];
        })()""")
        return value[0], value[1], base64.b64decode(value[2])

    def mouse(self, kind, x, y, button="none", buttons=0):
        """A mouse event at (x, y) in the canvas's CSS pixels."""
        left, top = self.evaluate("""(() => {
            const r = quarvelinPage.canvas.getBoundingClientRect(); return [r.left, r.top]; })()""")
        self.call("Input.dispatchMouseEvent", type=kind, x=left + x, y=top + y, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.socket:
            self.socket.close()
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def read_png_rgb(path):
    """An 8-bit RGB or RGBA PNG without interlace (what quarvelin-level render and the
    browser write) as (width, height, RGB bytes); with alpha, every pixel must be opaque."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PageError(f"{path} is no PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise PageError(f"{path}: not 8-bit RGB or RGBA without interlace")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    n = channels
    raw, stride, out = zlib.decompress(idat), width * n, bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b = previous[i]
            c = previous[i - n] if i >= n else 0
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
        out += line
        previous = line
    if channels == 4:
        if any(alpha != 255 for alpha in out[3::4]):
            raise PageError(f"{path} has pixels that are not opaque")
        del out[3::4]
    return width, height, bytes(out)
