#!/usr/bin/env bash
# Builds the browser host's libFuzzer target with clang and runs it for a bounded
# time. Fails on a crash, a leak, a sanitizer report or a slow input.
# Usage: scripts/fuzz.sh [seconds]   (default 30; KS_FUZZ_BUILD_DIR picks the build folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
source="$root/tests/browserhost/fuzz"
build="${KS_FUZZ_BUILD_DIR:-$root/build/fuzz}"

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_browserhost >/dev/null

# New inputs go to the build folder; the seeds in the source tree stay as they are.
mkdir -p "$build/corpus" "$build/artifacts"
log="$build/fuzz.log"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
if ! "$build/fuzz_browserhost" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -dict="$source/browserhost.dict" -artifact_prefix="$build/artifacts/" \
    "$build/corpus" "$source/corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_browserhost failed; the input is in $build/artifacts/" >&2
    exit 1
fi
echo "fuzz_browserhost: $(grep -m1 '^Done' "$log" || echo done), no failure"
