#!/usr/bin/python3
"""Runs one end-to-end scenario: run.py <scenario> --bin <programs folder> --out <folder>.

Exit code 0 when it passed, 1 when it failed (a screenshot and the logs are in --out), 77 when
this machine cannot run it (no accessibility bus, X server or SIP registrar, or no network
namespace of its own for a scenario that declares OWN_NETWORK = True), 128 + the signal when
SIGTERM, SIGINT or SIGHUP stopped it (every program it started is ended first).
"""

import argparse
import importlib
import os
import shutil
import sys
import time
import traceback

SKIP = 77


def missing_tools():
    missing = []
    for tool in ("Xvfb", "dbus-daemon", "dbus-send", "xdotool", "xprop", "import"):
        if shutil.which(tool) is None:
            missing.append(tool)
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        missing.append("at-spi-bus-launcher")
    if shutil.which("kamailio") is None and not os.path.exists("/usr/sbin/kamailio"):
        missing.append("kamailio")
    try:
        import gi  # noqa: F401
    except ImportError:
        missing.append("python3-gi")
    return missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario")
    parser.add_argument("--bin", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    missing = missing_tools()
    if missing:
        print(f"e2e.{options.scenario}: skipped, missing {', '.join(missing)}")
        return SKIP
    for program in ("kavro-solvek", "ks-standin", "ks-clientsetup"):
        if not os.access(os.path.join(options.bin, program), os.X_OK):
            print(f"e2e.{options.scenario}: {program} is not built in {options.bin}")
            return 1

    import harness

    scenario = importlib.import_module(f"scenarios.{options.scenario}")
    # A scenario serving its own web pages runs in a network of its own (see OWN_NETWORK).
    if getattr(scenario, "OWN_NETWORK", False):
        refused = harness.enter_own_network()
        if refused:
            print(f"e2e.{options.scenario}: skipped, {refused}")
            return SKIP
    started = time.monotonic()
    harness.stop_on_signals()
    try:
        with harness.World(options.scenario, options.bin, options.out) as world:
            scenario.run(world)
    except harness.Stopped as stop:
        print(f"e2e.{options.scenario}: {stop} after {time.monotonic() - started:.1f} s; "
              f"its programs are ended")
        return 128 + stop.signum
    except Exception:
        traceback.print_exc()
        print(f"e2e.{options.scenario}: FAILED after {time.monotonic() - started:.1f} s; "
              f"screenshot and logs in {options.out}")
        return 1
    print(f"e2e.{options.scenario}: passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
