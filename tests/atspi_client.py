"""The client half of atspi_test.py: runs inside a private D-Bus session on a virtual display."""
import os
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


def walk(obj, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, obj))
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is not None:
            walk(c, depth + 1, out)
    return out


def main(program):
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(0.5)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1")
    app_proc = subprocess.Popen([program], env=env)
    try:
        import pyatspi
        def on_event(e):
            try:
                name = e.source.name
                role = e.source.getRoleName()
            except Exception:
                name, role = "?", "?"
            events.append((e.type, e.detail1, e.detail2, str(e.any_data), name, role))
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "object:property-change:accessible-name",
                                               "object:property-change:accessible-description",
                                               "object:children-changed", "object:text-changed", "object:text-caret-moved")
        desktop = pyatspi.Registry.getDesktop(0)
        app = None
        def found():
            nonlocal app
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name == "smekalka":
                    app = a
                    return True
            return False
        if not pump(15, found):
            print("FAIL: the program did not appear on the accessibility bus")
            return 1
        pump(1.0)
        import explore
        return explore.run(pyatspi, app, pump, walk, events)
    finally:
        app_proc.terminate()
        app_proc.wait()
        bus.terminate()
        bus.wait()
