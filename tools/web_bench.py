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
import subprocess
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

# Each click's times from the pointer's release (the event's own time stamp): handlers done, the
# next animation frame, and that frame committed; and whether the screen's state had changed by the
# frame, i.e. the click was painted in the first frame after it.
WATCH_CLICKS = r"""
window.__smkClicks = [];
window.addEventListener('pointerup', function (e) {
  const rec = {handled: performance.now() - e.timeStamp};
  window.__smkClicks.push(rec);
  requestAnimationFrame(function () {
    rec.frame = performance.now() - e.timeStamp;
    setTimeout(function () { rec.committed = performance.now() - e.timeStamp; }, 0);
  });
}, false);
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
             "return {ready: window.__smkReady, painted: window.__smkPainted, fcp: fcp ? fcp.startTime : null,"
             " transfer: performance.getEntriesByType('resource').reduce((s, e) => s + e.transferSize, n.transferSize)};")
    b.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=ident)
    return t


def renderer_rss_kb(b):
    """The resident memory of the browser's renderer processes (the page's), in KiB."""
    total = 0
    try:
        pids = subprocess.run(["pgrep", "-f", f"--type=renderer.*{b.profile}|{b.profile}.*--type=renderer"],
                              capture_output=True, text=True).stdout.split()
    except OSError:
        return None
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total or None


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
                b.open("about:blank")
                cached.append(load_times(b, server.url))
            print(f"transferred on the first visit: {transfer / 1024:.1f} KiB")
            for name, runs in (("cold", cold), ("cached", cached)):
                print(f"navigation to the menu painted, {name}: ready {median([r['ready'] for r in runs]):.0f} ms, "
                      f"next frame {median([r['painted'] for r in runs]):.0f} ms, "
                      f"first contentful paint {median([r['fcp'] for r in runs if r['fcp']]):.0f} ms "
                      f"(median of {len(runs)}; min {min(r['ready'] for r in runs):.0f}, "
                      f"max {max(r['ready'] for r in runs):.0f})")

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
            clicks = [c for c in b.js("return window.__smkClicks") if "committed" in c]
            print(f"a click: handled {median([c['handled'] for c in clicks]):.1f} ms after the release, "
                  f"next frame at {median([c['frame'] for c in clicks]):.1f} ms, "
                  f"committed at {median([c['committed'] for c in clicks]):.1f} ms "
                  f"(median of {len(clicks)}; worst handled {max(c['handled'] for c in clicks):.1f} ms, "
                  f"worst committed {max(c['committed'] for c in clicks):.1f} ms)")

            # Memory after every screen has been opened once.
            b.open(server.url)
            for button in [c["name"] for c in b.state("Main") if c["kind"] == "button" and c["caption"] != "Выход"]:
                b.click(button)
                b.click(next(c["name"] for c in b.state() if c["kind"] == "button" and c["caption"] == "Меню"))
            heap = b.cdp("Runtime.getHeapUsage")
            wasm = b.js("const M = window.Module || window.smk && window.smk.module;"
                        "return M && M.HEAP8 ? M.HEAP8.length : (M && M.wasmMemory ? M.wasmMemory.buffer.byteLength : null)")
            rss = renderer_rss_kb(b)
            print(f"memory: JavaScript heap {heap['usedSize'] / 1048576:.1f} MiB used of {heap['totalSize'] / 1048576:.1f}"
                  + (f", WebAssembly memory {wasm / 1048576:.1f} MiB" if wasm else "")
                  + (f", the page's renderer process {rss / 1024:.0f} MiB resident" if rss else ""))
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
