#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the client.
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
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kavro-solvek
exec "$build/bin/kavro-solvek" "$@"
