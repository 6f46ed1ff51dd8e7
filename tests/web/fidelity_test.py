#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser draws what the desktop draws: each of the ten screens as it opens, and five answered
states, rendered by Chromium at scale 1 (the stage at the page's top-left corner, 15 twips to a CSS
pixel) and by the desktop's snapshot tool at scale 1, and the ten screens again at a device pixel
ratio of 2 against snapshot's scale 2 (sharp on a dense display, not a picture enlarged), compared with picdiff --near: a pixel differs
only where the other picture has nothing of its colour within one pixel, so that the two rasterisers'
shading of edges and glyphs passes while a control out of place, a missing picture, another font size
or colour does not. Where a screen differs by more than TOLERANCE of its pixels, or by more than
SOLID_TOLERANCE pixels inside differing areas (not along an edge), the test fails and leaves both
pictures and a diff (the desktop's faded, the differing pixels red) in OUT/web-diff/.

usage: fidelity_test.py BUILD_WEB_DIR SNAPSHOT PICDIFF OUT_DIR [--measure]
  --measure keeps every picture in OUT/web-diff/ and passes (for setting the tolerances).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

# A channel within this many levels of the other picture's matches (antialiasing, colour rounding).
LEVELS = 40
# What passes, by scale, set above the baseline measured with Debian's Chromium 156 against the
# desktop's Qt 6.4 (fidelity_test.py ... --measure): the share of a screen's pixels without a match,
# and how many of them lie in solid areas. The worst screen is exercise 1, all text, whose glyph
# edges shade differently: 1.00% and 7 at scale 1, 1.31% and 93 at scale 2 (its strokes are two
# pixels wide). A word filled into a blank, a tile placed or a picture shown gives over a thousand
# solid pixels at scale 1.
TOLERANCE = {1: 0.015, 2: 0.02}
SOLID_TOLERANCE = {1: 40, 2: 200}

SCREENS = ["Main"] + [f"FrmZ{i}" for i in range(1, 10)]
# Answered states: a screen and snapshot's actions.
ANSWERED = [
    ("FrmZ1", ["click:Label4", "click:Label37"]),
    ("FrmZ4", ["type:Text1=шар", "type:Text2=зая"]),
    ("FrmZ6", [f"type:Text{i + 1}={d}" for i, d in enumerate("632451")] + ["click:Command3"]),
    ("FrmZ7", ["click:Image6", "click:Image13"]),
    ("FrmZ9", ["click:Image7", "click:Image16"]),
]


def parse(spec):
    """NAME or NAME(INDEX) → (name, index)."""
    if "(" in spec:
        name, index = spec[:-1].split("(")
        return name, int(index)
    return spec, None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def desktop(snapshot, out, screen, actions, scale):
    env = {k: v for k, v in os.environ.items() if not k.startswith("QT_SCALE") and k != "QT_QPA_PLATFORM"}
    env.setdefault("XDG_RUNTIME_DIR", tempfile.gettempdir())
    r = subprocess.run([snapshot, "--scale", str(scale), "--out", out, screen, *actions], env=env, capture_output=True, text=True)
    if r.returncode:
        raise RuntimeError(f"snapshot {screen} {' '.join(actions)}: {r.stdout}{r.stderr}")


def browser_state(b, url, menu, screen, actions, out):
    b.open(url)
    if screen != "Main":
        b.click(menu[screen])
        assert b.screen() == screen, f"the menu did not open {screen}"
    for a in actions:
        kind, _, rest = a.partition(":")
        if kind == "click":
            b.click(*parse(rest))
        elif kind == "type":
            field, _, text = rest.partition("=")
            b.click(*parse(field))
            b.insert_text(text)
        else:
            raise ValueError(a)
    # What the desktop's snapshot has not: the caret of a field just typed into.
    b.js("document.activeElement && document.activeElement.blur()")
    b.mouse(1, 1, clicks=0)  # the pointer away from any control, as in snapshot
    b.frame()
    with open(out, "wb") as f:
        f.write(b.screenshot())


def main(argv):
    measure = "--measure" in argv
    argv = [a for a in argv if a != "--measure"]
    if len(argv) != 5:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    web, snapshot, picdiff, out = (os.path.abspath(a) for a in argv[1:])
    diffs = os.path.join(out, "web-diff")
    shutil.rmtree(diffs, ignore_errors=True)
    tmp = tempfile.mkdtemp(prefix="smk-fidelity-")
    server = Server(os.path.join(web, "site"))
    failed, worst, worst_solid = [], 0.0, 0
    try:
        with Browser(width=1400, height=1000) as b:
            b.open(server.url)
            menu = {}
            for c in b.state("Main"):
                if c["kind"] == "button" and c["caption"] != "Выход":
                    b.open(server.url)
                    b.click(c["name"])
                    menu[b.screen()] = c["name"]
            url = server.url + "?scale=1"
            cases = [(s, [], 1) for s in SCREENS] + [(s, a, 1) for s, a in ANSWERED] + [(s, [], 2) for s in SCREENS]
            for screen, actions, scale in cases:
                label = screen + ("+" + "+".join(a.replace("/", "_") for a in actions) if actions else "")
                label = label.replace(":", "-").replace("=", "-") + f"@{scale}x"
                b.cdp("Emulation.setDeviceMetricsOverride", width=1400, height=1000, deviceScaleFactor=scale,
                      mobile=False)
                ref, got = os.path.join(tmp, label + "-desktop.png"), os.path.join(tmp, label + "-browser.png")
                desktop(snapshot, ref, screen, actions, scale)
                browser_state(b, url, menu, screen, actions, got)
                diff = os.path.join(tmp, label + ".diff.png")
                if png_size(ref) != png_size(got):
                    print(f"FAIL: {label}: the browser's stage is {png_size(got)}, the desktop's window {png_size(ref)}")
                    failed.append(label)
                    continue
                r = subprocess.run([picdiff, "--near", str(LEVELS), ref, got, diff], capture_output=True, text=True)
                first = r.stdout.split("\n", 1)[0].split()
                if r.returncode not in (0, 1) or len(first) != 4 or first[0] != "unmatched":
                    print(f"FAIL: picdiff on {label}: {r.stdout}{r.stderr}")
                    failed.append(label)
                    continue
                share, solid = int(first[1]) / int(first[2]), int(first[3])
                worst = max(worst, share / TOLERANCE[scale])
                worst_solid = max(worst_solid, solid / SOLID_TOLERANCE[scale])
                print(f"{label}: {share:.4%} of the pixels without a match, {solid} in solid areas")
                bad = share > TOLERANCE[scale] or solid > SOLID_TOLERANCE[scale]
                if bad or measure:
                    os.makedirs(diffs, exist_ok=True)
                    for f in (ref, got, diff):
                        if os.path.exists(f):
                            shutil.copy(f, diffs)
                if bad and not measure:
                    print(f"FAIL: {label} differs from the desktop's: {share:.4%} of its pixels (at most"
                          f" {TOLERANCE[scale]:.2%}), {solid} in solid areas (at most {SOLID_TOLERANCE[scale]});"
                          f" see {diffs}/{label}.diff.png")
                    failed.append(label)
            console = b.console()
            if console:
                print("FAIL: the browser's console:", *console, sep="\n  ")
                failed.append("console")
    finally:
        server.stop()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"worst: {worst:.0%} of the tolerance for the share of pixels, {worst_solid:.0%} of that for solid areas")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
