#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca would say while a child plays: the real program and Orca (speech off, its debug log on)
on a private virtual display, D-Bus session and accessibility bus; a walk through every exercise with
the mouse, the keyboard and typing, right and wrong; then each step with the words Orca spoke after it.
Orca is a tool for measuring here, not a dependency: install it by hand (apt-get install orca).

With --keyboard 2,7,9 it plays those exercises by keyboard alone instead, from opening to the end, as
a child who cannot see would: F1 for the question again, the arrows, Space on a wrong choice once and
then on every right one (arrows on to the next), in a Russian locale (ru_RU.UTF-8, which must be generated).

With --browser SITE it listens to the browser version instead: Chromium (not headless: on the virtual
display, its renderer's accessibility forced on) opens the site SITE (build-web/site/, served on
127.0.0.1) and exercises 1, 5 and 8 (or those of --keyboard) are played by keyboard alone, through
real key presses of the X server: Tab to the exercise's button, Space, the arrows into the choices,
Space on a wrong choice once, then on a right one, Tab to «Меню» and Space. Orca speaks through a
silent speech server (tools/orca_silent_speech.py), so that its messages and live regions are logged
as speech too. Needs xdotool and python3-selenium with chromium-driver (the page is read, never
driven, through them).

Usage: tools/orca_listen.py PROGRAM [OUT_DIR] [--keyboard N,N,...]
       tools/orca_listen.py --browser SITE [OUT_DIR] [--keyboard N,N,...]
       (OUT_DIR, default orca-listen/: orca.log, steps.txt, speech.txt)
