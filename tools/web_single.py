#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Make the single-file form of the site: index.html with its style sheet, its scripts, the module,
the faces and the pictures inside, so that it plays opened from a folder with nothing else in it,
with no server and no network. The site's manifest and service worker are left out: a file opened
from a folder needs neither.

usage: web_single.py SITE_DIR OUT.html
"""
import base64
import json
import os
import re
import sys


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def script(text):
    return "<script>" + text.replace("</script", "<\\/script") + "</script>"


def main():
    site, out = sys.argv[1:3]
    html = read(os.path.join(site, "index.html"))
    embedded = {"fonts": {}, "pictures": {}}
    for name in sorted(os.listdir(os.path.join(site, "fonts"))):
        data = base64.b64encode(read(os.path.join(site, "fonts", name), "rb")).decode()
        embedded["fonts"][name] = "data:font/woff2;base64," + data
    pictures = os.path.join(site, "pictures")
    for folder, _, files in sorted(os.walk(pictures)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            key = os.path.relpath(path, pictures).replace(os.sep, "/")
            data = base64.b64encode(read(path, "rb")).decode()
            embedded["pictures"][key] = "data:image/svg+xml;base64," + data
    embedded["wasm"] = base64.b64encode(read(os.path.join(site, "smekalka.wasm"), "rb")).decode()

    # The style sheet and the icon come inside; links to the site's other files (its manifest) go.
    def link(m):
        tag = m.group(0)
        href = re.search(r'href="([^"]+)"', tag).group(1)
        if 'rel="stylesheet"' in tag:
            return "<style>\n" + read(os.path.join(site, href)) + "</style>\n"
        if 'rel="icon"' in tag and href.startswith("pictures/"):
            return tag.replace(href, embedded["pictures"][href[len("pictures/"):]])
        return ""

    html = re.sub(r"<link [^>]*>\n?", link, html)

    def src(m):
        name = m.group(1)
        text = read(os.path.join(site, name))
        if name == "app.js":
            return script("window.SMK_EMBEDDED = " + json.dumps(embedded, separators=(",", ":")) + ";") + "\n" + script(text)
        return script(text)

    html = re.sub(r'<script src="([^"]+)"></script>', src, html)
    with open(out, "w") as f:
        f.write(html)


if __name__ == "__main__":
    main()
