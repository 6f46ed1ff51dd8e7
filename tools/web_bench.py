#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the browser version in headless Chromium: the module's size and the site's transfer size
(as stored and as a server compressing with gzip sends it), the time from navigation to the menu's
first paint with a fresh profile (cold: nothing cached) and on a later visit (cached: the service
worker's copy, compiled code kept), a click to its repaint, and memory. Figures are medians; the
machine is shared, so they are noisy. See docs/performance.md.

usage: tools/web_bench.py BUILD_WEB_DIR [--cold N] [--cached N] [--clicks N]
"""
import argparse
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

# Installed before the page's own scripts: the moment window.smk.ready resolves (the menu painted),
# and the first frame after it.
WATCH_READY = r"""
(function () {
  function watch() {
    if (window.smk && window.smk.ready) {
      window.smk.ready.then(function () {
        window.__smkReady = performance.now();
        requestAnimationFrame(function () { setTimeout(function () { window.__smkPainted = performance.now(); }, 0); });
      });
    } else setTimeout(watch, 1);
  }
  watch();
})();
"""

# Each press and release of a click, timed in the page from the moment the event reaches it (a
# listener that captures it first) to: the program's handlers done (a listener after theirs), the
# next animation frame, and that frame committed (a task queued by the frame's callback).
WATCH_CLICKS = r"""
window.__smkClicks = [];
for (const type of ['pointerdown', 'pointerup']) {
  let rec = null;
  window.addEventListener(type, function () { rec = {type: type, t0: performance.now()}; }, true);
  window.addEventListener(type, function () {
    const r = rec, t0 = r.t0;
    r.handled = performance.now() - t0;
    window.__smkClicks.push(r);
    requestAnimationFrame(function () {
      r.frame = performance.now() - t0;
      setTimeout(function () { r.committed = performance.now() - t0; }, 0);
    });
  }, false);
}
"""


def median(v):
    return statistics.median(v) if v else float("nan")


def sizes(web):
    site = os.path.join(web, "site")
    files = [os.path.join(d, n) for d, _, ns in os.walk(site) for n in ns]
    total = sum(os.path.getsize(f) for f in files)
    gz = 0
    for f in files:
        with open(f, "rb") as fh:
            gz += len(gzip.compress(fh.read(), 9, mtime=0))
    wasm = [f for f in files if f.endswith(".wasm")]
    single = os.path.join(web, "smekalka.html")
    out = {"files": len(files), "site": total, "site_gzip": gz,
           "module": sum(os.path.getsize(f) for f in wasm)}
    if wasm:
        with open(wasm[0], "rb") as fh:
            out["module_gzip"] = len(gzip.compress(fh.read(), 9, mtime=0))
    if os.path.exists(single):
        out["single"] = os.path.getsize(single)
    return out


def load_times(b, url):
    b.cdp("Page.enable")
    ident = b.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH_READY)["identifier"]
    b.open(url)
    b.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "(function wait() { if (window.__smkPainted) done(); else setTimeout(wait, 5); })();")
    t = b.js("const n = performance.getEntriesByType('navigation')[0];"
             "const fcp = performance.getEntriesByName('first-contentful-paint')[0];"
             "const end = (re) => Math.max(0, ...performance.getEntriesByType('resource').filter(e => re.test(e.name)).map(e => e.responseEnd));"
             "return {ready: window.__smkReady, painted: window.__smkPainted, fcp: fcp ? fcp.startTime : null,"
             " response: n.responseEnd, dcl: n.domContentLoadedEventEnd, module: end(/\\.wasm$/), fonts: end(/\\.woff2$/),"
             " transfer: performance.getEntriesByType('resource').reduce((s, e) => s + e.transferSize, n.transferSize)};")
    b.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=ident)
    return t


# Installed before the page's scripts: keeps the module's memory where the benchmark can read it.
WATCH_WASM = r"""
(function () {
  function keep(result) {
    const instance = result.instance || result;
    for (const value of Object.values(instance.exports || {}))
      if (value instanceof WebAssembly.Memory) window.__smkMemory = value;
    return result;
  }
  const Memory = WebAssembly.Memory;
  WebAssembly.Memory = function (descriptor) { return (window.__smkMemory = new Memory(descriptor)); };
  WebAssembly.Memory.prototype = Memory.prototype;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    if (original) WebAssembly[name] = function () { return original.apply(this, arguments).then(keep); };
  }
})();
"""


def wasm_memory(b):
    """The bytes of the module's linear memory, or None."""
    return b.js("return window.__smkMemory ? window.__smkMemory.buffer.byteLength : null")


