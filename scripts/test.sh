#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test with CTest.
# Usage: scripts/test.sh [ctest arguments...]   e.g. scripts/test.sh -R '^common'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check-format.sh"

# One compiler cache for every checkout on this machine; paths below the
# checkout are hashed relative to it so another clone hits the same entries.
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Debug information must not tie an entry to one build folder, or no other clone hits it.
export CCACHE_NOHASHDIR=1
# A miss costs only the compile: the compiler's own dependency list (Ninja asks for one)
# replaces a second run of the preprocessor, and each header's hash (the 100 MB precompiled
# header's above all) is computed once per build instead of once per source.
export CCACHE_DEPEND=1
export CCACHE_INODECACHE=1

build="$root/build/test"
jobs=$(nproc)
# The benchmarks are measured in a Release tree of their own (see the README); built here
# under the sanitizers they only cost time.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKS_SANITIZE=ON \
    -DKS_BUILD_TESTS=ON -DKS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# A freed block waits in a 32 MB quarantine (not 256) before reuse, which still catches a use
# after free within the last 32 MB freed, and a new block is not filled first: each test
# program, the clients of the end-to-end scenarios above all, spends about a fifth less time in
# the allocator and in page faults. Freed memory is not handed back to the system every few
# seconds: each hand-back is a run of madvise calls, each flushing the TLB of every core the
# program's threads ran on, and the pages fault in again when reused (a Qt Quick test makes a
# quarter as many madvise calls and spends a tenth less CPU).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:quarantine_size_mb=32:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
bash "$root/scripts/fuzz.sh" 10
