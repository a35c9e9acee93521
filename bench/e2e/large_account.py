#!/usr/bin/python3
"""large_account.py [build folder] [seconds] [--first] [--demo]: alice's client with the
stand-in's large account (--seed-large alice: 5,000 employees, 5,000 personal contacts, 1,000
chats, 20,000 calls), once with an AT-SPI client walking the showing tree as the end-to-end
harness does and once without it. With --demo, the stand-in's demo account instead, as the
reference the large account is held to.

By default it measures the start a person makes every day: the client starts once, signs in,
the onboarding is closed and the chats page is left open; the client quits and starts again
over the same folders, and that second start is measured. Once the start has settled, each
page of the rail is visited for the first time (Контакты, Звонки, Встречи, then Чаты again).
With --first, the first start is measured instead (the onboarding on screen, no visits).

A probe process asks the client's application object a cheap question over AT-SPI every
50 ms from start on; its longest answers are the GUI thread's stalls. Prints, for each run,
the longest stalls from start to the first visit, when the client signed in, the highest RSS,
and for each visit the time from the click to the page's list showing and the longest stall
around it, and when the client's log last shows a change of the chat or call list before the
visits (the start's settled moment by the client's own account). Uses the programs of a
release build (default build/release, as scripts/run.sh makes it)."""

import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The rail's tab, and the name of the list its page shows once it is there.
VISITS = [("Контакты", "Контакты"), ("Звонки", "Звонки"), ("Встречи", "Комнаты конференций"),
          ("Чаты", "Чаты")]
# The start counts as settled this long after sign-in; the visits follow then.
SETTLE_SECONDS = 20.0
# How long the stalls after a click count for that visit.
VISIT_WINDOW_SECONDS = 3.0
# A click or a page that does not come within this long counts as never.
VISIT_TIMEOUT_SECONDS = 180.0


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
            answered = True
        except Exception:
            # Unanswered within the bus's time-out: a stall at least that long, not a gap.
            answered = False
        took = time.monotonic() - asked
        if not answered:
            app = None
        try:
            with open(f"/proc/{pid}/status") as status:
                rss = next(int(line.split()[1]) // 1024 for line in status
                           if line.startswith("VmRSS:"))
        except (OSError, StopIteration):
            break
        # When the question was asked: a stall belongs to the moment it began.
        samples.append((asked, took * 1000.0, rss, cpu_seconds(pid)))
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


def last_model_change(client, since, until):
    """When the client last logged a change of the chat or call list (a sync that added,
    removed or updated rows) between since and until: the start's settled moment by its own
    account."""
    last = None
    lines = client.log_text().splitlines()
    for number, line in enumerate(lines):
        if "Sync changes in " not in line:
            continue
        try:
            at = datetime.datetime.strptime(line[:23], "%Y.%m.%d %H:%M:%S.%f")
        except ValueError:
            continue
        # The conversation list's counts follow on the next lines, the calls' on the same one.
        text = " ".join(lines[number:number + 4])
        counts = [int(n) for n in re.findall(r"= '(\d+)'", text)[:3]]
        if since <= at <= until and any(counts):
            last = at
    return last


# The rail's buttons and captions carry the same names as the lists of the pages.
NOT_A_LIST = ("push button", "page tab", "label", "heading", "static")


def page_list(client, name):
    """The showing list of that name (not the rail's button of the same name), or None."""
    for control in client.matches(name):
        try:
            if control.role not in NOT_A_LIST:
                return control
        except Exception:
            continue
    return None