def renderer_rss_kb(b):
    """The private resident memory (RssAnon) of this Chromium's largest renderer process, the page's
    (the others hold the service worker or wait spare), in KiB."""
    procs = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmd = f.read().replace(b"\0", b" ").decode(errors="replace")
            with open(f"/proc/{pid}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{pid}/status") as f:
                rss = next((int(l.split()[1]) for l in f if l.startswith("RssAnon:")), 0)
        except (OSError, ValueError, IndexError):
            continue
        procs[int(pid)] = (ppid, cmd, rss)
    roots = {p for p, (_, cmd, _) in procs.items() if f"--user-data-dir={b.profile}" in cmd and "--type=" not in cmd}
    total, changed = 0, True
    family = set(roots)
    while changed:
        changed = False
        for p, (ppid, _, _) in procs.items():
            if ppid in family and p not in family:
                family.add(p)
                changed = True
    return max((procs[p][2] for p in family if "--type=renderer" in procs[p][1]), default=None)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("web")
    ap.add_argument("--cold", type=int, default=5)
    ap.add_argument("--cached", type=int, default=9)
    ap.add_argument("--clicks", type=int, default=30)
    a = ap.parse_args()
    web = os.path.abspath(a.web)

    s = sizes(web)
    print(f"module: {s['module'] / 1024:.1f} KiB ({s.get('module_gzip', 0) / 1024:.1f} KiB gzip)")
    print(f"site: {s['files']} files, {s['site'] / 1024:.1f} KiB ({s['site_gzip'] / 1024:.1f} KiB gzip)")
    if "single" in s:
        print(f"single file: {s['single'] / 1024:.1f} KiB")

    server = Server(os.path.join(web, "site"))
    try:
        cold, cached, transfer = [], [], None
        for _ in range(a.cold):
            with Browser() as b:
                t = load_times(b, server.url)
                cold.append(t)
                transfer = t["transfer"]
        with Browser(args=("--enable-precise-memory-info",)) as b:
            load_times(b, server.url)  # the first visit installs the service worker
            b.driver.execute_async_script(
                "const done = arguments[arguments.length - 1]; navigator.serviceWorker.ready.then(() => done());")
            for _ in range(a.cached):
                b.driver.get("about:blank")
                cached.append(load_times(b, server.url))
            if transfer is not None:
                print(f"transferred on the first visit: {transfer / 1024:.1f} KiB")
            for name, runs in (("cold", cold), ("cached", cached)):
                print(f"navigation to the menu painted, {name}: ready {median([r['ready'] for r in runs]):.0f} ms, "
                      f"next frame {median([r['painted'] for r in runs]):.0f} ms, "
                      f"first contentful paint {median([r['fcp'] for r in runs if r['fcp']]):.0f} ms "
                      f"(median of {len(runs)}; min {min(r['ready'] for r in runs):.0f}, "
                      f"max {max(r['ready'] for r in runs):.0f})")
                print(f"  of which: page received {median([r['response'] for r in runs]):.0f} ms, "
                      f"DOMContentLoaded {median([r['dcl'] for r in runs]):.0f} ms, "
                      f"module received {median([r['module'] for r in runs]):.0f} ms, "
                      f"faces received {median([r['fonts'] for r in runs]):.0f} ms")

            # Clicks: exercise 8's pictures, right and wrong, each a change to paint.
            b.open(server.url)
            b.js(WATCH_CLICKS)
            menu = next(c["name"] for c in b.state("Main") if c["kind"] == "button" and "8" in c["caption"])
            b.click(menu)
            pictures = [c["name"] for c in b.state() if c["kind"] == "image" and c["visible"]]
            b.js("window.__smkClicks = []")
            for i in range(a.clicks):
                visible = [c["name"] for c in b.state() if c["kind"] == "image" and c["visible"]]
                b.click(visible[i % len(visible)] if visible else pictures[0])
            b.frame()
            events = [c for c in b.js("return window.__smkClicks") if "committed" in c]
            for type in ("pointerdown", "pointerup"):
                ev = [c for c in events if c["type"] == type]
                print(f"a click's {type[7:]}: handled in {median([c['handled'] for c in ev]):.2f} ms, "
                      f"next frame at {median([c['frame'] for c in ev]):.1f} ms, "
                      f"committed at {median([c['committed'] for c in ev]):.1f} ms "
                      f"(median of {len(ev)}; worst handled {max(c['handled'] for c in ev):.2f} ms, "
                      f"worst committed {max(c['committed'] for c in ev):.1f} ms)")

            # Memory after every screen has been opened once.
            b.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH_WASM)
            b.open(server.url)
            for button in [c["name"] for c in b.state("Main") if c["kind"] == "button" and c["caption"] != "Выход"]:
                b.click(button)
                b.click(next(c["name"] for c in b.state() if c["kind"] == "button" and c["caption"] == "Меню"))
            heap = b.cdp("Runtime.getHeapUsage")
            wasm = wasm_memory(b)
            rss = renderer_rss_kb(b)
            print(f"memory: JavaScript heap {heap['usedSize'] / 1048576:.1f} MiB used of {heap['totalSize'] / 1048576:.1f}"
                  + (f", WebAssembly memory {wasm / 1048576:.1f} MiB" if wasm else "")
                  + (f"; the page's renderer process {rss / 1024:.0f} MiB of its own resident memory" if rss else ""))
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