"""
import contextlib
import datetime
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))


def outer(program, out, keyboard=None):
    if keyboard:
        listen(out, ("--keys", program, out, keyboard), russian=True)
    else:
        listen(out, ("--walk", program, out))


def listen(out, inner_args, russian=False, tools=(), python=None, timeout=600):
    """Runs this script again with `inner_args` on a virtual display of its own, in a D-Bus session of
    its own, then writes what Orca spoke beside each step (report)."""
    import atspi_test
    for tool in ("orca", "Xvfb", "dbus-run-session") + tuple(tools):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")
    os.makedirs(out, exist_ok=True)
    xvfb, display = atspi_test.start_display()
    if xvfb is None:
        sys.exit("no virtual X display could start")
    try:
        env = dict(os.environ, DISPLAY=":" + display)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        if russian:
            env.update(LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LANGUAGE="ru")
        subprocess.run(["dbus-run-session", "--", python or sys.executable, os.path.abspath(__file__)] + list(inner_args),
                       env=env, timeout=timeout)
    finally:
        xvfb.terminate()
        xvfb.wait()
    report(out)


def report(out):
    """speech.txt: each step, then what Orca spoke until the next step."""
    timeline = []
    for line in open(os.path.join(out, "steps.txt"), encoding="utf-8"):
        at, step = line.rstrip("\n").split(" ", 1)
        timeline.append((at, 0, "== " + step))
    for line in open(os.path.join(out, "orca.log"), encoding="utf-8", errors="replace"):
        m = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: (.*)", line)
        if m:
            timeline.append((m.group(1), 1, "   " + m.group(2).split("{'established'")[0]))
    text = "\n".join(t for _, _, t in sorted(timeline)) + "\n"
    open(os.path.join(out, "speech.txt"), "w", encoding="utf-8").write(text)
    sys.stdout.write(text)


@contextlib.contextmanager
def session(program, out):
    """The accessibility bus, Orca writing its log to OUT and the program: yields the client's module,
    pyatspi, the program's accessible checks and a function that notes a step with its time."""
    import atspi_client as C
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(0.5)
    orca = subprocess.Popen(["orca", "--replace", "--disable=speech", "--debug-file=" + os.path.join(out, "orca.log")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    app_proc = subprocess.Popen([program], env=env)
    steps = open(os.path.join(out, "steps.txt"), "w", encoding="utf-8")
    try:
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        found = []

        def appeared():
            found[:] = [a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                        if a is not None and a.name == "smekalka"]
            return bool(found)
        if not C.pump(15, appeared):
            sys.exit("the program did not appear on the accessibility bus")

        def step(text):
            steps.write(datetime.datetime.now().strftime("%H:%M:%S.%f") + " " + text + "\n")
            steps.flush()
        yield C, pyatspi, C.Checks(pyatspi, found[0]), step
    finally:
        steps.close()
        app_proc.terminate()
        orca.terminate()
        orca.wait()
        app_proc.wait()
        import signal
        os.killpg(bus.pid, signal.SIGTERM)


def walk(program, out):
    with session(program, out) as (C, pyatspi, ck, step):

        def wait():
            C.pump(2.5)

        def press(name):
            o = ck.find(name, "push button")
            o.queryComponent().grabFocus()
            C.pump(0.5)
            o.queryAction().doAction(0)
            wait()

        def open_exercise(n):
            press(next(o.name for o in ck.showing() if o.getRoleName() == "push button" and o.name.startswith(f"Задание {n} ")))

        def type_into(field, word):
            f = ck.find(field, "text")
            f.queryComponent().grabFocus()
            C.pump(0.5)
            f.queryEditableText().insertText(0, word, len(word))
            wait()

        def key(sym):
            pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
            C.pump(0.6)
        right, down, space = 0xff53, 0xff54, 0x20

        step("the menu"); wait()
        step("open exercise 1"); open_exercise(1)
        step("exercise 1, wrong: дерево"); ck.click("дерево"); wait()
        step("exercise 1, right: берлога"); ck.click("берлога"); wait()
        step("exercise 1, keys: Right"); key(right)
        step("exercise 1, keys: Right"); key(right)
        step("exercise 1, keys: Down"); key(down)
        step("exercise 1, keys: Space"); key(space); wait()
        step("«Меню»"); press("Меню")
        step("open exercise 4"); open_exercise(4)
        step("exercise 4, wrong: шор for Р, Ш, А"); type_into("слово из букв Р, Ш, А", "шор")
        step("exercise 4, right: сыр for С, Р, Ы"); type_into("слово из букв С, Р, Ы", "сыр")
        press("Меню")
        step("open exercise 6"); open_exercise(6)
        step("exercise 6, wrong: «Проверка» with the squares empty"); press("Проверка")
        for scene, digit in [("девочка играет с игрушками", "6"), ("девочка умывается", "3"), ("девочка делает зарядку", "2"),
                             ("девочка одета и завязывает хвостики", "4"), ("девочка завтракает", "5"),
                             ("девочка в ночной рубашке у кровати", "1")]:
            type_into("номер картинки: " + scene, digit)
        step("exercise 6, right: «Проверка» after 6 3 2 4 5 1"); press("Проверка")
        press("Меню")
        step("open exercise 8"); open_exercise(8)
        step("exercise 8, wrong: красный карандаш"); ck.click("красный карандаш"); wait()
        step("exercise 8, right: бабочка"); ck.click("жёлто-оранжевая бабочка с синими пятнышками"); wait()
        press("Меню")
        for n in (2, 3, 5, 7, 9):
            step(f"open exercise {n}"); open_exercise(n)
            for _ in range(2):
                step(f"exercise {n}, keys: Right"); key(right)
                step(f"exercise {n}, keys: Space"); key(space); wait()
            press("Меню")
        open_exercise(9)
        step("exercise 9, right: колечко без чёрточек"); ck.click("колечко без чёрточек"); wait()
        press("Меню")
        open_exercise(3)
        step("exercise 3, right: the whole apple"); ck.click("красное яблоко с хвостиком и листиком"); wait()
        step("end")


# Keyboard play: for each exercise, the choices a child who has worked it out chooses (the right
# ones), and one wrong choice to try first.
PLAY = {
    2: {"wrong": "зелёный прямоугольник",
        "right": {"золотистый круг", "маленький ярко-зелёный квадрат", "оранжевый полукруг дугой вниз", "коричневый кружок",
                  "малиновый наклонный прямоугольник", "узкая оранжевая палочка", "синий наклонный полукруг",
                  "сиреневая наклонная палочка", "бирюзовый наклонный купол", "голубой квадрат", "розовый стоячий овал",
                  "синий треугольник с прямым углом и двумя равными сторонами", "оранжевый стоячий прямоугольник",
                  "зелёная трапеция широкой стороной вверх", "розовый кружок", "жёлтый кружок",
                  "короткий голубой прямоугольник", "длинный голубой прямоугольник", "красный кружок", "оранжевый круг",
                  "маленький салатовый кружок", "жёлтый круг", "узкий голубой треугольник остриём влево",
                  "крошечный зелёный кружок слева", "оранжевая трапеция узкой стороной вверх", "большой светло-зелёный круг",
                  "голубой треугольник с толстой чёрной обводкой, остриём вправо", "маленький красный кружок",
                  "крошечный зелёный кружок справа"}},
    7: {"wrong": "четыре жёлтых кружка",
        "right": {"четыре красных треугольника", "жёлтый квадрат в три ряда по три клетки",
                  "волнистые полоски: синяя, красная, зелёная, жёлтая, синяя"}},
    9: {"wrong": "колечко с крестиком",
        "right": {"колечко без чёрточек", "голубой треугольник", "кубик с пятью точками",
                  "розовый треугольник с голубой правой половинкой"}},
}


def keys(program, out, exercises):
    with session(program, out) as (C, pyatspi, ck, step):

        def key(name, sym):
            step(name)
            pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
            C.pump(2.0)

        def focused():
            for o in ck.showing():
                if o.getState().contains(pyatspi.STATE_FOCUSED) and o.getRoleName() in ("image", "push button", "text"):
                    return o.name, o.getRoleName()
            return None, None

        tab, right, space, f1 = 0xff09, 0xff53, 0x20, 0xffbe
        # The pointer over the window, so that the keyboard goes to it.
        x, y, w, h = ck.find("Выход", "push button").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "abs")
        C.pump(1.0)
        step("the menu")
        C.pump(2.0)
        for n in exercises:
            play = PLAY[n]
            # To the exercise's button by arrows, then Space.
            for _ in range(12):
                name, _role = focused()
                if name and name.startswith(f"Задание {n} "):
                    break
                key("Tab", tab)
            key(f"Space: open exercise {n}", space)
            key("Right: into the choices", right)
            key("F1: the question again", f1)
            tried_wrong = False
            for _ in range(200):
                name, role = focused()
                if role != "image":
                    break
                if name == play["wrong"] and not tried_wrong:
                    key(f"Space on «{name}» (wrong)", space)
                    tried_wrong = True
                elif name in play["right"] and tried_wrong:
                    key(f"Space on «{name}»", space)
                else:
                    key("Right", right)
            step(f"exercise {n}: the keyboard is on «{focused()[0]}»")
            for _ in range(12):
                name, _role = focused()
                if name == "Меню":
                    break
                key("Tab", tab)
            key("Space: «Меню»", space)
            C.pump(1.0)
        step("end")


# --- The browser version --------------------------------------------------------------------------

def browser_outer(site, out, exercises):
    listen(out, ("--browser-keys", site, out, ",".join(map(str, exercises))), russian=True,
           tools=("xdotool", "chromium", "chromedriver"), python="/usr/bin/python3", timeout=900)


def orca_home(out):
    """A home of Orca's own for the session: speech on, through the silent server; no sounds."""
    import json
    home = os.path.join(out, "home")
    prefs = os.path.join(home, "orca")
    os.makedirs(prefs, exist_ok=True)
    general = {"enableSpeech": True, "speechServerFactory": "orca_silent_speech", "enableSound": False,
               "enableTutorialMessages": False, "startingProfile": ["Default", "default"],
               "activeProfile": ["Default", "default"]}
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump({"general": general, "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                                                               "keybindings": {}}},
                   "pronunciations": {}, "keybindings": {}}, f)
    return home, prefs


def browser_keys(site, out, exercises):
    import functools
    import http.server
    import signal
    import threading
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    home, prefs = orca_home(out)
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, "config"),
               PYTHONPATH=HERE + os.pathsep + os.environ.get("PYTHONPATH", ""))
    os.environ.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(0.5)
    orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file=" + os.path.join(out, "orca.log")],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)

    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/index.html"

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ("--no-sandbox", "--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
              "--disable-features=Translate,TranslateUI", "--lang=ru", "--window-position=0,0", "--window-size=1200,900",
              "--disable-extensions", "--disable-sync", "--disable-background-networking", "--disable-dev-shm-usage",
              f"--user-data-dir={os.path.join(home, 'chromium')}", "--disable-gpu", "--mute-audio"):
        options.add_argument(a)
    options.add_experimental_option("excludeSwitches", ["enable-automation"])
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    steps = open(os.path.join(out, "steps.txt"), "w", encoding="utf-8")

    def step(text):
        steps.write(datetime.datetime.now().strftime("%H:%M:%S.%f") + " " + text + "\n")
        steps.flush()

    def xdo(*args):
        subprocess.run(["xdotool", *args], check=False)

    def key(name, sym, settle=1.8):
        step(name)
        xdo("key", "--clearmodifiers", sym)
        time.sleep(settle)

    def where():
        """The control with the browser's focus: (name, role, right, spoken), or Nones."""
        return driver.execute_script(
            "const a = document.activeElement, sd = window.smkReaders.described();"
            "const m = a && /^s\\d+c(\\d+)$/.exec(a.id || '');"
            "if (!m || !sd) return [null, null, null, null];"
            "const d = sd.controls[Number(m[1])]; return [d.name, d.role, d.right, d.spoken];")

    try:
        driver.get(url)
        driver.execute_async_script("const done = arguments[arguments.length - 1]; window.smk.ready.then(() => done());")
        # The keyboard to the page: the X server's focus follows the pointer, put over the window.
        xdo("mousemove", "600", "5")
        time.sleep(0.5)
        step("the menu")
        time.sleep(3)
        # Orca reads a page in its browse mode, where the arrows move its own caret: Orca+A twice makes
        # focus mode stay, so that the arrows reach the page, as a player of a game in a page sets it.
        step("Orca+A twice: focus mode, kept")
        xdo("key", "--delay", "150", "Insert+a", "Insert+a")
        time.sleep(2)
        for n in exercises:
            for _ in range(14):
                _, role, _, spoken = where()
                if role == "button" and spoken.startswith(f"Задание {n} "):
                    break
                key("Tab", "Tab", 0.8)
            key(f"Space: open exercise {n}", "space", 3.0)
            key("Right: into the choices", "Right")
            tried_wrong = False
            for _ in range(60):
                _, role, right, spoken = where()
                if role != "choice":
                    break
                if not right and not tried_wrong:
                    key(f"Space on «{spoken}» (wrong)", "space", 2.5)
                    tried_wrong = True
                elif right and tried_wrong:
                    key(f"Space on «{spoken}» (right)", "space", 3.0)
                    break
                else:
                    key("Right", "Right")
            for _ in range(14):
                _, role, _, spoken = where()
                if role == "button" and spoken == "Меню":
                    break
                key("Tab", "Tab", 0.8)
            key("Space: «Меню»", "space", 2.5)
        step("end")
    finally:
        steps.close()
        driver.quit()
        httpd.shutdown()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()
        os.killpg(bus.pid, signal.SIGTERM)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 4 and args[0] == "--browser-keys":
        browser_keys(args[1], args[2], [int(n) for n in args[3].split(",")])
        sys.exit(0)
    if args and args[0] == "--browser":
        rest = args[1:]
        exercises = [1, 5, 8]
        if "--keyboard" in rest:
            at = rest.index("--keyboard")
            exercises = [int(n) for n in rest[at + 1].split(",")]
            del rest[at:at + 2]
        if not 1 <= len(rest) <= 2:
            sys.exit(__doc__)
        browser_outer(os.path.abspath(rest[0]), os.path.abspath(rest[1] if len(rest) == 2 else "orca-listen"), exercises)
        sys.exit(0)
    if len(args) == 3 and args[0] == "--walk":
        walk(args[1], args[2])
    elif len(args) == 4 and args[0] == "--keys":
        keys(args[1], args[2], [int(n) for n in args[3].split(",")])
    elif 1 <= len(args) <= 4:
        keyboard = None
        if "--keyboard" in args:
            at = args.index("--keyboard")
            keyboard = args[at + 1] if at + 1 < len(args) else sys.exit(__doc__)
            unknown = [n for n in keyboard.split(",") if not n.isdigit() or int(n) not in PLAY]
            if unknown:
                sys.exit(f"no keyboard play for exercise {', '.join(unknown)}: play is known for {sorted(PLAY)}")
            del args[at:at + 2]
        outer(os.path.abspath(args[0]), os.path.abspath(args[1] if len(args) == 2 else "orca-listen"), keyboard)
    else:
        print(__doc__)
        sys.exit(2)
