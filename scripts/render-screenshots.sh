#!/usr/bin/env bash
# Builds the widget-kit demo and the QML demo and renders, under Xvfb, the widget kit's
# message dialogs and a frameless window, and the QML main window, controls gallery and
# components gallery in the light and dark themes, to PNG files that a person can look at.
# Usage: scripts/render-screenshots.sh [build folder]   (default: build/screenshots)
# The pictures land in <build folder>/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/screenshots}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --target ksguidemo ksqmldemo

out="$build/screenshots"
mkdir -p "$out"
# Fixed DPI, so sizes in the pictures are those of the style sheet.
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/ksguidemo" --screenshots "$out"
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/ksqmldemo" --screenshots "$out"
ls -l "$out"/*.png
