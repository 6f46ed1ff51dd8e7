#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the site in a folder work offline and installable: the butterfly icon as PNGs (rendered
from assets/icon.svg by the project's own svgshot, as the desktop's icons are), the web app
manifest, and the service worker with the list of every file of the site and a cache name made
from their contents, so that a changed site replaces the old cache and an unchanged one keeps it.

usage: web/offline.py SITE_DIR SVGSHOT ICON_SVG
"""
import hashlib
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_SIZES = (192, 512)
# The menu's white, behind the icon while the page starts from a home screen.
BACKGROUND = "#ffffff"


def render_icons(site, svgshot, icon):
    names = []
    for px in ICON_SIZES:
        name = f"icon-{px}.png"
        r = subprocess.run([svgshot, icon, os.path.join(site, name), str(px), str(px), "transparent"],
                           capture_output=True, text=True)
        if r.returncode:
            sys.exit(f"offline: svgshot could not render {name}: {r.stdout}{r.stderr}")
        names.append((name, px))
    return names


def write_manifest(site, icons):
    manifest = {
        "name": "Смекалка",
        "short_name": "Смекалка",
        "description": "Девять заданий на смекалку для детей младшего возраста.",
        "lang": "ru",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": name, "sizes": f"{px}x{px}", "type": "image/png", "purpose": "any"} for name, px in icons],
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
        f.write("\n")


def site_files(site):
    files = []
    for d, dirs, names in os.walk(site):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(d, n), site).replace(os.sep, "/")
            if rel != "sw.js":
                files.append(rel)
    return files


def write_worker(site):
    files = site_files(site)
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(f.read())
        digest.update(b"\0")
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        template = f.read()
    # The folder itself is the page a visitor opens; index.html is the same page by name.
    urls = ["./"] + files
    worker = (template.replace("@CACHE@", "smekalka-" + digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps(urls, ensure_ascii=False)))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    site, svgshot, icon = argv[1:]
    write_manifest(site, render_icons(site, svgshot, icon))
    write_worker(site)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
