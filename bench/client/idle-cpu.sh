#!/usr/bin/env bash
# Idle CPU of a signed-in client, shown on a private X server: starts it as scripts/run.sh
# does (demo person alice on a local stand-in), waits for its start-up trace to note the
# sign-in and a settling time, then counts its CPU time and its main thread's wake-ups (voluntary
# context switches) over a window.
# Usage: bench/client/idle-cpu.sh BUILD_TREE [SECONDS]   (BUILD_TREE has bin/kavro-solvek)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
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
KS_RUN_BUILD="$work/tree" xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
    "$root/scripts/run.sh" >"$work/run.log" 2>&1 &
runner=$!
log="$work/tree/people/alice/data/logs/kavro-solvek.log"
for _ in $(seq 1 1200); do
    grep -q "Start-up: sign-in: signed in" "$log" 2>/dev/null && break
    sleep 0.1
done
grep -q "Start-up: sign-in: signed in" "$log" || { echo "idle-cpu.sh: no sign-in" >&2; exit 1; }
pid=$(pgrep -f "^$work/tree/people/alice/bin/kavro-solvek" | head -1)
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status"; }
hz=$(getconf CLK_TCK)
t0=$(ticks) w0=$(wakes)
sleep "$seconds"
t1=$(ticks) w1=$(wakes)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
grep "Start-up:" "$log" | sed 's/^.*Start-up: /  /'
awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" -v w=$((w1 - w0)) -v rss="$rss" 'BEGIN {
    printf "idle over %d s: %.3f%% of a core, main thread %.2f wake-ups/s, RSS %.0f MB\n",
        s, 100 * t / hz / s, w / s, rss / 1024 }'
