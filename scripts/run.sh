#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the client against a local
# stand-in of the operator's services, signed in to the demo account with nobody at the
# keyboard (a stored-token sign-in from the login cache the stand-in's set-up step writes).
# Usage: scripts/run.sh [client arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

# One compiler cache for every checkout on this machine; paths below the
# checkout are hashed relative to it so another clone hits the same entries.
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Debug information must not tie an entry to one build folder, or no other clone hits it.
export CCACHE_NOHASHDIR=1

build="$root/build/release"
# The stand-in and its set-up step live with the tests; only they, the client and the crash
# watchdog it starts beside itself are built.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKS_BUILD_TESTS=ON -DKS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kavro-solvek kswatchdog ks-standin ks-clientsetup

# The client keeps its data beside its program folder.
data="$build/data"
standin="$build/standin"
mkdir -p "$standin"
config="$standin/config.json"
rm -f "$config"

# Port 0: the stand-in takes free loopback ports and writes them to its configuration.
# --sip: its SIP registrar and proxy (kamailio), which the client's softphone registers with.
"$build/bin/ks-standin" --tls --sip --port 0 --http-port 0 --state "$standin/state.json" \
    --certificates "$standin/tls" --config-out "$config" >"$standin/standin.log" 2>&1 &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 300); do
    [ -s "$config" ] && break
    if ! kill -0 "$standin_pid" 2>/dev/null; then
        echo "run.sh: the stand-in did not start:" >&2
        cat "$standin/standin.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$config" ]; then
    echo "run.sh: the stand-in wrote no configuration" >&2
    exit 1
fi

"$build/bin/ks-clientsetup" --config "$config" --data "$data"
echo "stand-in: $(grep -o '"auth-api": *"[^"]*"' "$config" | cut -d'"' -f4) (log: $standin/standin.log)"
echo "SIP registrar: $(grep -o '"sip": *"[^"]*"' "$config" | cut -d'"' -f4)"
echo "client log: $data/logs/kavro-solvek.log"

# The terminal shows notices and worse; every line, debug ones too, is in the log file.
# Line-buffered, so that each notice shows as it comes. Ctrl+C quits the client in order
# (it signs out first): the filter outlives it, so that its last lines still reach the
# terminal.
set +e
stdbuf -oL "$build/bin/kavro-solvek" "$@" |
    (trap '' INT && exec grep --line-buffered -E \
        '^[0-9.]+ [0-9:.]+ +(NOTICE|WARN|ERROR|CRIT|ALERT|FATAL|EMERG) ')
exit "${PIPESTATUS[0]}"
