#!/usr/bin/env bash
# Idle CPU of a signed-in client, shown on a private X server: starts it as scripts/run.sh
# does (demo person alice on a local stand-in), waits for its start-up trace to note the
# sign-in and a settling time, then counts its CPU time and its main thread's wake-ups (voluntary
# context switches) over a window.
# With --empty, the same count for the reference: an empty Qt Quick window (bench_client in its
# child mode) on a private X server of its own, after the same settling time.
# The settling time (KS_IDLE_SETTLE, 15 s) ends before the update check the client makes 30 s
# after it started; 40 s leaves it out of the window.
# With KS_IDLE_THREADS=1, each thread's share of the CPU time, to see which one wakes.
# On the private X server (no direct rendering) the client draws with the software scene graph;
# with QSG_RHI_BACKEND=opengl, with OpenGL as on a graphics device (drawn by the CPU here).
# With KS_IDLE_MAPS=N, the N mappings (by file; anonymous ones together) that hold the most
# resident memory at the end, to see where the RSS goes.
# Usage: bench/client/idle-cpu.sh [--empty] BUILD_TREE [SECONDS]
#   (BUILD_TREE has bin/kavro-solvek; with --empty, bench/bench_client: a benchmark tree,
#   configured as the README says but with KS_BUILD_TESTS=ON for the stand-in)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
empty=
if [ "${1:-}" = "--empty" ]; then
    empty=1
    shift
fi
tree=$(cd "${1:?idle-cpu.sh: name a build tree}" && pwd)
seconds=${2:-60}
settle=${KS_IDLE_SETTLE:-15}

work=$(mktemp -d)
runner=
pid=
finish() {
    # The client quits signed out; run.sh then stops its stand-in and xvfb-run its X server.
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null
    [ -n "$runner" ] && wait "$runner" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/tree"
ln -s "$tree/bin" "$work/tree/bin"
# A sanitised build reads C strings the X libraries hand it that end without a terminator.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0:strict_string_checks=0"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# The scheduler's run time of every thread, in nanoseconds. The tick-sampled user and system
# times charge a whole tick to a thread that a timer wakes at the tick, which overstates a
# client that wakes rarely and briefly.
# Per thread, so that a pool thread ending in the window takes nothing away from the others.
runtimes() {
    local task
    for task in /proc/"$pid"/task/*; do
        echo "${task##*/} $(awk '{print $1}' "$task/schedstat" 2>/dev/null)" \
            "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null)" \
            "$(tr ' ' '_' <"$task/comm" 2>/dev/null)"
    done
}
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status"; }
begin() {
    t0=$(ticks) w0=$(wakes)
    runtimes >"$work/runtimes.0"
}
finish_count() {
    t1=$(ticks) w1=$(wakes)
    runtimes >"$work/runtimes.1"
    r0=0
    r1=$(awk 'NR == FNR {start[$1] = $2; next} $2 != "" {ns += $2 - start[$1]}
        END {printf "%.0f", ns}' "$work/runtimes.0" "$work/runtimes.1")
}
report() {
    local hz rss
    hz=$(getconf CLK_TCK)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    awk -v t=$((t1 - t0)) -v r=$((r1 - r0)) -v hz="$hz" -v s="$seconds" -v w=$((w1 - w0)) \
        -v rss="$rss" -v what="$1" 'BEGIN {
        printf "%s idle over %d s: %.3f%% of a core (%.3f%% in tick-sampled time), main thread %.2f wake-ups/s, RSS %.0f MB\n",
            what, s, 100 * r / 1e9 / s, 100 * t / hz / s, w / s, rss / 1024 }'
}

threads() {
    [ -n "${KS_IDLE_THREADS:-}" ] || return 0
    echo "  by thread (ms of CPU over the window, voluntary wake-ups):"
    awk 'NR == FNR {start[$1] = $2; wake[$1] = $3; next}
        $4 != "" {printf "  %9.1f %6d  %s\n", ($2 - start[$1]) / 1e6, $3 - wake[$1], $4}' \
        "$work/runtimes.0" "$work/runtimes.1" | sort -rn | head -n 8
}

maps() {
    [ "${KS_IDLE_MAPS:-0}" -gt 0 ] || return 0
    echo "  resident by mapping (RSS, private dirty):"
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = NF >= 6 ? $6 : "[anonymous]"}
        /^Rss:/ {rss[name] += $2} /^Private_Dirty:/ {dirty[name] += $2}
        END {for (n in rss) printf "  %8.1f MB %8.1f MB  %s\n", rss[n] / 1024, dirty[n] / 1024, n}' \
        "/proc/$pid/smaps" | sort -rn | head -n "$KS_IDLE_MAPS"
}

# Waits up to TRIES tenths of a second for PATTERN in FILE; stops the script with WHAT otherwise.
await_line() {
    for _ in $(seq 1 "$3"); do
        grep -q "$2" "$1" 2>/dev/null && return
        sleep 0.1
    done
    echo "idle-cpu.sh: $4" >&2
    exit 1
}
# The process matching PATTERN that this script's runner started: another run of the same
# program on the machine (a second measure at once) is not taken for ours.
ours() {
    local candidate up
    for candidate in $(pgrep -f "$1"); do
        up=$candidate
        while [ -n "$up" ] && [ "$up" -gt 1 ]; do
            [ "$up" = "$runner" ] && echo "$candidate" && return
            up=$(awk '{print $4}' "/proc/$up/stat" 2>/dev/null)
        done
    done
}
settle_and_count() {
    sleep "$settle"
    begin
    sleep "$seconds"
    finish_count
}

if [ -n "$empty" ]; then
    [ -x "$tree/bench/bench_client" ] || {
        echo "idle-cpu.sh: no $tree/bench/bench_client" >&2
        exit 1
    }
    KS_BENCH_EMPTY_WINDOW=1 xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
        "$tree/bench/bench_client" >"$work/run.log" 2>&1 &
    runner=$!
    await_line "$work/run.log" "FIRST FRAME" 600 "no window"
    pid=$(ours "^$tree/bench/bench_client")
    settle_and_count
    report "empty Qt Quick window"
    threads
    maps
    exit 0
fi

KS_RUN_BUILD="$work/tree" xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
    "$root/scripts/run.sh" >"$work/run.log" 2>&1 &
runner=$!
log="$work/tree/people/alice/data/logs/kavro-solvek.log"
await_line "$log" "Start-up: sign-in: signed in" 1200 "no sign-in"
pid=$(ours "^$work/tree/people/alice/bin/kavro-solvek")
settle_and_count
grep "Start-up:" "$log" | sed 's/^.*Start-up: /  /'
report "client"
threads
maps
