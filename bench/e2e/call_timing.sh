#!/usr/bin/env bash
# call_timing.sh [build folder] [runs]: the end-to-end call's timings (alice's click to bob's
# ring, bob's answer to both connected) over the stand-in and kamailio on loopback, measured
# with the programs of a release build (default build/release, as scripts/run.sh makes it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
for program in kavro-solvek ks-standin ks-clientsetup; do
    if [ ! -x "$build/bin/$program" ]; then
        echo "call_timing: $build/bin/$program is not built" >&2
        exit 1
    fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in $(seq "$runs"); do
    /usr/bin/python3 "$root/tests/e2e/run.py" call --bin "$build/bin" --out "$out/$run" |
        grep "timing" || { echo "call_timing: run $run failed; see above" >&2; exit 1; }
done
