#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a real screen-reader client hears it: the real program on a virtual X display with
a private D-Bus session and accessibility bus, walked through with pyatspi. Every screen is opened;
right and wrong answers are given on several; the events a client needs must arrive well-formed, the
text fields must give what was typed, pages must carry their instruction, and no name may give a
right answer away.

Usage: atspi_test.py PROGRAM   (exits 77, with the reason, where no D-Bus session can start)
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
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
    xvfb, display = start_display()
    if xvfb is None:
        print("SKIP: no virtual X display could start")
        return SKIP
    try:
        env = dict(os.environ, DISPLAY=":" + display)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        # libxkbcommon-x11 hands strndup a name without a terminating NUL, which strndup allows but the
        # sanitizer's strict string checks (scripts/test-sanitized) report.
        if env.get("ASAN_OPTIONS"):
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            p = subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--client", program],
                                 env=env, stdout=out, stderr=err, start_new_session=True)
            try:
                rc = p.wait(timeout=90)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                rc = "timeout"
            out.seek(0)
            err.seek(0)
            stdout, stderr = out.read(), err.read()
        sys.stdout.write(stdout)
        sys.stdout.write(stderr)
        if rc == "timeout":
            print("FAIL: the client did not finish in 90 s")
            return 1
        if "Failed to connect to session bus" in stderr or "Unable to autolaunch" in stderr:
            print("SKIP: no D-Bus session could start")
            return SKIP
        # libatspi drops a malformed signal with a warning on the client's error output.
        bad = [l for l in stderr.splitlines()
               if "atspi" in l.lower() and ("warning" in l.lower() or "critical" in l.lower() or "invalid" in l.lower())]
        if bad:
            print(f"FAIL: the client rejected {len(bad)} signals, e.g. {bad[0]}")
            return 1
        return rc
    finally:
        xvfb.terminate()
        xvfb.wait()


def start_display():
    """A private Xvfb on the first free display number from 70; (None, None) when none starts."""
    for n in range(70, 120):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        x = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return x, str(n)
            if x.poll() is not None:
                break
            time.sleep(0.05)
        x.kill()
        x.wait()
    return None, None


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
