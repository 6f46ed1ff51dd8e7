#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version played in headless Chromium as a child plays it: every exercise opened from
the menu and solved with the mouse (a wrong answer first where there are choices), some with a
finger and some with the keyboard alone; each ends exactly as the desktop's tests expect, read back
from the core, and keeps that state through the menu. A double click on a menu button and a double
tap on a choice count once; Cyrillic comes from an on-screen keyboard; the browser's console stays
silent throughout.

usage: play_test.py BUILD_WEB_DIR
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server, changes, web_folder  # noqa: E402

WEB = None
RIGHT_6 = "П р а в и л ь н о"

# The answers of each exercise, as the desktop's keyboard test gives them (a wrong one first where
# the exercise has choices): ("choose", control), ("type", field, text) or ("press", button).
ANSWERS = {
    "FrmZ1": [("choose", c) for c in ("Label5", "Label4", "Label10", "Label19", "Label12", "Label22", "Label14",
                                       "Label25", "Label37")],
    "FrmZ2": [("choose", f"Image{i}") for i in (3, 2, 20, 21, 22, 23, 7, 8, 10, 11, 12, 14, 15, 24, 25, 26, 27, 29,
                                                30, 31, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45)],
    "FrmZ3": [("choose", f"Image{i}") for i in (2, 4, 15, 8, 20, 31, 23, 38, 33)],
    "FrmZ4": [("type", f"Text{i + 1}", w) for i, w in enumerate(("шар", "заяц", "дом", "зонт", "сыр", "сумка", "слон",
                                                                 "гриб", "рак", "кошка"))],
    "FrmZ5": [("choose", f"Image{i}") for i in (4, 3, 5, 7, 8, 12, 13, 15, 18)],
    "FrmZ6": [("type", f"Text{i + 1}", d) for i, d in enumerate("632451")] + [("press", "Command3")],
    "FrmZ7": [("choose", f"Image{i}") for i in (5, 6, 15, 21)],
    "FrmZ8": [("choose", f"Image{i}") for i in (2, 1, 4, 6, 7, 8, 10, 12, 14, 17, 18, 19, 20, 22, 24, 26, 27, 28,
                                                30, 32)],
    "FrmZ9": [("choose", f"Image{i}") for i in (3, 5, 7, 14, 16)],
}


def hidden(*names):
    return {(n, None, "visible"): False for n in names}


def filled(pairs):
    """Places given the picture of a control: {place: source}."""
    return {(place, None, "picture"): ("picture of", source) for place, source in pairs.items()}


def caption(name, text):
    return {(name, None, "caption"): text}


# What the answers change, from the screen as it opened, and nothing else (the desktop's tests'
# end states): hidden choices, filled blanks and places, verdicts and typed texts.
FRMZ1_ROWS = {"Label3": ("БЕРЛОГА", "Label4", "Label5", "Label6"), "Label7": ("ЦВЕТОК", "Label10", "Label8", "Label9"),
              "Label28": ("ТЕЛЁНОК", "Label19", "Label17", "Label18"),
              "Label26": ("ЛЕЖАТЬ", "Label12", "Label11", "Label13"),
              "Label29": ("СТЕБЕЛЬ", "Label22", "Label20", "Label21"), "Label27": ("НОЧЬ", "Label14", "Label15", "Label16"),
              "Label30": ("СУП", "Label25", "Label23", "Label24"), "Label34": ("ШЕРСТЬ", "Label37", "Label35", "Label36")}
FRMZ3_PROBLEMS = [("Image4", "Image6", (2, 3, 4, 5)), ("Image15", "Image12", (13, 14, 15, 16)),
                  ("Image8", "Image7", (8, 9, 10, 11)), ("Image20", "Image17", (18, 19, 20, 21)),
                  ("Image31", "Image27", (31, 30, 29, 28)), ("Image23", "Image26", (25, 24, 23, 22)),
                  ("Image38", "Image37", (41, 40, 39, 38)), ("Image33", "Image36", (32, 33, 34, 35))]
FRMZ4_PICTURES = ("Image1", "Image8", "Image6", "Image5", "Image9", "Image10", "Image3", "Image7", "Image2", "Image4")


