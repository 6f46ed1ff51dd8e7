# SPDX-License-Identifier: GPL-3.0-or-later
"""The client half of atspi_test.py: runs inside a private D-Bus session on a virtual display."""
import os
import signal
import subprocess
import sys
import time

events = []


def pump(seconds, until=None):
    from gi.repository import GLib
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        if until and until():
            return True
        if not ctx.iteration(False):
            time.sleep(0.01)
    return bool(until and until())


def settle(longest=3.0, quiet=0.3):
    """Pumps until events have come and then stopped for `quiet` seconds, or for `longest` seconds."""
    from gi.repository import GLib
    ctx = GLib.MainContext.default()
    end = time.time() + longest
    seen, since = len(events), time.time()
    while time.time() < end:
        if not ctx.iteration(False):
            time.sleep(0.01)
        if len(events) != seen:
            seen, since = len(events), time.time()
        elif seen and time.time() - since > quiet:
            return


def walk(obj, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, obj))
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is not None:
            walk(c, depth + 1, out)
    return out


def main(program):
    # The bus launcher, its bus and the registry it starts share a process group, ended together.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(0.5)
    app_proc = None
    try:
        # The listener is registered before the program starts, so that the program knows of it from
        # its first moment: a registration made while it starts can be missed on a loaded machine.
        import pyatspi
        def on_event(e):
            try:
                name = e.source.name
                role = e.source.getRoleName()
            except Exception:
                name, role = "?", "?"
            events.append((e.type, e.detail1, e.detail2, str(e.any_data), name, role))
        kinds = ("object:state-changed", "object:property-change:accessible-name", "object:property-change:accessible-description",
                 "object:children-changed", "object:text-changed", "object:text-caret-moved")
        pyatspi.Registry.registerEventListener(on_event, *kinds)
        pump(0.3)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1")
        app_proc = subprocess.Popen([program], env=env)
        desktop = pyatspi.Registry.getDesktop(0)
        app = None
        def found():
            nonlocal app
            if app_proc.poll() is not None:
                return True
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name == "smekalka":
                    app = a
                    return True
            return False
        if not pump(15, found) or app is None:
            print("FAIL: the program did not appear on the accessibility bus")
            return 1
        pump(1.0)
        if not listened_to(pyatspi, app, lambda: (pyatspi.Registry.deregisterEventListener(on_event, *kinds),
                                                  pyatspi.Registry.registerEventListener(on_event, *kinds))):
            print("FAIL: the program sends no events, even to a listener registered again")
            return 1
        return Checks(pyatspi, app).run()
    finally:
        if app_proc is not None:
            app_proc.terminate()
            app_proc.wait()
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait()


def listened_to(pyatspi, app, register_again):
    """Whether the program sends events: focus moved to a button must be heard. A program that missed
    the listener's registration is told of it again, up to twice."""
    for attempt in range(3):
        buttons = [o for _, o in walk(app) if o.getRoleName() == "push button"
                   and o.getState().contains(pyatspi.STATE_SHOWING) and not o.getState().contains(pyatspi.STATE_FOCUSED)]
        if not buttons:
            return False
        events.clear()
        buttons[-1].queryComponent().grabFocus()
        if pump(3.0, lambda: any(e[0] == "object:state-changed:focused" for e in events)):
            pump(0.3)
            events.clear()
            return True
        print(f"the program sent no event after a focus change (attempt {attempt + 1}); registering again")
        register_again()
        pump(0.5)
    return False


