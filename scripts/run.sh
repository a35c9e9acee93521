#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the client against a local
# stand-in of the operator's services, signed in as one of its demo people with nobody at
# the keyboard (a stored-token sign-in from the login cache the stand-in's set-up step writes;
# a sign-in the person made by hand is kept).
# Usage: scripts/run.sh [--as alice|bob|carol] [client arguments...]
# The first run.sh starts the stand-in; another one started while it runs signs a second
# person in beside the first, on the same stand-in. The stand-in stops when the first run.sh
# ends: once its client has ended and no other run.sh's client still uses the stand-in, or at
# once when that run.sh is interrupted.
# KS_RUN_BUILD names a build tree that has the programs already: nothing is installed or built.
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

build=${KS_RUN_BUILD:-}
if [ -z "$build" ]; then
    bash "$root/scripts/install-deps.sh"

    # One compiler cache for every checkout on this machine; paths below the
    # checkout are hashed relative to it so another clone hits the same entries.
    export CCACHE_BASEDIR="$root"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    # Debug information must not tie an entry to one build folder, or no other clone hits it.
    export CCACHE_NOHASHDIR=1

    build="$root/build/release"
    # Configured once: the build itself runs cmake again when a CMakeLists.txt changes.
    options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DKS_BUILD_TESTS=ON -DKS_BUILD_BENCHMARKS=OFF)
    cache="$build/CMakeCache.txt"
    if ! [ -f "$build/build.ninja" ] || ! [ -f "$cache" ] ||
        ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$cache" ||
        ! grep -qxF 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache" ||
        ! grep -qxF 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" ||
        ! grep -qxF 'KS_BUILD_TESTS:BOOL=ON' "$cache" ||
        ! grep -qxF 'KS_BUILD_BENCHMARKS:BOOL=OFF' "$cache"; then
        cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
    fi
    # The stand-in and its set-up step live with the tests; only they, the client and the
    # crash watchdog it starts beside itself are built.
    cmake --build "$build" --target kavro-solvek kswatchdog ks-standin ks-clientsetup
fi

standin="$build/standin"
mkdir -p "$standin"
config="$standin/config.json"
pidfile="$standin/standin.pid"

# Every run.sh using the stand-in leaves its mark here while its client runs.
users="$standin/users"
mkdir -p "$users"
others_running() {
    local mark
    for mark in "$users"/*; do
        [ -e "$mark" ] || continue
        [ "${mark##*/}" = "$$" ] && continue
        if kill -0 "${mark##*/}" 2>/dev/null; then
            return 0
        fi
        rm -f "$mark"
    done
    return 1
}
standin_pid=
finish() {
    rm -f "$users/$$"
    if [ -n "$standin_pid" ]; then
        # It stops its SIP registrar and removes its scratch folders before it ends.
        kill "$standin_pid" 2>/dev/null || true
        wait "$standin_pid" 2>/dev/null || true
        rm -f "$pidfile"
    fi
}
trap finish EXIT

if [ -s "$config" ] && [ -s "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    echo "stand-in: already running (pid $(cat "$pidfile")), signing $person in beside"
    echo "$person" >"$users/$$"
else
    rm -f "$config"
    echo "$person" >"$users/$$"
    # Port 0: the stand-in takes free loopback ports and writes them to its configuration.
    # --sip: its SIP registrar and proxy (kamailio), which the clients' softphones register with.
    # In a session of its own: Ctrl+C at the terminal, or a signal to this client's process
    # group, does not take it from under the other people's clients; this script stops it.
    setsid "$build/bin/ks-standin" --tls --sip --port 0 --http-port 0 \
        --state "$standin/chat-state.json" --certificates "$standin/tls" \
        --config-out "$config" >"$standin/standin.log" 2>&1 </dev/null &
    standin_pid=$!
    echo "$standin_pid" >"$pidfile"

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
# The set-up step and the client in one environment: the login cache is enciphered with the
# user secret of the configuration folder, which must be the one the client reads.
export XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config"

"$build/bin/ks-clientsetup" --config "$config" --data "$data" --account "$person"
echo "stand-in log: $standin/standin.log"
echo "SIP registrar: $(grep -o '"sip": *"[^"]*"' "$config" | cut -d'"' -f4)"
echo "client log: $data/logs/kavro-solvek.log"

# The terminal shows warnings and worse; every line, debug ones too, is in the log file.
# "2026.01.02 10:11:12.345 [140268006999488]   WARN:      category: text". Line-buffered,
# so that each shows as it comes. Ctrl+C quits the client in order (it signs out first):
# the filter and this script outlive it, so that its last lines still reach the terminal
# and the stand-in is there for the sign-out.
set +e
client=
hangup=
# The terminal's Ctrl+C reaches the client itself; a second one would end it at once.
trap ':' INT
trap 'kill -TERM "$client" 2>/dev/null' TERM
# A closed terminal ends this run.sh, the stand-in it started with it.
trap 'hangup=1; kill -TERM "$client" 2>/dev/null' HUP
stdbuf -oL "$home/bin/kavro-solvek" "$@" > >(trap '' INT TERM HUP && exec grep --line-buffered \
    -E '^[0-9.]+ [0-9:.]+ \[ *[0-9]+\] +(WARN|ERROR|CRIT|ALERT|FATAL|EMERG):') &
client=$!
status=
while [ -z "$status" ]; do
    wait "$client"
    code=$?
    kill -0 "$client" 2>/dev/null || status=$code
done

# The stand-in this run.sh started stays while other people's clients still use it.
if [ -n "$standin_pid" ] && [ -z "$hangup" ] && others_running; then
    trap 'exit "$status"' INT TERM HUP
    rm -f "$users/$$"
    echo "stand-in: still used by $(cat "$users"/* 2>/dev/null | sort -u | paste -sd, -);" \
        "it stops when they end (Ctrl+C stops it now)"
    while others_running; do sleep 1; done
fi
exit "$status"
