#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Rasterling and starts it. Where no display
# is found, the program runs on a virtual X display instead, and a screenshot
# of its main window is saved.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${RASTERLING_BUILD_DIR:-$top/build}
program=$build/rasterling

# On the virtual display: start the program, wait for its window, take the
# picture, close the program.
if [ "${1:-}" = "--screenshot" ]; then
    shot=$2
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
    "$program" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Rasterling für Ferolt Juni 2001$' | head -n 1)
    sleep 0.5   # let the first paint reach the screen
    import -window "$window" "$shot"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi

"$top/scripts/install-deps.sh"
# Only what is run: the tests, benchmarks and fuzzers are the test command's.
"$top/scripts/build.sh" --target rasterling

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

shot=$build/rasterling-screenshot.png
echo "No display found: running Rasterling on a virtual X display (Xvfb)."
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" "$0" --screenshot "$shot"
echo "Screenshot of the main window: $shot"
