#!/usr/bin/env bash
# Builds the widget-kit demo, the QML demo, the updater window's renderer and the watchdog's
# send-report window and renders them under Xvfb to PNG files that a person can look at (the
# QML main window and galleries in the light and dark themes).
# Usage: scripts/render-screenshots.sh [build folder]   (default: build/screenshots)
# The pictures land in <build folder>/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/screenshots}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --target ksguidemo ksqmldemo updater_screenshots kswatchdog_screenshots

out="$build/screenshots"
mkdir -p "$out"
# Fixed DPI, so sizes in the pictures are those of the style sheet.
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/ksguidemo" --screenshots "$out"
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/updater_screenshots" "$out"
# The send-report window in each of its states, in Russian and English; it keeps the values
# it stores in a scratch folder of its own.
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/kswatchdog_screenshots" --output "$out"
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$build/bin/ksqmldemo" --screenshots "$out"
ls -l "$out"/*.png