class Checks:
    def __init__(self, pyatspi, app):
        self.a = pyatspi
        self.app = app
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
            print("FAIL:", what)

    def showing(self):
        S = self.a.STATE_SHOWING
        return [o for _, o in walk(self.app) if o.getState().contains(S)]

    def find(self, name, role=None):
        for o in self.showing():
            if o.name == name and (role is None or o.getRoleName() == role):
                return o
        return None

    def heard(self, kind, name=None):
        return [e for e in events if e[0].startswith(kind) and (name is None or name in e[4])]

    def announced(self):
        """What a screen reader was told to say without its focus moving: the names of notifications
        that appeared."""
        return [e[4] for e in self.heard("object:state-changed:showing") if e[1] == 1 and e[5] == "notification"]

    def press(self, name):
        o = self.find(name, "push button")
        self.check(o is not None, f"a button named «{name}» is shown")
        if o is None:
            return
        events.clear()
        o.queryAction().doAction(0)
        settle()

    def click(self, name):
        o = self.find(name)
        self.check(o is not None, f"«{name}» is shown")
        if o is None:
            return
        x, y, w, h = o.queryComponent().getExtents(self.a.DESKTOP_COORDS)
        events.clear()
        gen = self.a.Registry.generateMouseEvent
        gen(x + w // 2, y + h // 2, "abs")
        pump(0.1)
        gen(x + w // 2, y + h // 2, "b1p")
        pump(0.1)
        gen(x + w // 2, y + h // 2, "b1r")
        settle()

    def page(self, title):
        frames = [o for o in self.showing() if o.getRoleName() == "frame" and o.name == title]
        self.check(bool(frames), f"the page «{title}» is shown")
        return frames[-1] if frames else None

    def run(self):
        # The exercises are the menu's buttons other than «Выход», as the program offers them; each one
        # opens a page whose title must be one these checks know.
        known = {f"Задание {n}": getattr(self, f"exercise{n}", None) for n in range(1, 10)}
        buttons = [o.name for o in self.showing() if o.getRoleName() == "push button"]
        openers = [b for b in buttons if b != "Выход"]
        self.check(len(openers) >= 1, f"the menu offers exercises (offers {buttons})")
        self.check(any("угадай" in b for b in openers) and not any("угодай" in b for b in openers),
                   f"the menu's button names are spelt for speech (named {openers})")
        menu_names = {o.name for o in self.showing()}
        seen = set()

        # Every exercise opens with its instruction as the description, and nothing of the menu is
        # showing behind it; «Меню» brings the menu back and hides the exercise.
        for name in openers:
            self.press(name)
            frames = [o for o in self.showing() if o.getRoleName() == "frame" and o.name != "Главное меню"]
            title = frames[-1].name if frames else None
            if title not in known:
                self.check(False, f"«{name}» opens «{title}», which these checks do not know: add its checks")
                self.press("Меню")
                continue
            seen.add(title)
            page = self.page(title)
            if page is not None:
                self.check(len(page.description) > 10, f"{title}: the page is described by its instruction")
                # The window itself says the task too, so that it is heard on opening.
                top = page.parent
                self.check(top.description == page.description, f"{title}: the window is described by its instruction")
            self.check(self.heard("object:state-changed:showing", title), f"{title}: the page reports showing")
            said = self.announced()
            self.check(page is not None and len(said) == 1 and said[0].split(".")[0] in page.description,
                       f"opening {title} announces its instruction (heard {said})")
            shown = self.showing()
            self.check(not any(o.name in openers for o in shown), f"{title} hides the menu's buttons")
            if known[title]:
                known[title]()
            self.press("Меню")
            self.check(not self.announced() and not any(o.getRoleName() == "notification" for o in self.showing()),
                       f"the menu after {title} announces nothing and shows no notification")
            self.check(not any(o.name == title and o.getRoleName() == "frame" for o in self.showing()),
                       f"after «Меню» nothing of {title} is showing")
        self.check(seen == set(known), f"every exercise is offered (missing {sorted(set(known) - seen)})")
        # A finished exercise opened again says so after its instruction.
        self.press(next((b for b in openers if b.startswith("Задание 9")), openers[0]))
        said = self.announced()
        self.check(len(said) == 1 and said[0].endswith("Всё решено."), f"a finished exercise opened again says so (heard {said})")
        self.press("Меню")
        self.check(menu_names <= {o.name for o in self.showing()}, "the menu is whole again")
        print("OK" if not self.failures else f"{len(self.failures)} failures")
        return 0 if not self.failures else 1

    def exercise1(self):
        example = [o for o in self.showing() if o.name == "морковь - огород"]
        self.check(len(example) == 1, f"the example line is listed once (listed {len(example)} times)")
        blanks = [o for o in self.showing() if o.name.endswith("пропуск")]
        self.check(len(blanks) == 8, "exercise 1 shows eight blanks")
        self.check(sorted(b.description.split(":")[0] for b in blanks) == [f"строка {n}" for n in range(1, 9)],
                   "each blank says which row it is in")
        naming = [o.getRoleName() for o in self.showing() if "БЕРЛОГА" in o.name.upper() + o.description.upper()]
        self.check(naming == ["push button"], f"only the word itself names the right answer «БЕРЛОГА» (named by {naming})")
        words = [o for o in self.showing() if o.name == "дерево" and o.getRoleName() == "push button"]
        self.check(bool(words) and words[0].description == "строка 1: птица - гнездо, медведь - пропуск",
                   "a candidate says which row it answers, with the row's words, in small letters to be read as words")
        # A wrong word changes nothing, and is heard to.
        self.click("дерево")
        self.check(not [e for e in self.heard("object:property-change:accessible-name") if e[5] != "notification"],
                   "a wrong word in exercise 1 renames nothing")
        self.check(self.announced() == ["не подходит"], f"a wrong word in exercise 1 is told «не подходит» (heard {self.announced()})")
        # The right word fills its row's blank; the row's three words go.
        self.click("берлога")
        renamed = [e for e in self.heard("object:property-change:accessible-name") if "берлога" in e[4]]
        self.check(bool(renamed), "the filled blank reports its new name")
        for word in ("берлога", "дерево", "мёд"):
            gone = [e for e in self.heard("object:state-changed:showing", word) if e[1] == 0 and e[4] == word]
            self.check(bool(gone), f"«{word}» reports it is no longer showing")
        self.check(len(self.heard("object:children-changed:remove")) == 3, "the page reports its three words removed")
        self.check(self.announced() == ["медведь — берлога"], f"the completed pair is announced (heard {self.announced()})")
        self.check(all(o.name != "берлога" for o in self.showing()),
                   "the chosen word left the tree")

    def exercise4(self):
        field = self.find("слово из букв Р, Ш, А", "text")
        self.check(field is not None, "exercise 4 has the field for Р, Ш, А")
        if field is None:
            return
        told = [o.name for o in self.showing() if any(w in (o.name + o.description).lower() for w in ("шар", "сыр"))]
        self.check(not told, f"nothing names a word before it is typed (named by {told})")
        text, edit = field.queryText(), field.queryEditableText()
        field.queryComponent().grabFocus()
        pump(0.2)
        events.clear()
        edit.insertText(0, "шор", 3)
        settle()
        self.check(text.getText(0, -1) == "шор", "the field's text is what was typed")
        inserted = self.heard("object:text-changed:insert")
        self.check(bool(inserted) and inserted[0][3] == "шор", "typing reports the inserted text")
        self.check(not any("Молодец" in e[4] for e in events), "a wrong word earns no praise")
        events.clear()
        edit.deleteText(1, 2)
        edit.insertText(1, "а", 1)
        settle()
        self.check(text.getText(0, -1) == "шар", "the corrected word is read back")
        self.check(text.caretOffset == 2, "the caret follows the typing")
        self.check(self.heard("object:text-changed:delete"), "deleting reports the removed text")
        self.check(self.announced() == ["Молодец"], f"the right word's «Молодец» is announced (heard {self.announced()})")

    def exercise6(self):
        self.press("Проверка")
        self.check(self.announced() == ["Не правильно"], f"checking empty squares announces «Не правильно» as words (heard {self.announced()})")
        order = {"девочка в ночной рубашке у кровати": "1", "девочка делает зарядку": "2", "девочка умывается": "3",
                 "девочка одета и завязывает хвостики": "4", "девочка завтракает": "5", "девочка играет с игрушками": "6"}
        for picture, digit in order.items():
            field = self.find("номер картинки: " + picture, "text")
            self.check(field is not None, f"exercise 6 has a square for «{picture}»")
            if field is not None:
                field.queryEditableText().insertText(0, digit, 1)
                pump(0.1)
                self.check(field.queryText().getText(0, -1) == digit, f"the square for «{picture}» reads back {digit}")
                self.check(field.name == f"номер картинки: {picture}, {digit}", f"the square for «{picture}» is named with its digit (named «{field.name}»)")
        self.press("Проверка")
        self.check(self.announced() == ["Правильно. Всё решено."],
                   f"the right order is announced «Правильно», and the exercise done (heard {self.announced()})")

    def exercise9(self):
        tables = [o for o in self.showing() if o.getRoleName() == "image" and "пусто" in o.description
                  and not o.getState().contains(self.a.STATE_FOCUSABLE)]
        self.check(len(tables) == 2, f"exercise 9's two pictures of tables tell an empty cell (told by {len(tables)})")
        # A figure to choose carries its whole table, row by row, its empty cell among them.
        die = self.find("кубик с тремя точками", "image")
        self.check(die is not None and die.description.startswith("таблица с кубиками. Кубики красные. Верхний ряд: ")
                   and "средний ряд: пусто, кубик с тремя точками" in die.description,
                   f"a figure tells its table row by row (told «{die.description if die else None}»)")
        self.click("колечко с крестиком")
        self.check(self.announced() == ["не подходит"], f"a wrong figure is told «не подходит» (heard {self.announced()})")
        self.click("колечко без чёрточек")
        self.check(self.announced() == ["таблица с колечками: колечко без чёрточек"],
                   f"the filled cell is announced (heard {self.announced()})")
        told = self.heard("object:property-change:accessible-description")
        self.check(any("колечк" in e[4] for e in told), "the rings table tells its new description")
        for figure in ("красный круг", "голубой треугольник", "кубик с пятью точками"):
            self.click(figure)
        self.click("розовый треугольник с голубой правой половинкой")
        self.check(self.announced() == ["таблица с треугольниками: розовый треугольник с голубой правой половинкой. Всё решено."],
                   f"the last table filled tells that all is done (heard {self.announced()})")

    def exercise7(self):
        tile = self.find("четыре жёлтых кружка", "image")
        self.check(tile is not None and "фиолетовая доска. Вверху слева четыре синих квадратика;" in tile.description
                   and "внизу справа пустая клетка." in tile.description,
                   f"a tile tells its board tile by tile (told «{tile.description if tile else None}»)")
        self.click("четыре жёлтых кружка")
        self.check(self.announced() == ["Не правильно"], f"a wrong tile's verdict is announced (heard {self.announced()})")
        self.click("четыре красных треугольника")
        self.check(self.announced() == ["Правильно"], f"the right tile's verdict is announced (heard {self.announced()})")
        tile = self.find("четыре жёлтых кружка", "image")
        self.check(tile is not None and tile.description == "решено" and not tile.getState().contains(self.a.STATE_FOCUSABLE),
                   "a tile of a finished board is told as done and no longer offered")

    def exercise2(self):
        shape = self.find("голубой квадрат", "image")
        self.check(shape is not None and "левый верхний угол: ёлка, гриб и солнце. На бежевом фоне" in shape.description
                   and "ствол ёлки — коричневый квадрат" in shape.description,
                   f"a loose shape tells its picture by its parts (told «{shape.description if shape else None}»)")
        names = [o.name for o in self.showing() if o.getRoleName() == "image" and o.getState().contains(self.a.STATE_FOCUSABLE)]
        self.check(len(names) == len(set(names)), f"every shape has a name of its own ({len(names)} shapes)")

    def exercise8(self):
        for twice in range(2):
            self.click("красный карандаш")
            self.check(self.announced() == ["Ой-ой"], f"a wrong picture's «Ой-ой» is announced, each time (heard {self.announced()})")
        self.click("жёлто-оранжевая бабочка с синими пятнышками")
        self.check(self.announced() == ["Верно"], f"a right picture's «Верно» is announced (heard {self.announced()})")
        self.check(any(e[1] == 0 and "бабочка" in e[4] for e in self.heard("object:state-changed:showing")),
                   "the chosen picture reports it is no longer showing")
