#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version with no network, both ways: the single file copied alone into a folder and
opened from there (file://) with the network switched off; and the site served, visited once, then
the server stopped and the network off, opened again through its service worker. Each plays (an
answer given, «Выход» and the page that says goodbye, starting again), fetches nothing from another
origin, stores nothing but the site's own files, and leaves the console silent. A site put up
again with a file changed replaces the old copy; the manifest names the program and its icons.

usage: offline_test.py BUILD_WEB_DIR
"""
import json
import os
import shutil
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server, web_folder  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import offline  # noqa: E402

WEB = None


class Offline(unittest.TestCase):
    def setUp(self):
        self.b = Browser()
        self.b.console()

    def tearDown(self):
        try:
            self.assertEqual(self.b.console(), [], "the browser's console")
        finally:
            self.b.close()

    def plays(self, origin):
        """An answer of exercise 1, «Выход», the goodbye page and a new start; nothing from elsewhere."""
        b = self.b
        self.assertEqual(b.screen(), "Main")
        menu = next(c["name"] for c in b.state("Main") if c["kind"] == "button" and "1" in c["caption"])
        b.click(menu)
        self.assertEqual(b.screen(), "FrmZ1")
        b.click("Label4")
        self.assertEqual(b.seen()[("Label3", None)]["caption"], "БЕРЛОГА")
        exit_button = next(c["name"] for c in b.state() if c["kind"] == "button" and c["caption"] == "Выход")
        b.click(exit_button)
        self.assertEqual(b.screen(), "")
        self.assertTrue(b.js("const g = document.getElementById('goodbye');"
                             "return !!g && !g.hidden && g.getBoundingClientRect().width > 0"),
                        "the goodbye page shows")
        again = b.js("const r = document.getElementById('again').getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2]")
        b.mouse(*again)
        b.wait_ready()
        self.assertEqual(b.screen(), "Main")
        b.click(menu)
        self.assertEqual(b.seen()[("Label3", None)]["caption"], "", "a new start is a fresh program")
        # Every resource came from the page's own origin or from inside the page.
        names = b.js("return performance.getEntriesByType('resource').map(e => e.name)")
        foreign = [n for n in names if not (n.startswith(origin) or n.startswith(("data:", "blob:")))]
        self.assertEqual(foreign, [])
        # Nothing stored about the child.
        stored = b.js("return [localStorage.length, sessionStorage.length, document.cookie]")
        self.assertEqual(stored, [0, 0, ""])

    def test_the_single_file_from_a_folder_without_a_network(self):
        folder = tempfile.mkdtemp(prefix="smk-stick-")
        try:
            page = os.path.join(folder, "smekalka.html")
            shutil.copy(os.path.join(WEB, "smekalka.html"), page)
            self.b.offline()
            self.b.open("file://" + page)
            self.plays("file://" + folder)
            self.assertEqual(os.listdir(folder), ["smekalka.html"])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_the_site_through_its_service_worker_without_server_or_network(self):
        site = os.path.join(WEB, "site")
        server = Server(site)
        try:
            self.b.open(server.url)
            self.settle()
            cached = self.b.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "caches.keys().then(async keys => {"
                "  const all = [];"
                "  for (const k of keys) for (const r of await (await caches.open(k)).keys()) all.push([k, r.url]);"
                "  done(all); });")
        finally:
            server.stop()
        # One cache, of the site's own files, every one of them.
        self.assertEqual(len({k for k, _ in cached}), 1, cached)
        files = {u[len(server.url):] for _, u in cached}
        on_disk = {os.path.relpath(os.path.join(d, n), site).replace(os.sep, "/")
                   for d, _, ns in os.walk(site) for n in ns} - {"sw.js"}
        self.assertEqual(files - {""}, on_disk)
        self.b.offline()
        self.b.open(server.url + "?scale=1")
        self.assertTrue(self.b.js("return !!navigator.serviceWorker.controller"))
        self.plays(server.url)

    def test_a_changed_site_replaces_the_old_copy(self):
        """The cache is named after the site's files: a site put up anew with one file changed has a
        new worker, which takes over and leaves only its own cache."""
        copy = tempfile.mkdtemp(prefix="smk-site-")
        server = None
        try:
            shutil.copytree(os.path.join(WEB, "site"), copy, dirs_exist_ok=True)
            server = Server(copy)
            self.b.open(server.url)
            first = self.caches_when_active()
            with open(os.path.join(copy, "style.css"), "a", encoding="utf-8") as f:
                f.write("\n/* a new version */\n")
            offline.write_worker(copy)
            self.b.js("return navigator.serviceWorker.getRegistration().then(r => r.update())")
            self.b.open(server.url)
            second = self.caches_when_active(other_than=first)
            self.assertEqual(len(first), 1)
            self.assertEqual(len(second), 1)
            self.assertNotEqual(first, second)
            css = self.b.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "caches.open(arguments[0]).then(c => c.match('style.css')).then(r => r.text()).then(done);", second[0])
            self.assertTrue(css.endswith("/* a new version */\n"))
            self.b.network_idle()
        finally:
            if server:
                server.stop()
            shutil.rmtree(copy, ignore_errors=True)

    def settle(self):
        """Waits until the service worker is active (its copy complete) and the page has its pictures,
        so that stopping the server breaks no request."""
        state = self.b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(r => {"
            "  const w = r.active;"
            "  if (w.state === 'activated') done(w.state);"
            "  else w.addEventListener('statechange', () => { if (w.state !== 'activating') done(w.state); });"
            "}, e => done(String(e)));")
        self.assertEqual(state, "activated")
        self.b.network_idle()

    def caches_when_active(self, other_than=()):
        """The cache names once the newest worker is active and none but its cache is left."""
        return self.b.driver.execute_async_script(
            "const [old, done] = [arguments[0], arguments[arguments.length - 1]];"
            "const t0 = performance.now();"
            "(async function poll() {"
            "  const r = await navigator.serviceWorker.getRegistration();"
            "  const keys = await caches.keys();"
            "  const settled = r && r.active && r.active.state === 'activated' && !r.installing && !r.waiting;"
            "  if ((settled && keys.length === 1 && !old.includes(keys[0])) || performance.now() - t0 > 20000) done(keys);"
            "  else setTimeout(poll, 50);"
            "})();", list(other_than))

    def test_the_manifest_names_the_program_and_its_icons(self):
        site = os.path.join(WEB, "site")
        with open(os.path.join(site, "manifest.webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual(manifest["name"], "Смекалка")
        self.assertEqual(manifest["start_url"], "./")
        sizes = set()
        for icon in manifest["icons"]:
            with open(os.path.join(site, icon["src"]), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", icon["src"])
            w, h = struct.unpack(">II", head[16:24])
            self.assertEqual(f"{w}x{h}", icon["sizes"])
            sizes.add(w)
        self.assertTrue({192, 512} <= sizes)
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            index = f.read()
        self.assertIn('rel="manifest"', index)
        # Served, the browser finds the manifest the page links.
        server = Server(site)
        try:
            self.b.open(server.url)
            got = self.b.cdp("Page.getAppManifest")
            self.assertEqual(got.get("errors"), [])
            self.assertTrue(got.get("url", "").endswith("manifest.webmanifest"))
            self.settle()
        finally:
            server.stop()


def main():
    global WEB
    WEB = web_folder(__doc__, ("site/index.html", "smekalka.html"))
    if WEB is None:
        return 2
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
