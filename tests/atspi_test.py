#!/usr/bin/env python3
"""The program as a real screen-reader client hears it: the real program on a virtual X display with
a private D-Bus session and accessibility bus, walked through with pyatspi. Every screen is opened;
right and wrong answers are given on several; the events a client needs must arrive well-formed, the
text fields must give what was typed, pages must carry their instruction, and no name may give a
right answer away.

Usage: atspi_test.py PROGRAM   (exits 77, with the reason, where no D-Bus session can start)
"""
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def outer(program):
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return SKIP
    if not os.path.exists(launcher()):
        print("SKIP: at-spi-bus-launcher is not installed (at-spi2-core)")
        return SKIP
    if subprocess.run([sys.executable, "-c", "import pyatspi"], capture_output=True).returncode:
        print("SKIP: python3-pyatspi is not installed")
        return SKIP
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    display = os.read(r, 16).decode().strip()
    os.close(r)
    try:
        env = dict(os.environ, DISPLAY=":" + display)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            p = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--client", program],
                               env=env, capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            print("FAIL: the client did not finish in 120 s")
            return 1
        sys.stdout.write(p.stdout)
        sys.stdout.write(p.stderr)
        if "Failed to connect to session bus" in p.stderr or "Unable to autolaunch" in p.stderr:
            print("SKIP: no D-Bus session could start")
            return SKIP
        # libatspi drops a malformed signal with a warning on the client's error output.
        bad = [l for l in p.stderr.splitlines()
               if "atspi" in l.lower() and ("warning" in l.lower() or "critical" in l.lower() or "invalid" in l.lower())]
        if bad:
            print(f"FAIL: the client rejected {len(bad)} signals, e.g. {bad[0]}")
            return 1
        return p.returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


def launcher():
    return "/usr/libexec/at-spi-bus-launcher"


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--client":
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import atspi_client
        sys.exit(atspi_client.main(sys.argv[2]))
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(outer(sys.argv[1]))
