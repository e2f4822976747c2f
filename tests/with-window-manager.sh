#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on the X display in DISPLAY with a window manager (openbox)
# managing its windows, and stops the window manager afterwards. Frames,
# activation and placement then come as on a user's desktop.
# Usage: with-window-manager.sh COMMAND [ARGUMENT...]
set -u

# Openbox's own settings and caches go to a scratch folder, never the user's.
scratch=$(mktemp -d)
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
stop() {
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    rm -rf "$scratch"
}
trap stop EXIT

# A window manager announces itself on the root window once it manages windows;
# on a busy machine that can take a while.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not start:" >&2
        cat "$scratch/openbox.log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox did not take over the display within 30 s" >&2
    exit 1
fi

"$@"
