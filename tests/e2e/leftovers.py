#!/usr/bin/python3
"""A test run that is stopped or fails leaves nothing running.

  leftovers.py scenario --bin <programs> --out <folder>
      Runs the held scenario (the whole world: X server, buses, stand-in with its SIP registrar,
      two signed-in clients with their watchdogs), stops it with SIGTERM once it is up, and
      checks that none of its programs is left 10 s later.
  leftovers.py failing [--needs <program>]... -- <command> [arguments]
      Runs a test made to fail (the caller sets what makes it fail) and checks that none of
      the programs it started is left 10 s after it ended; skipped (77) where a program it
      needs is not installed, as the test would skip and pass.

Every program started under this one carries a mark in its environment; whatever still has
it is a leftover: it is listed, killed, and the check fails.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import threading
import time
import uuid

MARK = "KS_LEFTOVERS_MARK"
SETTLE_S = 10.0
SKIP = 77


def marked(token):
    """(pid, command line) of every process but this one whose environment has the mark."""
    needle = f"{MARK}={token}".encode() + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as handle:
                if needle not in handle.read() + b"\0":
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as handle:
                command = handle.read().replace(b"\0", b" ").decode(errors="replace").strip()
            with open(f"/proc/{entry}/stat") as handle:
                if handle.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue  # ended, its parent has not yet collected it
        except OSError:
            continue
        found.append((int(entry), command))
    return found


def none_left(token, since):
    """Waits until nothing marked runs, at most SETTLE_S after `since`; kills the rest."""
    while True:
        left = marked(token)
        if not left:
            print(f"nothing left {time.monotonic() - since:.1f} s after the end")
            return True
        if time.monotonic() - since > SETTLE_S:
            break
        time.sleep(0.1)
    print(f"still running {SETTLE_S:.0f} s after the end:")
    for pid, command in left:
        print(f"  {pid}: {command}")
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    return False


def stopped_scenario(options, env, token):
    run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run.py")
    runner = subprocess.Popen(
        [sys.executable, run, "held", "--bin", options.bin, "--out", options.out],
        env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    up = threading.Event()

    def echo():
        for line in runner.stdout:
            print(line, end="", flush=True)
            if "the world is up" in line:
                up.set()

    reader = threading.Thread(target=echo, daemon=True)
    reader.start()
    while not up.wait(0.5):
        if runner.poll() is not None:
            reader.join(5)
            if runner.returncode == SKIP:
                return SKIP
            print(f"the held scenario ended ({runner.returncode}) before its world was up")
            none_left(token, time.monotonic())
            return 1
    print(f"world up: {len(marked(token))} processes; SIGTERM to the run", flush=True)
    runner.send_signal(signal.SIGTERM)
    stopped = time.monotonic()
    try:
        code = runner.wait(SETTLE_S)
    except subprocess.TimeoutExpired:
        code = None
    ok = none_left(token, stopped)
    reader.join(5)
    if code != 128 + signal.SIGTERM:
        print(f"the run ended with {code}, not as stopped by SIGTERM")
        ok = False
    return 0 if ok else 1


def failing_test(command, env, token):
    code = subprocess.run(command, env=env).returncode
    ended = time.monotonic()
    if code == SKIP:
        return SKIP
    ok = none_left(token, ended)
    if code == 0:
        print("the test was to fail but passed")
        ok = False
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    scenario = sub.add_parser("scenario")
    scenario.add_argument("--bin", required=True)
    scenario.add_argument("--out", required=True)
    failing = sub.add_parser("failing")
    failing.add_argument("--needs", action="append", default=[])
    failing.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    token = uuid.uuid4().hex
    env = dict(os.environ)
    env[MARK] = token
    if options.mode == "scenario":
        return stopped_scenario(options, env, token)
    missing = [program for program in options.needs
               if shutil.which(program) is None and shutil.which(program, path="/usr/sbin") is None]
    if missing:
        print(f"skipped, missing {', '.join(missing)}")
        return SKIP
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    return failing_test(command, env, token)


if __name__ == "__main__":
    sys.exit(main())
