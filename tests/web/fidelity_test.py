#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser draws what the desktop draws: each of the ten screens as it opens, and five answered
states, rendered by Chromium at scale 1 (the stage at the page's top-left corner, 15 twips to a CSS
pixel) and by the desktop's snapshot tool at scale 1, compared with picdiff --near: a pixel differs
only where the other picture has nothing of its colour within one pixel, so that the two rasterisers'
shading of edges and glyphs passes while a control out of place, a missing picture, another font size
or colour does not. Where a screen differs by more than TOLERANCE of its pixels, the test fails and
leaves both pictures and a diff (the desktop's faded, the differing pixels red) in OUT/web-diff/.

usage: fidelity_test.py BUILD_WEB_DIR SNAPSHOT PICDIFF OUT_DIR [--measure]
  --measure prints every screen's share and passes (for setting TOLERANCE).
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

# A channel within this many levels of the other picture's matches (antialiasing, colour rounding).
LEVELS = 40
# The largest share of pixels without a match that passes. Measured on Chromium 156 against the
# desktop's Qt 6.4 (see docs/performance.md's neighbour, the README's "Playing in a browser"):
# the worst screen's share, with room above it for another Chromium's glyph shading.
TOLERANCE = 0.02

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


def desktop(snapshot, out, screen, actions):
    env = {k: v for k, v in os.environ.items() if not k.startswith("QT_SCALE") and k != "QT_QPA_PLATFORM"}
    subprocess.run([snapshot, "--scale", "1", "--out", out, screen, *actions], check=True, env=env,
                   stdout=subprocess.DEVNULL)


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
    failed, worst = [], 0.0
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
            cases = [(s, []) for s in SCREENS] + ANSWERED
            for screen, actions in cases:
                label = screen + ("+" + "+".join(a.replace("/", "_") for a in actions) if actions else "")
                label = label.replace(":", "-").replace("=", "-")
                ref, got = os.path.join(tmp, label + "@desktop.png"), os.path.join(tmp, label + "@browser.png")
                desktop(snapshot, ref, screen, actions)
                browser_state(b, url, menu, screen, actions, got)
                diff = os.path.join(tmp, label + ".diff.png")
                r = subprocess.run([picdiff, "--near", str(LEVELS), ref, got, diff], capture_output=True, text=True)
                first = r.stdout.split("\n", 1)[0].split()
                if r.returncode not in (0, 1) or len(first) != 3 or first[0] != "unmatched":
                    print(f"FAIL: picdiff on {label}: {r.stdout}{r.stderr}")
                    failed.append(label)
                    continue
                share = int(first[1]) / int(first[2])
                worst = max(worst, share)
                print(f"{label}: {share:.4%} of the pixels without a match")
                if share > TOLERANCE and not measure:
                    os.makedirs(diffs, exist_ok=True)
                    for f in (ref, got, diff):
                        if os.path.exists(f):
                            shutil.copy(f, diffs)
                    print(f"FAIL: {label} differs from the desktop's by {share:.4%} (at most {TOLERANCE:.2%});"
                          f" see {diffs}/{label}.diff.png")
                    failed.append(label)
            console = b.console()
            if console:
                print("FAIL: the browser's console:", *console, sep="\n  ")
                failed.append("console")
    finally:
        server.stop()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"worst share {worst:.4%}, tolerance {TOLERANCE:.2%}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
