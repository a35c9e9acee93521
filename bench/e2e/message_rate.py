#!/usr/bin/python3
"""message_rate.py [build folder] [seconds] [rate]: the CPU alice's client spends while bob
writes to her at a steady rate (default 100 messages a second for 20 s), measured through the
real window on the harness's X server: first with the chat list shown and their chat closed,
then with the chat open. The stand-in posts the messages (its /chat/stream route). Prints,
for each case, the client's CPU as a share of one core over the stream (all threads and the
GUI thread alone, by the scheduler's run time; the tick-sampled total beside it), beside the
same client idle for as long just before, and how many messages the window shows at the end.
Uses the programs of a release build (default build/release, as scripts/run.sh makes it); run
with /usr/bin/python3 (pyatspi)."""

import os
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TICKS = os.sysconf("SC_CLK_TCK")
SKIP = 2.0  # seconds at the start of a stream not counted: the first rows are made then


def cpu_seconds(pid, tid=None):
    """utime + stime of the process (or of one of its threads), in seconds."""
    path = f"/proc/{pid}/stat" if tid is None else f"/proc/{pid}/task/{tid}/stat"
    with open(path) as handle:
        fields = handle.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def run_seconds(pid):
    """The scheduler's run time of every thread of the process, in seconds, by thread id. The
    tick-sampled times charge a whole tick to a thread running when the tick comes, which
    overstates threads that wake often and briefly (the renderer's)."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as handle:
                times[tid] = int(handle.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            continue
    return times


def load():
    with open("/proc/loadavg") as handle:
        return handle.read().split()[0]


def thread_name(pid, tid):
    """A thread's name, the numbered threads of one pool (llvmpipe-0, llvmpipe-1, ...)
    under one name."""
    with open(f"/proc/{pid}/task/{tid}/comm") as handle:
        name = handle.read().strip()
    base, _, number = name.rpartition("-")
    return f"{base}-*" if base and number.isdigit() else name


def threads(pid, run):
    """The scheduler's run time in seconds by thread name (threads of one name added up), from
    a snapshot of run_seconds."""
    by_name = {}
    for tid, seconds in run.items():
        try:
            name = thread_name(pid, tid)
        except OSError:
            continue
        by_name[name] = by_name.get(name, 0.0) + seconds
    return by_name


def wakeups(pid):
    """Times each thread was woken (voluntary context switches), by thread name."""
    by_name = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            name = thread_name(pid, tid)
            with open(f"/proc/{pid}/task/{tid}/status") as handle:
                for line in handle:
                    if line.startswith("voluntary_ctxt_switches:"):
                        by_name[name] = by_name.get(name, 0) + int(line.split()[1])
        except OSError:
            continue
    return by_name


def share(pid, seconds):
    """The process's CPU as a share of one core over seconds, by the scheduler's run time and
    in tick-sampled time, its GUI thread's, the busiest threads' shares and how
    often they woke a second."""
    start = time.monotonic()
    total, run = cpu_seconds(pid), run_seconds(pid)
    before = threads(pid, run)
    woken = wakeups(pid)
    time.sleep(seconds)
    wall = time.monotonic() - start
    run_after = run_seconds(pid)
    after = threads(pid, run_after)
    woken_after = wakeups(pid)
    busiest = sorted(((after[n] - before.get(n, 0.0)) / wall * 100.0, n) for n in after)[::-1]
    ran = sum(value - run.get(tid, 0.0) for tid, value in run_after.items())
    return (ran / wall * 100.0, (cpu_seconds(pid) - total) / wall * 100.0,
            (run_after.get(str(pid), 0.0) - run.get(str(pid), 0.0)) / wall * 100.0,
            ", ".join(f"{name} {value:.1f}% ({(woken_after.get(name, 0) - woken.get(name, 0)) / wall:.0f}/s)"
                      for value, name in busiest[:8] if value >= 0.3))


def measure(world, client, label, sender, receiver, seconds, rate):
    idle_total, _, idle_gui, _ = share(client.process.pid, seconds)
    # A little more than the measured time, so the stream runs all through it.
    count = int(rate * (seconds + 2 * SKIP))
    started = world.standin_route("/chat/stream", {"to": receiver, "sender": sender,
                                                   "rate": rate, "count": count})
    time.sleep(SKIP)
    busy_total, busy_ticks, busy_gui, busiest = share(client.process.pid, seconds)
    posted = world.standin_route("/chat/stream")
    while world.standin_route("/chat/stream")["running"]:
        time.sleep(0.2)
    print(f"{label}: {busy_total:.1f}% of a core ({busy_gui:.1f}% on the GUI thread; "
          f"{busy_ticks:.1f}% in tick-sampled time) "
          f"at {rate:g} messages/s over {seconds:g} s; idle before {idle_total:.1f}% "
          f"({idle_gui:.1f}%); {posted['posted']} of {count} posted by then; "
          f"load {load()}\n  busiest threads (wake-ups a second): {busiest}", flush=True)
    return started["chat"], count


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    rate = float(sys.argv[3]) if len(sys.argv) > 3 else 100.0
    bin_dir = os.path.join(build, "bin")
    for program in ("kavro-solvek", "ks-standin", "ks-clientsetup"):
        if not os.access(os.path.join(bin_dir, program), os.X_OK):
            print(f"message_rate: {bin_dir}/{program} is not built", file=sys.stderr)
            return 1
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    import harness
    from names import RAIL_BUTTONS

    out_dir = tempfile.mkdtemp(prefix="ks-bench-rate-")
    with harness.World("message_rate", bin_dir, out_dir) as world:
        world.start_standin()
        alice = world.start_client("alice")
        alice.wait_signed_in()
        bob = world.person("bob")
        receiver = world.person("alice")["account"]
        # Their chat, with a message, so it has a row; the list is shown, the chat closed.
        world.standin_route("/chat/post", {"to": receiver, "sender": bob["account"],
                                           "text": "hello"})
        alice.open_page(RAIL_BUTTONS[0])
        harness.wait_for(lambda: alice.first(bob["name"], "list item", contains=True),
                         "bob's row in alice's chats")
        time.sleep(3)
        measure(world, alice, "chat closed", bob["account"], receiver, seconds, rate)
        alice.open_chat(bob["name"])
        time.sleep(3)
        measure(world, alice, "chat open", bob["account"], receiver, seconds, rate)
    return 0


if __name__ == "__main__":
    sys.exit(main())
