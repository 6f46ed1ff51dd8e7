#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca would say while a child plays: the real program and Orca (speech off, its debug log on)
on a private virtual display, D-Bus session and accessibility bus; a walk through every exercise with
the mouse, the keyboard and typing, right and wrong; then each step with the words Orca spoke after it.
Orca is a tool for measuring here, not a dependency: install it by hand (apt-get install orca).

Usage: tools/orca_listen.py PROGRAM [OUT_DIR]    (OUT_DIR, default orca-listen/: orca.log, speech.txt)
"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))


def outer(program, out):
    import atspi_test
    for tool in ("orca", "Xvfb", "dbus-run-session"):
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
        subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--walk", program, out],
                       env=env, timeout=300)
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


def walk(program, out):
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
        ck = C.Checks(pyatspi, found[0])

        def step(text):
            steps.write(datetime.datetime.now().strftime("%H:%M:%S.%f") + " " + text + "\n")
            steps.flush()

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
        step("exercise 1, wrong: ДЕРЕВО"); ck.click("ДЕРЕВО"); wait()
        step("exercise 1, right: БЕРЛОГА"); ck.click("БЕРЛОГА"); wait()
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
    finally:
        steps.close()
        app_proc.terminate()
        orca.terminate()
        orca.wait()
        app_proc.wait()
        import signal
        os.killpg(bus.pid, signal.SIGTERM)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--walk":
        walk(sys.argv[2], sys.argv[3])
    elif len(sys.argv) in (2, 3):
        outer(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else "orca-listen"))
    else:
        print(__doc__)
        sys.exit(2)
