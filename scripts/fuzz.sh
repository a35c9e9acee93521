#!/usr/bin/env bash
# Builds every libFuzzer target with clang (the tree configured with -DKS_FUZZ=ON)
# and runs each for a bounded time. Fails on a crash, a leak, a sanitizer report
# or a slow input.
# Usage: scripts/fuzz.sh [seconds per target] [name...]
#   default 20 s each; names pick targets (e.g. browserhost); KS_FUZZ_BUILD_DIR
#   picks the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build="${KS_FUZZ_BUILD_DIR:-$root/build/fuzz}"

export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Debug information must not tie an entry to one build folder, or no other clone hits it.
export CCACHE_NOHASHDIR=1
# A miss costs only the compile: the compiler's own dependency list (Ninja asks for one)
# replaces a second run of the preprocessor, and each header's hash (the 100 MB precompiled
# header's above all) is computed once per build instead of once per source.
export CCACHE_DEPEND=1
export CCACHE_INODECACHE=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKS_FUZZ=ON \
    -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target ks_fuzzers >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
while IFS='|' read -r target dict corpus; do
    [ -n "$target" ] || continue
    name=${target#fuzz_}
    if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
    # New inputs go to the build folder; the seeds in the source tree stay as they are.
    work="$build/runs/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10
          -artifact_prefix="$work/artifacts/")
    [ -z "$dict" ] || args+=(-dict="$dict")
    seeds=("$work/corpus")
    [ -z "$corpus" ] || seeds+=("$corpus")
    log="$work/fuzz.log"
    if "$build/fuzz/$target" "${args[@]}" "${seeds[@]}" >"$log" 2>&1; then
        echo "$target: $(grep -m1 '^Done' "$log" || echo done), no failure"
    else
        tail -n 60 "$log"
        echo "$target failed; the input is in $work/artifacts/" >&2
        status=1
    fi
done <"$build/fuzz/fuzzers.txt"
exit $status
