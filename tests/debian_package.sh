#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: debian_package.sh BUILD_DIR SCRATCH_DIR (on an X display)
# Makes the .deb, unpacks it into a scratch root, checks what it declares and
# holds, and starts the installed program until its main window shows.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/rasterling_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libjpeg62-turbo libglib2.0-0 fonts-liberation; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/rasterling usr/share/applications/org.example.Rasterling.desktop \
            usr/share/icons/hicolor/256x256/apps/org.example.Rasterling.png; do
    [ -e "$scratch/root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

"$scratch/root/usr/bin/rasterling" 2>"$scratch/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
if ! timeout 20 xdotool search --sync --onlyvisible --name '^Rasterling für Ferolt Juni 2001$' >/dev/null; then
    echo "the installed program showed no main window"
    cat "$scratch/stderr"
    exit 1
fi
if [ -s "$scratch/stderr" ]; then
    echo "the installed program printed:"
    cat "$scratch/stderr"
    exit 1
fi
echo "installed from $(basename "$deb") and started"
