#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copy the pictures for the page: each SVG drawn over the whole rectangle it is given, as the
desktop draws it, whatever the rectangle's proportions (preserveAspectRatio="none" on its root).

usage: web_pictures.py ASSETS_DIR OUT_DIR
"""
import os
import re
import sys


def main():
    src, out = sys.argv[1:3]
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith(".svg"):
                continue
            path = os.path.join(folder, name)
            target = os.path.join(out, os.path.relpath(path, src))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(path, encoding="utf-8") as f:
                text = f.read()

            def root(m):
                tag = re.sub(r'\spreserveAspectRatio="[^"]*"', "", m.group(0))
                return tag[:4] + ' preserveAspectRatio="none"' + tag[4:]

            text, n = re.subn(r"<svg\b[^>]*>", root, text, count=1)
            if n != 1:
                sys.exit(f"web_pictures: no <svg> element in {path}")
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
