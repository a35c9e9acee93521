#!/usr/bin/python3
"""large_account.py [build folder] [seconds]: alice's client with the stand-in's large account
(--seed-large alice: 5,000 employees, 5,000 personal contacts, 1,000 chats, 20,000 calls),
once with an AT-SPI client walking the showing tree as the end-to-end harness does and once
without it. A probe process asks the client's application object a cheap question over
AT-SPI every 50 ms from start on; its longest answers are the GUI thread's stalls. Prints,
for each run, the longest stalls, the highest RSS and when the client signed in. Uses the
programs of a release build (default build/release, as scripts/run.sh makes it).
With --restart as a third argument, each run measures the second start of the client: it
starts once, signs in, quits and starts again over the same folders, so that the chats,
contacts and calls come first from its local store."""

import datetime
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def probe(pid, seconds, out):
    """Runs in a process of its own: the GUI thread's answer times and the RSS."""
    import pyatspi
    from gi.repository import Atspi

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except Exception:
                continue
        return None

    app = None
    samples = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if app is None:
            app = application()
            time.sleep(0.2)
            continue
        asked = time.monotonic()
        try:
            app.clear_cache()
            app.childCount
        except Exception:
            app = None
            continue
        took = time.monotonic() - asked
        try:
            with open(f"/proc/{pid}/status") as status:
                rss = next(int(line.split()[1]) // 1024 for line in status
                           if line.startswith("VmRSS:"))
        except (OSError, StopIteration):
            break
        samples.append((time.monotonic(), took * 1000.0, rss))
        time.sleep(0.05)
    with open(out, "w") as handle:
        json.dump(samples, handle)


def signed_in_times(client):
    """When the client logged its sign-ins, in order."""
    times = []
    for line in client.log_text().splitlines():
        if "login: Signed in: " in line:
            times.append(datetime.datetime.strptime(line[:23], "%Y.%m.%d %H:%M:%S.%f"))
    return times


def measure(harness, bin_dir, seconds, walking, restart):
    label = "with the walker" if walking else "without a walker"
    if restart:
        label += " (second start)"
    out_dir = tempfile.mkdtemp(prefix="ks-bench-large-")
    with harness.World("large_account", bin_dir, out_dir) as world:
        world.start_standin(sip=True, extra=["--seed-large", "alice"])
        if restart:
            alice = world.start_client("alice")
            alice.wait_signed_in(timeout=120)
            # Signed in is not stored yet: the store is written shortly after changes.
            time.sleep(5)
            alice.process.stop()
            started = time.monotonic()
            started_at = datetime.datetime.now()
            world.restart_client(alice)
        else:
            started = time.monotonic()
            started_at = datetime.datetime.now()
            alice = world.start_client("alice")
        samples_file = os.path.join(out_dir, "probe.json")
        prober = subprocess.Popen(
            [sys.executable, __file__, "--probe", str(alice.process.pid), str(seconds),
             samples_file], env=world.env)
        walks = 0
        while walking and prober.poll() is None:
            for _ in alice.walk(showing_only=True):
                pass
            walks += 1
        prober.wait()
        with open(samples_file) as handle:
            samples = json.load(handle)
        # The second start writes to the first one's log: its own sign-in is the first after
        # it started.
        signed_in = next((at for at in signed_in_times(alice) if at >= started_at), None)
    worst = sorted(samples, key=lambda s: -s[1])[:5]
    print(f"{label}: {walks} walks; longest GUI stalls (ms at s after start): "
          + ", ".join(f"{took:.0f} at {at - started:.1f}" for at, took, _ in worst))
    after = f"{(signed_in - started_at).total_seconds():.1f} s after start" if signed_in else "never"
    print(f"{label}: highest RSS {max(s[2] for s in samples) if samples else 0} MB; "
          f"signed in {after}; load {os.getloadavg()[0]:.1f}")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--probe":
        probe(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
        return 0
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 90.0
    bin_dir = os.path.join(build, "bin")
    for program in ("kavro-solvek", "ks-standin", "ks-clientsetup"):
        if not os.access(os.path.join(bin_dir, program), os.X_OK):
            print(f"large_account: {bin_dir}/{program} is not built", file=sys.stderr)
            return 1
    restart = "--restart" in sys.argv[3:]
    if len(sys.argv) > 4 and sys.argv[3] == "--walking":
        sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
        import harness

        measure(harness, bin_dir, seconds, sys.argv[4] == "1", restart)
        return 0
    # Each run in a process of its own: the accessibility library binds to its first bus.
    for walking in ("0", "1"):
        run = subprocess.run([sys.executable, __file__, build, str(seconds), "--walking", walking]
                             + (["--restart"] if restart else []))
        if run.returncode != 0:
            return run.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