def expected_changes(screen, opened):
    """The changes the answers of ANSWERS make to a screen that opened as `opened`."""
    if screen == "FrmZ1":
        e = {}
        for blank, (word, *row) in FRMZ1_ROWS.items():
            e.update(caption(blank, word))
            e.update(hidden(*row))
        return e
    if screen == "FrmZ2":
        return {**hidden(*(c for kind, c in ANSWERS["FrmZ2"][1:])), **caption("Label2", "Молодец")}
    if screen == "FrmZ3":
        e = {}
        for right, place, answers in FRMZ3_PROBLEMS:
            e.update(hidden(*(f"Image{i}" for i in answers)))
            e.update(filled({place: right}))
            if not opened[(place, None)]["visible"]:
                e[(place, None, "visible")] = True
        return e
    if screen == "FrmZ4":
        e = {(f, None, "text"): w for _, f, w in ANSWERS["FrmZ4"]}
        e.update({(p, None, "visible"): True for p in FRMZ4_PICTURES})
        return {**e, **caption("Label12", "Молодец")}
    if screen == "FrmZ5":
        places = {"Image19": "Image3", "Image20": "Image5", "Image21": "Image7", "Image22": "Image8",
                  "Image28": "Image12", "Image29": "Image13", "Image32": "Image15", "Image33": "Image18"}
        return {**hidden(*places.values()), **filled(places), **caption("Label3", "Правильно"),
                **caption("Label4", "Правильно")}
    if screen == "FrmZ6":
        return {**{(f, None, "text"): d for _, f, d, *_ in ANSWERS["FrmZ6"][:6]}, **caption("Label2", RIGHT_6)}
    if screen == "FrmZ7":
        return {**filled({"Image4": "Image6", "Image23": "Image15", "Image24": "Image21"}), **caption("Label2", RIGHT_6)}
    if screen == "FrmZ8":
        return {**hidden(*(c for _, c in ANSWERS["FrmZ8"][1:])), **caption("Label2", "Верно")}
    if screen == "FrmZ9":
        return {**filled({"Image2": "Image5", "Image9": "Image7", "Image10": "Image6", "Image18": "Image14",
                          "Image19": "Image16"}),
                **hidden(*(f"Image{i}" for i in (3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17)))}
    raise KeyError(screen)


def resolve(expected, opened):
    """("picture of", source) stands for the picture the source control showed at opening."""
    return {k: (opened[(v[1], None)]["picture"] if isinstance(v, tuple) else v) for k, v in expected.items()}