def cpu_seconds(pid):
    """User and system time of the process so far."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


def make_daily(harness, world, alice):
    """The first start as a person makes it once: signed in, onboarding closed, chats open."""
    alice.wait_signed_in(timeout=300)
    # The first "Пропустить" leads to the device check, whose own one closes the onboarding.
    alice.click("Пропустить", timeout=300)
    harness.wait_for(lambda: alice.first("Сделать первый звонок"), "the device check", 300)
    alice.click("Пропустить", timeout=300)
    harness.wait_for(lambda: page_list(alice, "Чаты"), "the chats page after the onboarding",
                     300)
    # What the client keeps is written shortly after changes.
    time.sleep(5)
    alice.process.stop()


def walk_once(alice):
    for _ in alice.walk(showing_only=True):
        pass


def measure(harness, bin_dir, seconds, walking, first, demo):
    label = "with the walker" if walking else "without a walker"
    label += " (first start" if first else " (daily start"
    label += ", demo account)" if demo else ")"
    out_dir = tempfile.mkdtemp(prefix="ks-bench-large-")
    visits = []
    with harness.World("large_account", bin_dir, out_dir) as world:
        world.start_standin(sip=True, extra=[] if demo else ["--seed-large", "alice"])
        if first:
            started = time.monotonic()
            started_at = datetime.datetime.now()
            alice = world.start_client("alice")
        else:
            alice = world.start_client("alice")
            make_daily(harness, world, alice)
            started = time.monotonic()
            started_at = datetime.datetime.now()
            world.restart_client(alice)
        pid = alice.process.pid
        samples_file = os.path.join(out_dir, "probe.json")
        prober = subprocess.Popen(
            [sys.executable, __file__, "--probe", str(pid), str(seconds), samples_file],
            env=world.env)
        walks = 0
        settled_at = None
        settled_wall = None

        def idle_until(moment):
            nonlocal walks
            while prober.poll() is None and time.monotonic() < moment:
                if walking:
                    walk_once(alice)
                    walks += 1
                else:
                    time.sleep(0.1)

        if not first:
            def signed():
                return next((at for at in signed_in_times(alice) if at >= started_at), None)

            deadline = started + seconds * 0.6
            while prober.poll() is None and time.monotonic() < deadline and not signed():
                idle_until(time.monotonic() + 0.5)
            signed_at = signed()
            if signed_at:
                since = (datetime.datetime.now() - signed_at).total_seconds()
                idle_until(time.monotonic() + max(0.0, SETTLE_SECONDS - since))
            settled_at = time.monotonic()
            settled_wall = datetime.datetime.now()
            for tab, shown in VISITS:
                if prober.poll() is not None:
                    break
                # A window that does not answer is what is measured: its visit is "never".
                try:
                    alice.click(tab, timeout=VISIT_TIMEOUT_SECONDS)
                    clicked = time.monotonic()
                    harness.wait_for(lambda: page_list(alice, shown),
                                     f"the list '{shown}' after a click on '{tab}'",
                                     VISIT_TIMEOUT_SECONDS)
                    took = time.monotonic() - clicked
                except harness.ScenarioFailed:
                    clicked, took = time.monotonic(), None
                visits.append((tab, clicked, took))
                idle_until(clicked + max(VISIT_WINDOW_SECONDS, (took or 0) + 1.0))
        idle_until(started + seconds)
        prober.wait()
        with open(samples_file) as handle:
            samples = json.load(handle)
        # The second start writes to the first one's log: its own sign-in is the first after
        # it started.
        signed_in = next((at for at in signed_in_times(alice) if at >= started_at), None)
        changed = last_model_change(alice, started_at, settled_wall) if not first else None
    end_of_start = settled_at or (started + seconds)
    start_samples = [s for s in samples if s[0] < end_of_start]
    worst = sorted(start_samples, key=lambda s: -s[1])[:5]
    print(f"{label}: {walks} walks; longest GUI stalls start to first visit (ms at s after "
          "start): " + ", ".join(f"{s[1]:.0f} at {s[0] - started:.1f}" for s in worst))
    after = f"{(signed_in - started_at).total_seconds():.1f} s after start" if signed_in else "never"
    first_ten = [s for s in samples if s[0] - started <= 10]
    rss_10 = max((s[2] for s in first_ten), default=0)
    cpu_at_10 = first_ten[-1][3] if first_ten else 0.0
    print(f"{label}: highest RSS {max((s[2] for s in samples), default=0)} MB, at 10 s "
          f"{rss_10} MB; CPU in the first 10 s {cpu_at_10:.2f} s; signed in {after}; "
          f"load {os.getloadavg()[0]:.1f}")
    # Before the first visit: the visits change the lists themselves.
    settled = f"{(changed - started_at).total_seconds():.1f} s after start" if changed else "none"
    print(f"{label}: last change of the chat or call list before the visits (the client's log): "
          f"{settled}")
    for tab, clicked, took in visits:
        # Until the list showed, and a moment after: what the page's making held up.
        until = clicked + (took if took is not None else VISIT_TIMEOUT_SECONDS) + 1.0
        window = [s for s in samples if clicked <= s[0] < until]
        stall = max((s[1] for s in window), default=0)
        shown = f"{took * 1000:.0f} ms" if took is not None else "never"
        print(f"{label}: first visit of {tab}: list shown {shown} after the click; longest "
              f"stall until then {stall:.0f} ms")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--probe":
        probe(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
        return 0
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    build = arguments[0] if arguments else os.path.join(ROOT, "build", "release")
    seconds = float(arguments[1]) if len(arguments) > 1 else 120.0
    bin_dir = os.path.join(build, "bin")
    for program in ("kavro-solvek", "ks-standin", "ks-clientsetup"):
        if not os.access(os.path.join(bin_dir, program), os.X_OK):
            print(f"large_account: {bin_dir}/{program} is not built", file=sys.stderr)
            return 1
    first = "--first" in sys.argv
    demo = "--demo" in sys.argv
    if "--walking" in sys.argv:
        sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
        import harness

        walking = sys.argv[sys.argv.index("--walking") + 1] == "1"
        measure(harness, bin_dir, seconds, walking, first, demo)
        return 0
    # Each run in a process of its own: the accessibility library binds to its first bus.
    for walking in ("0", "1"):
        run = subprocess.run([sys.executable, __file__, build, str(seconds), "--walking", walking]
                             + (["--first"] if first else []) + (["--demo"] if demo else []))
        if run.returncode != 0:
            return run.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
