#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the client against a local
# stand-in of the operator's services, signed in as one of its demo people with nobody at
# the keyboard (a stored-token sign-in from the login cache the stand-in's set-up step writes).
# Usage: scripts/run.sh [--as alice|bob|carol] [client arguments...]
# The first run.sh starts the stand-in; another one started while it runs signs a second
# person in beside the first, on the same stand-in. The stand-in stops with the first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

person=alice
if [ "${1:-}" = "--as" ]; then
    person=${2:?run.sh: --as needs a name: alice, bob or carol}
    shift 2
fi
case "$person" in
alice | bob | carol) ;;
*)
    echo "run.sh: no demo person '$person' (alice, bob or carol)" >&2
    exit 2
    ;;
esac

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

standin="$build/standin"
mkdir -p "$standin"
config="$standin/config.json"
pidfile="$standin/standin.pid"

if [ -s "$config" ] && [ -s "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    echo "stand-in: already running (pid $(cat "$pidfile")), signing $person in beside"
else
    rm -f "$config"
    # Port 0: the stand-in takes free loopback ports and writes them to its configuration.
    # --sip: its SIP registrar and proxy (kamailio), which the clients' softphones register with.
    "$build/bin/ks-standin" --tls --sip --port 0 --http-port 0 \
        --state "$standin/chat-state.json" --certificates "$standin/tls" \
        --config-out "$config" >"$standin/standin.log" 2>&1 &
    standin_pid=$!
    echo "$standin_pid" >"$pidfile"
    trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true; rm -f "$pidfile"' EXIT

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
fi

# Each person is an installation of their own: the client keeps its data beside its program
# folder, so the programs are linked into the person's folder. The person's own runtime and
# configuration folders keep the single-instance name and the instance markers apart from
# another person's client on this machine.
home="$build/people/$person"
mkdir -p "$home/bin" "$home/config"
mkdir -p -m 0700 "$home/runtime"
for program in kavro-solvek kswatchdog; do
    ln -f "$build/bin/$program" "$home/bin/$program" 2>/dev/null ||
        cp -f "$build/bin/$program" "$home/bin/$program"
done
data="$home/data"

"$build/bin/ks-clientsetup" --config "$config" --data "$data" --account "$person"
echo "stand-in log: $standin/standin.log"
echo "SIP registrar: $(grep -o '"sip": *"[^"]*"' "$config" | cut -d'"' -f4)"
echo "client log: $data/logs/kavro-solvek.log"

# The session's bus, sound server and display stay reachable from the person's runtime folder.
runtime=${XDG_RUNTIME_DIR:-}
if [ -n "$runtime" ]; then
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "$runtime/bus" ]; then
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
    fi
    if [ -z "${PULSE_SERVER:-}" ] && [ -S "$runtime/pulse/native" ]; then
        export PULSE_SERVER="unix:$runtime/pulse/native"
    fi
    if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
        export WAYLAND_DISPLAY="$runtime/$WAYLAND_DISPLAY"
    fi
fi

# The terminal shows notices and worse; every line, debug ones too, is in the log file.
# Line-buffered, so that each notice shows as it comes. Ctrl+C quits the client in order
# (it signs out first): the filter outlives it, so that its last lines still reach the
# terminal.
set +e
XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" \
    stdbuf -oL "$home/bin/kavro-solvek" "$@" |
    (trap '' INT && exec grep --line-buffered -E \
        '^[0-9.]+ [0-9:.]+ +(NOTICE|WARN|ERROR|CRIT|ALERT|FATAL|EMERG) ')
exit "${PIPESTATUS[0]}"