class Play(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(os.path.join(WEB, "site"))
        cls.b = Browser()
        cls.url = cls.server.url

    @classmethod
    def tearDownClass(cls):
        cls.b.close()
        cls.server.stop()

    def setUp(self):
        self.b.console()
        if not hasattr(Play, "_menu"):
            self.b.open(self.url)
            self.menu_buttons()

    def tearDown(self):
        self.assertEqual(self.b.console(), [], "the browser's console")

    # --- Ways of giving the answers ------------------------------------------------------------
    def menu_buttons(self):
        """The menu's buttons and the screens they open: {screen: control}, found once by clicking each."""
        if not hasattr(Play, "_menu"):
            Play._menu = {}
            for c in self.b.state("Main"):
                if c["kind"] != "button" or c["caption"] == "Выход":
                    continue
                self.b.open(self.url)
                self.b.click(c["name"])
                Play._menu[self.b.screen()] = c["name"]
        return Play._menu

    def open_by(self, device, screen):
        button = self.menu_buttons()[screen]
        if device == "keyboard":
            self.tab_to(button)
            self.b.key("Space")
        elif device == "touch":
            self.b.tap(button)
        else:
            self.b.click(button)
        self.assertEqual(self.b.screen(), screen)

    def tab_to(self, control):
        for _ in range(40):
            if self.b.focused() == (control, None):
                return
            self.b.key("Tab")
        self.fail(f"Tab never reaches {control}")

    def arrow_to(self, control):
        for _ in range(80):
            if self.b.selected() == (control, None):
                return
            self.b.key("Right")
        self.fail(f"the arrows never select {control}")

    def answer(self, device, a):
        kind, control = a[0], a[1]
        if device == "keyboard":
            if kind == "choose":
                self.arrow_to(control)
                self.b.key("Space")
            elif kind == "type":
                self.tab_to(control)
                self.b.type_keys(a[2])
            else:
                self.tab_to(control)
                self.b.key("Space")
            return
        (self.b.tap if device == "touch" else self.b.click)(control)
        if kind == "type":
            self.assertEqual(self.b.focused(), (control, None), "a tapped field takes the keyboard")
            self.b.insert_text(a[2])

    # --- The tests -----------------------------------------------------------------------------
    def test_every_exercise_solved_from_the_menu(self):
        runs = [(s, "mouse") for s in ANSWERS] + [("FrmZ5", "touch"), ("FrmZ4", "touch"), ("FrmZ7", "keyboard"),
                                                   ("FrmZ6", "keyboard")]
        for screen, device in runs:
            with self.subTest(screen=screen, device=device):
                started = time.monotonic()
                self.b.open(self.url)
                self.assertEqual(self.b.title(), "Главное меню")
                self.open_by(device, screen)
                self.assertEqual(self.b.title(), f"Задание {screen[4:]}")  # the page's title is the screen's
                opened = self.b.seen()
                for a in ANSWERS[screen]:
                    self.answer(device, a)
                    self.assertEqual(self.b.screen(), screen)
                solved = self.b.seen()
                self.assertEqual(changes(opened, solved), resolve(expected_changes(screen, opened), opened))
                # "Меню" and the menu's button again: the screen is as it was left.
                menu = next(c["name"] for c in self.b.state() if c["kind"] == "button" and c["caption"] == "Меню")
                self.b.click(menu)
                self.assertEqual(self.b.screen(), "Main")
                self.b.click(self.menu_buttons()[screen])
                self.assertEqual(self.b.seen(), solved)
                self.assertEqual(self.b.console(), [], "the browser's console")
                print(f"  {screen} by {device}: {time.monotonic() - started:.1f} s", file=sys.stderr, flush=True)

    def test_a_double_click_on_a_menu_button_opens_as_one_click(self):
        self.b.open(self.url)
        for screen, button in self.menu_buttons().items():
            with self.subTest(screen=screen):
                self.b.click(button)
                opened = self.b.seen()
                menu = next(c["name"] for c in self.b.state() if c["kind"] == "button" and c["caption"] == "Меню")
                self.b.click(menu)
                x, y = self.b.point(button)
                self.b.mouse(x, y, clicks=2)
                self.assertEqual(self.b.screen(), screen)
                self.assertEqual(self.b.seen(), opened)
                self.b.click(menu)

    def test_a_double_tap_on_the_wing_hides_only_it(self):
        # Exercise 2's tilted wing lies above the orange segment, a right shape too: a second tap that
        # counted would take the segment away as well.
        self.b.open(self.url + "?scale=1")
        self.b.tap(self.menu_buttons()["FrmZ2"])
        left, top = self.b.stage_origin()
        at = left + 9240 / 15, top + 4215 / 15
        self.b.touch(*at, taps=2)
        seen = self.b.seen()
        self.assertFalse(seen[("Image14", None)]["visible"])
        self.assertTrue(seen[("Image8", None)]["visible"])
        self.assertEqual(seen[("Label2", None)]["caption"], "Молодец")
        # Two taps a second apart are two answers: the second takes the segment.
        self.b.touch(*at, apart=1.0)
        self.assertFalse(self.b.seen()[("Image8", None)]["visible"])
        # A long press on the instruction selects no text, and nothing zoomed or scrolled.
        before = self.b.seen()
        self.b.touch(*self.b.centre("Label1"), hold=1.2)
        self.assertEqual(self.b.seen(), before)
        self.assertEqual(self.b.js("return [String(getSelection()), visualViewport.scale, scrollX, scrollY]"),
                         ["", 1, 0, 0])

    def test_cyrillic_from_an_on_screen_keyboard(self):
        # Whole words committed at once, a near miss and its mend, capitals that do not count.
        self.b.open(self.url)
        self.b.tap(self.menu_buttons()["FrmZ4"])
        pictures = {f"Text{i + 1}": p for i, p in enumerate(FRMZ4_PICTURES)}
        # field, what the keyboard commits, the text, its picture shown, the box
        cases = [("Text7", ["слон"], "слон", True, "Молодец"), ("Text3", ["ДОМ"], "ДОМ", False, ""),
                 ("Text6", ["сум", "ка"], "сумка", True, "Молодец"), ("Text8", ["гриб", " "], "гриб ", True, ""),
                 ("Text10", ["кошкa"], "кошкa", False, "")]  # the last «a» is Latin
        for field, parts, text, shown, box in cases:
            with self.subTest(field=field, text=text):
                self.b.tap(field)
                for p in parts:
                    self.b.insert_text(p, one_by_one=False)
                seen = self.b.seen()
                self.assertEqual(seen[(field, None)]["text"], text)
                self.assertEqual(seen[(pictures[field], None)]["visible"], shown)
                self.assertEqual(seen[("Label12", None)]["caption"], box)


def main():
    global WEB
    WEB = web_folder(__doc__, ("site/index.html",))
    if WEB is None:
        return 2
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
