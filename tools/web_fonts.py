#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Make a face for the page: an embedded face (merge_fonts.py) cut to the letters the program's texts
and a child's typing use (Latin, Latin-1, Cyrillic, punctuation), as WOFF2. Advances, kerning and
vertical metrics stay as they are, so that text measures in the browser as on the desktop.

usage: web_fonts.py IN.ttf OUT.woff2
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

UNICODES = [*range(0x20, 0x7F), *range(0xA0, 0x100), *range(0x400, 0x460), *range(0x2010, 0x2028),
            *range(0x2030, 0x203B), 0x20AC, 0x2116, 0x2122]


def main():
    src, out = sys.argv[1:3]
    font = TTFont(src)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    options.flavor = "woff2"
    options.drop_tables += ["FFTM"]  # FontForge's timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    main()
