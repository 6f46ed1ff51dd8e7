# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium for the browser version's tests and benchmark: WebDriver for the page and its
console, the DevTools protocol for input as a mouse, a finger, a keyboard and an on-screen keyboard
deliver it, for the network's state and for screenshots. A small static server for the site.

The page keeps a contract with these tests: `window.smk.ready` (the menu painted), `smk.screen()`
("Main", "FrmZ1".., "" after «Выход») and `smk.state(name?)` (the controls of the shown screen, or of
a named one, in stored order, as the core holds them); each control an element of `#stage` with
`data-control` (and `data-index` in an indexed group).
"""
import base64
import contextlib
import functools
import http.server
import os
import shutil
import socket
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# What a child can change on a screen, control by control (the keyboard's ring is not among it).
SEEN = ("visible", "caption", "picture", "text")

# Keys as the DevTools protocol sends them: key, code, Windows key code, text.
KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
}
SHIFT = 8

# The element of a control in the page, and a point of it that the core's hit test gives to it:
# buttons and text fields lie above all labels and images, and among those the first stored shown
# one wins, so that a picture under another is clicked where nothing above covers it.
_PAGE_HELPERS = r"""
window.__smkTest = window.__smkTest || {
  element(name, index) {
    const sel = '#stage [data-control="' + name + '"]' + (index === null || index === undefined ? ':not([data-index])' : '[data-index="' + index + '"]');
    return document.querySelector(sel) || (index === null || index === undefined ? document.querySelector('#stage [data-control="' + name + '"]') : null);
  },
  rect(name, index) {
    const e = this.element(name, index);
    if (!e) return null;
    const r = e.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  },
  freePoint(name, index) {
    const st = window.smk.state();
    const same = (c) => c.name === name && (index === null || index === undefined ? c.index < 0 || c.index === null || c.index === undefined : c.index === index);
    const target = st.findIndex(same);
    if (target < 0) return null;
    const r = this.rect(name, index);
    if (!r || r.width <= 0 || r.height <= 0) return null;
    const windowed = (k) => k === 'button' || k === 'field';
    const blockers = [];
    st.forEach((c, i) => {
      if (i === target) return;
      if (windowed(c.kind) || (i < target && (c.kind === 'label' || c.kind === 'image') && c.visible)) {
        const b = this.rect(c.name, c.index < 0 ? null : c.index);
        if (b && b.width > 0 && b.height > 0) blockers.push(b);
      }
    });
    if (windowed(st[target].kind)) blockers.length = 0;
    const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
    let best = null, bestD = Infinity;
    for (let y = Math.ceil(r.top) + 1; y < r.top + r.height - 1; y += 1)
      for (let x = Math.ceil(r.left) + 1; x < r.left + r.width - 1; x += 1) {
        const px = x + 0.5, py = y + 0.5;
        const covered = blockers.some(b => px >= b.left - 1 && px < b.left + b.width + 1 && py >= b.top - 1 && py < b.top + b.height + 1);
        if (covered) continue;
        const d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        if (d < bestD) { bestD = d; best = {x: px, y: py}; }
      }
    return best;
  },
  selected() {
    const ring = document.getElementById('ring');
    if (!ring || ring.hidden) return null;
    const r = ring.getBoundingClientRect(), cx = r.left + r.width / 2, cy = r.top + r.height / 2;
    let best = null, bestD = Infinity;
    for (const e of document.querySelectorAll('#stage [data-control]')) {
      const b = e.getBoundingClientRect();
      if (b.width <= 0 || b.width >= r.width || b.height >= r.height) continue;
      const d = Math.abs(b.left + b.width / 2 - cx) + Math.abs(b.top + b.height / 2 - cy);
      if (d < bestD) { bestD = d; best = e; }
    }
    return best && bestD < 2 ? {name: best.dataset.control, index: best.dataset.index === undefined ? null : Number(best.dataset.index)} : null;
  },
  focused() {
    const a = document.activeElement;
    const e = a && a.closest && a.closest('#stage [data-control]');
    if (!e) return null;
    return {name: e.dataset.control, index: e.dataset.index === undefined ? null : Number(e.dataset.index)};
  },
};
"""


def web_folder(doc, needed):
    """The build-web folder named first on the command line, taken off it so that unittest reads the
    rest; None, with the reason printed, when it is not named (status 2) or lacks a file of `needed`."""
    if len(sys.argv) < 2:
        print(doc.strip().splitlines()[-1], file=sys.stderr)
        return None
    web = os.path.abspath(sys.argv.pop(1))
    for f in needed:
        if not os.path.exists(os.path.join(web, f)):
            print(f"FAIL: {web}/{f} is missing (scripts/build-web builds it)")
            return None
    return web


def free_port():
    with contextlib.closing(socket.socket()) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """A static server of a folder on 127.0.0.1, as `python3 -m http.server` serves it, in a thread."""

    def __init__(self, root, port=None):
        handler = functools.partial(_QuietHandler, directory=root)
        self.httpd = _QuietServer(("127.0.0.1", port or free_port()), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.requests = []
        self.httpd.requests = self.requests
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietServer(http.server.ThreadingHTTPServer):
    # A page and its service worker ask for some two hundred files at once.
    request_queue_size = 128

    def handle_error(self, request, client_address):
        # A browser that drops a connection it no longer needs is no error of the site's.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def send_head(self):
        self.server.requests.append(self.path)
        return super().send_head()


class Browser:
    """One headless Chromium with a profile of its own, removed at the end."""

    def __init__(self, width=1280, height=900, args=()):
        self.profile = tempfile.mkdtemp(prefix="smk-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for a in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", f"--user-data-dir={self.profile}",
                  f"--window-size={width},{height}", "--force-device-scale-factor=1", "--hide-scrollbars",
                  "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--disable-sync",
                  "--disable-background-networking", "--disable-component-update", "--disable-default-apps",
                  "--mute-audio", "--allow-file-access-from-files", *args):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(30)
        self.driver.set_page_load_timeout(30)
        self.viewport(width, height)
        self.clock = 0.0

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- The page ------------------------------------------------------------------------------
    def cdp(self, method, **params):
        return self.driver.execute_cdp_cmd(method, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def viewport(self, width, height):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)

    def open(self, url):
        """Loads the page and waits until the menu is painted."""
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const t0 = performance.now();"
            "(function poll() {"
            "  if (window.smk && window.smk.ready) window.smk.ready.then(() => done('ok'), e => done('failed: ' + e));"
            "  else if (performance.now() - t0 > 25000) done('no window.smk');"
            "  else setTimeout(poll, 10);"
            "})();")
        assert result == "ok", f"the page did not become ready: {result}"
        self.js(_PAGE_HELPERS)

    def network_idle(self, quiet=0.5, limit=30):
        """Waits until the page has asked for no new resource for `quiet` seconds and each it asked
        for has arrived (its pictures are fetched after the menu shows)."""
        self.driver.execute_async_script(
            "const [quiet, limit, done] = [arguments[0] * 1000, arguments[1] * 1000, arguments[arguments.length - 1]];"
            "const t0 = performance.now(); let n = -1, since = t0;"
            "(function poll() {"
            "  const all = performance.getEntriesByType('resource');"
            "  const now = performance.now();"
            "  if (all.length !== n) { n = all.length; since = now; }"
            "  const images = Array.from(document.images).every(i => !i.src || i.complete);"
            "  if ((images && now - since >= quiet) || now - t0 > limit) done(); else setTimeout(poll, 50);"
            "})();", quiet, limit)

    def frame(self):
        """Waits for the next two animation frames: what an event changed has been painted."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def screen(self):
        return self.js("return window.smk.screen()")

    def state(self, name=None):
        return self.js("return window.smk.state(arguments[0] || undefined)", name)

    def seen(self, name=None):
        """What a child sees of each control: {(name, index): {visible, caption, picture, text}}."""
        return {key(c): {k: c.get(k) for k in SEEN} for c in self.state(name)}

    def title(self):
        return self.driver.title

    def console(self):
        """The browser console's messages since the last call."""
        return [f"{e.get('level')}: {e.get('message')}" for e in self.driver.get_log("browser")]

    def rect(self, name, index=None):
        self.js(_PAGE_HELPERS)
        r = self.js("return window.__smkTest.rect(arguments[0], arguments[1])", name, index)
        assert r, f"no element for {name}({index})"
        return r

    def centre(self, name, index=None):
        r = self.rect(name, index)
        return r["left"] + r["width"] / 2, r["top"] + r["height"] / 2

    def point(self, name, index=None):
        """A point of the control that the core gives to it (its centre where nothing lies above)."""
        self.js(_PAGE_HELPERS)
        p = self.js("return window.__smkTest.freePoint(arguments[0], arguments[1])", name, index)
        assert p, f"{name}({index}) is covered everywhere or not shown"
        return p["x"], p["y"]

    def stage_origin(self):
        r = self.js("const r = document.getElementById('stage').getBoundingClientRect(); return [r.left, r.top];")
        return r[0], r[1]

    def focused(self):
        self.js(_PAGE_HELPERS)
        f = self.js("return window.__smkTest.focused()")
        return (f["name"], f["index"]) if f else None

    def selected(self):
        """The choice the keyboard's ring is around, or None."""
        self.js(_PAGE_HELPERS)
        f = self.js("return window.__smkTest.selected()")
        return (f["name"], f["index"]) if f else None

    def screenshot(self, element="stage"):
        """The part of the page an element covers (the stage by default), as PNG bytes."""
        r = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];", element)
        clip = dict(x=r[0], y=r[1], width=r[2], height=r[3], scale=1)
        return base64.b64decode(self.cdp("Page.captureScreenshot", format="png", clip=clip)["data"])

    # --- Input ---------------------------------------------------------------------------------
    def _tick(self, seconds):
        """The input's clock: each gesture later than the one before by `seconds`."""
        self.clock = max(self.clock + seconds, time.time())
        return self.clock

    def mouse(self, x, y, clicks=1, apart=1.0):
        """A left click at a point (CSS pixels of the viewport); clicks=2 is a double click."""
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, timestamp=self._tick(apart))
        for n in range(1, clicks + 1):
            t = self._tick(0.06)
            self.cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1,
                     clickCount=n, timestamp=t)
            self.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0,
                     clickCount=n, timestamp=self._tick(0.05))
        self.frame()

    def touch(self, x, y, taps=1, apart=1.0, hold=0.04):
        """A finger's tap at a point, held `hold` seconds; taps=2 is a double tap."""
        # The taps of a double tap are timed by the input's clock, not by when a busy machine gets
        # round to sending them: 0.12 s apart, as a child's are.
        start = self._tick(apart)
        for k in range(taps):
            t = start + k * (hold + 0.12)
            self.cdp("Input.dispatchTouchEvent", type="touchStart", timestamp=t,
                     touchPoints=[{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}])
            time.sleep(hold)
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[], timestamp=t + hold)
            time.sleep(0.08)
        self.clock = max(self.clock, start + taps * (hold + 0.12))
        self.frame()

    def click(self, name, index=None, clicks=1):
        self.mouse(*self.point(name, index), clicks=clicks)

    def tap(self, name, index=None, taps=1):
        self.touch(*self.point(name, index), taps=taps)

    def key(self, name, shift=False):
        k, code, vk, text = KEYS[name]
        mods = SHIFT if shift else 0
        self._tick(1.0)
        down = dict(type="keyDown" if text else "rawKeyDown", key=k, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=mods)
        if text:
            down.update(text=text, unmodifiedText=text)
        self.cdp("Input.dispatchKeyEvent", **down)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=k, code=code, windowsVirtualKeyCode=vk,
                 nativeVirtualKeyCode=vk, modifiers=mods)
        self.frame()

    def type_keys(self, text):
        """Typing on a physical keyboard: one key press with its character at a time."""
        for ch in text:
            vk = ord(ch.upper()) if ch.isascii() and ch.isalnum() else 0
            code = f"Digit{ch}" if ch.isdigit() else ""
            self.cdp("Input.dispatchKeyEvent", type="keyDown", key=ch, code=code, text=ch, unmodifiedText=ch,
                     windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)
            self.cdp("Input.dispatchKeyEvent", type="keyUp", key=ch, code=code, windowsVirtualKeyCode=vk,
                     nativeVirtualKeyCode=vk)
        self.frame()

    def insert_text(self, text, one_by_one=True):
        """Typing as an on-screen keyboard types: text committed without key presses."""
        for part in (text if one_by_one else [text]):
            self.cdp("Input.insertText", text=part)
        self.frame()

    # --- The network ---------------------------------------------------------------------------
    def offline(self, off=True):
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", offline=off, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)


def key(c):
    """A control's key in a state: (name, index or None)."""
    i = c.get("index")
    return (c["name"], None if i is None or i < 0 else i)


def changes(before, after):
    """What differs between two `seen` states: {(name, index, property): value after}."""
    out = {}
    for k, now in after.items():
        was = before.get(k, {})
        for p in SEEN:
            if now.get(p) != was.get(p):
                out[(k[0], k[1], p)] = now.get(p)
    return out
